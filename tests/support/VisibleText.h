#pragma once

#include <string>

#include "config/SharedTypes.h"

// What a reader of a converted document sees, and what they should see, so that tests can
// check that no text is lost or altered.
namespace chromasyn::test {

// The text a reader of `document` sees: the body with markup removed and escapes undone, line
// ends as line feeds. For HTML the line feed that parsers drop right after the pre start tag is
// dropped; an HTML document without a pre element, and a `fragment`, are decoded whole. The
// inverse tables cover what the generators write for printable input: control-byte renderings
// (caret forms, control pictures) are left as they are, and caret forms cannot be told from a
// literal caret anyway.
std::string visibleText(OutputFormat format, const std::string& document, bool fragment = false);

// What the visible text of a converted `input` must be: lines split at line feeds (a last line
// without one counts, a final line feed adds no empty line), tabs expanded to `tabWidth` when
// above 0, each line right-trimmed of blanks and carriage returns and ended by a line feed; an
// input without lines gives one line feed. With `wrap` other than None, each line becomes the
// pieces the line wrapper makes of it at `maxLength`.
std::string expectedVisibleText(const std::string& input, int tabWidth = 0, WrapMode wrap = None,
                                int maxLength = 80);

// `input` in the bytes that visibleText gives back for a TeX document made in UTF-8 mode: each
// UTF-8 sequence of a character from U+0080 to U+00FF becomes that ISO 8859-1 byte (TeX shows
// both the same way); every other byte stays as it is.
std::string latin1WhereItFits(const std::string& input);

// What a terminal would obey in a terminal document beyond its colour sequences: an escape
// character that starts no SGR sequence, a C1 control (as a byte or in UTF-8), a directional
// embedding, override or isolate. Empty when there is none.
std::string obeyedByATerminal(const std::string& document);

}  // namespace chromasyn::test
