#pragma once

#include <string>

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
//
// Because the engine hands over one byte at a time, the bytes of a multi-byte sequence are held
// back until the sequence is complete. The owner must call flush () where the held bytes would
// otherwise move across a line end, and reset () before each document.
class RtfTextEscaper {
 public:
  // Starts over in byte mode (utf8 false) or UTF-8 mode (utf8 true), dropping held bytes.
  void reset(bool utf8);

  // Text for byte c: in UTF-8 mode empty while a sequence is still incomplete.
  std::string escape(unsigned char c);

  // The held bytes of an unfinished sequence through the byte table (empty when none are held).
  std::string flush();

  // The byte table alone.
  static std::string byteEscape(unsigned char c);

  // "\u" + code as a signed 16-bit decimal + " ", or a surrogate pair of two such escapes above
  // U+FFFF. codePoint must be a Unicode scalar value.
  static std::string unicodeEscape(unsigned codePoint);

 private:
  bool utf8_ = false;
  std::string held_;       // bytes of the sequence being read
  unsigned expected_ = 0;  // total length of that sequence, 0 when none is being read
};

}  // namespace chromasyn::detail
