#pragma once

#include <memory>
#include <string>

#include "config/SharedTypes.h"
#include "engine/CodeGenerator.h"

// Helpers for the output-format tests: generators set up with the small test language and theme
// of tests/fixtures/generators, and the inverse of every format's markup and escaping.
namespace chromasyn::test {

// Path of a file in tests/fixtures/generators.
std::string generatorFixture(const std::string& name);

// A generator for `format` with mini.style loaded and then `language` (a fixture name; empty
// for none), the order the engine requires.
std::unique_ptr<CodeGenerator> fixtureGenerator(OutputFormat format,
                                                const std::string& language = "mini.lang");

// The text a reader of `document` sees: the body with markup removed and escapes undone, line
// ends as line feeds. A fragment is decoded whole. The inverse
// tables cover what the generators write for printable input: control-byte renderings (caret
// forms, control pictures) are left as they are, and caret forms cannot be told from a literal
// caret anyway.
std::string visibleText(OutputFormat format, const std::string& document, bool fragment = false);

// `input` in the bytes that visibleText gives back for a TeX document made in UTF-8 mode: each
// UTF-8 sequence of a character from U+0080 to U+00FF becomes that ISO 8859-1 byte (TeX shows
// both the same way); every other byte stays as it is.
std::string latin1WhereItFits(const std::string& input);

// What the visible text of a converted `input` must be: every line right-trimmed of spaces, tabs
// and carriage returns and ended by a line feed; an input without lines gives one line feed.
// Tabs are not expanded here, so inputs given to it should not contain any.
std::string expectedVisibleText(const std::string& input);

}  // namespace chromasyn::test
