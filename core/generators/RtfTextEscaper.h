#pragma once

#include <string>

#include "generators/Utf8Sequence.h"

namespace chromasyn::detail {

// Escapes document text for RTF one byte at a time.
//
// In byte mode every byte goes through the fixed table: digits are grouped ("{1}"), the three
// RTF specials get a backslash, and 23 Latin-1 letters are written as "\'hh".
//
// In UTF-8 mode a valid UTF-8 sequence is written as one "\u" escape (two for a character above
// U+FFFF, as a surrogate pair) with its code as a signed 16-bit decimal and a blank that ends the
// control word; the document header declares "\uc0", so no fallback character follows. RTF readers
// would otherwise take the raw bytes in the document's ANSI code page and show mojibake. A byte
// that cannot continue or start a valid sequence falls back to the byte table, and so do the
// bytes of a sequence that was cut short.
class RtfTextEscaper : public Utf8Escaper {
 public:
  RtfTextEscaper();

  // The byte table alone.
  static std::string byteEscape(unsigned char c);

  // "\u" + code as a signed 16-bit decimal + " ", or a surrogate pair of two such escapes above
  // U+FFFF. codePoint must be a Unicode scalar value.
  static std::string unicodeEscape(unsigned codePoint);
};

}  // namespace chromasyn::detail
