#pragma once

#include <memory>
#include <string>

#include "config/SharedTypes.h"
#include "engine/CodeGenerator.h"

// Generators for the output-format tests, set up with the small test language and theme of
// tests/fixtures/generators. What their documents show is decoded by VisibleText.h.
namespace chromasyn::test {

// Path of a file in tests/fixtures/generators.
std::string generatorFixture(const std::string& name);

// A generator for `format` with mini.style loaded and then `language` (a fixture name; empty
// for none), the order the engine requires.
std::unique_ptr<CodeGenerator> fixtureGenerator(OutputFormat format,
                                                const std::string& language = "mini.lang");

}  // namespace chromasyn::test
