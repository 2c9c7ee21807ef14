#pragma once

#include <string>

#include "generators/Utf8Sequence.h"

namespace chromasyn::detail {

// Escapes document text for a terminal one byte at a time, so that a source file cannot drive or
// disguise the terminal that shows it. Every terminal format escapes its text through one of
// these.
//
// Shown in a visible form instead of being passed on:
// - C0 controls other than the tab, and DEL, in caret notation ("^[" for the escape character);
// - C1 controls (U+0080 to U+009F), both as UTF-8 sequences and as raw bytes, which an 8-bit
//   terminal reads as CSI (0x9B), OSC (0x9D) and the like, as "<U+009B>";
// - the bidirectional embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069) as
//   "<U+202E>": a terminal would otherwise show the code in an order other than its bytes.
// Every other byte passes unchanged, valid UTF-8 or not: a byte from 0xA0 up is a letter to a
// Latin-1 terminal and harmless to a UTF-8 one.
//
// Bytes of a multi-byte sequence are held back until the sequence is complete (Utf8Escaper).
class TerminalTextEscaper : public Utf8Escaper {
 public:
  TerminalTextEscaper();

  // The text for byte c on its own (not part of a valid UTF-8 sequence).
  static std::string byteEscape(unsigned char c);
  // The text for a character above ASCII: its marker for the characters above, else its UTF-8
  // bytes.
  static std::string characterEscape(unsigned codePoint);
};

}  // namespace chromasyn::detail
