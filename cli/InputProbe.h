#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the tool learns from an input's bytes before converting it.
namespace chromasyn::cli {

// How much of an input is read before its conversion starts: enough for a "#!" line behind a
// byte-order mark, an editor's modeline in the first lines and the signature of a format, and
// for most source files all of them.
constexpr std::size_t kInputHeadBytes = 64 * 1024;

// The start of an input as its conversion will read it, known before the conversion starts: what
// language detection looks at. The conversion reads on behind it, so that every input (standard
// input, a pipe, a FIFO) is read once.
struct InputHead {
  std::string path;       // as given; "-" for standard input
  std::string bytes;      // the first kInputHeadBytes bytes, or fewer; may start with a UTF-8 BOM
  bool complete = false;  // `bytes` is the whole input
};

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no truncated sequence at the end. Pure ASCII is valid. Linear in the input.
bool isValidUtf8(std::string_view bytes);

// Encoding to name in the document: "UTF-8" for valid UTF-8, otherwise "ISO-8859-1", under
// which every byte sequence is some text.
std::string detectEncoding(std::string_view bytes);

// Checks `block` as the text that follows the text checked before, whose cut last sequence is in
// `carried`: false as soon as something is not UTF-8. Leaves the cut sequence at the end of `block`
// in `carried`; a text is UTF-8 when the check of each block passed and nothing is left carried.
bool continuesUtf8(std::string_view block, std::string& carried);

}  // namespace chromasyn::cli
