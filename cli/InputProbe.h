#pragma once

#include <cstddef>
#include <cstdint>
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

// What one pass over an input file tells: its head and whether the whole file is valid UTF-8.
struct FileFacts {
  std::string head;  // the first kInputHeadBytes bytes
  bool complete = false;
  bool utf8 = true;
  std::uintmax_t bytes = 0;
  std::uintmax_t lines = 0;  // line feeds, plus one for a last line without one

  // The encoding detectEncoding names for the file's bytes.
  std::string encoding() const { return utf8 ? "UTF-8" : "ISO-8859-1"; }
};

// Reads the file at `path` once, in blocks, so that memory stays bounded however large the file
// is (the conversion itself streams). False, with `reason`,
// when the file cannot be opened or read.
bool probeFile(const std::string& path, FileFacts& facts, std::string& reason);

}  // namespace chromasyn::cli
