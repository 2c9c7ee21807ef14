#pragma once

#include <cstddef>
#include <cstdint>

// The bodies of the fuzz targets. Each takes one input of arbitrary bytes, runs it through a part
// of the core and aborts (with a message on stderr) when a property that must hold is broken;
// crashes, sanitizer reports and hangs are found by the fuzzing engine itself. The same bodies
// replay the inputs that the fuzzers found as regression cases in the ordinary test suite.
namespace chromasyn::fuzz {

// The data-file reader over the bytes as a file.
void dataFile(const std::uint8_t* data, std::size_t size);
// The bytes as a language definition, then its patterns over lines and a whole conversion of
// the bytes under it.
void language(const std::uint8_t* data, std::size_t size);
// The bytes as a theme, rendered by every format.
void theme(const std::uint8_t* data, std::size_t size);
// The bytes as colour and style values, and as raw component values.
void styleValue(const std::uint8_t* data, std::size_t size);
// Four bytes of wrapper settings, then lines to wrap.
void lineWrapper(const std::uint8_t* data, std::size_t size);
// Six bytes choosing language, format, theme and settings (comment directives on or off among
// them), then the text to convert.
void conversion(const std::uint8_t* data, std::size_t size);
// A byte choosing the format, then values separated by 0 bytes (font, font size, encoding, class
// name, title, style file) that a document writes into its markup: they may add none to it.
void markupValues(const std::uint8_t* data, std::size_t size);

// The command-line tool's own parsing (when the tool is built): the bytes as arguments separated
// by 0 bytes, as the first line of an input whose language is to be chosen, or as an input file
// read through the tool's reader.
void tool(const std::uint8_t* data, std::size_t size);

// Silences the diagnostic lines of patterns that do not compile, which fuzzed definitions
// produce by the thousand. Sanitizer reports are not affected.
void quietDiagnostics();

}  // namespace chromasyn::fuzz
