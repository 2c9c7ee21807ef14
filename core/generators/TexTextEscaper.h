#pragma once

#include <string>

namespace chromasyn::detail {

// Escapes document text for plain TeX with the Computer Modern fonts, one byte at a time.
//
// The body is set in the typewriter font, but bold and italic styles switch to the roman bold
// and italic fonts, whose code table differs from the typewriter's: there the double quote is a
// closing quote, the vertical bar an em dash, and in italic the dollar a pound sign. Those
// characters are therefore always taken from the typewriter font ("{\tt|}"); quotes are grouped
// ("{'}"), so that no ligature joins two of them into one glyph. Characters outside
// ASCII have no glyph at their code in any CM font and would vanish: Latin-1 letters are built
// from TeX's accent commands and special letters ("\'e", "{\ae}", "\c{c}", and the circumflex
// and tilde as math accents, which the typewriter font lacks), a few symbols from plain TeX's
// own ("{\S}", "$\pm$", "{!`}"). Every other character is shown by its code point in the
// typewriter font, "{\tt<U+20AC>}"; that includes eth and thorn, which CM does not have.
//
// In byte mode each byte is an ISO 8859-1 character. In UTF-8 mode a valid sequence is one
// character; a byte that cannot start or continue a valid sequence, or the bytes of a sequence
// cut short, are taken as ISO 8859-1 characters, so that a Latin-1 file labelled UTF-8 still
// shows its letters.
//
// Because the engine hands over one byte at a time, the bytes of a multi-byte sequence are held
// back until the sequence is complete. The owner must call flush () where the held bytes would
// otherwise move across a line end, and reset () before each document.
class TexTextEscaper {
 public:
  // Starts over in byte mode (utf8 false) or UTF-8 mode (utf8 true), dropping held bytes.
  void reset(bool utf8);

  // Text for byte c: in UTF-8 mode empty while a sequence is still incomplete.
  std::string escape(unsigned char c);

  // The held bytes of an unfinished sequence as ISO 8859-1 characters (empty when none are held).
  std::string flush();

  // The text for byte c taken as an ISO 8859-1 character.
  static std::string byteEscape(unsigned char c);

  // The text for a Unicode character above ASCII: byteEscape up to U+00FF, the code-point form
  // "{\tt<U+XXXX>}" (four to six hexadecimal digits) above.
  static std::string characterEscape(unsigned codePoint);

 private:
  bool utf8_ = false;
  std::string held_;       // bytes of the sequence being read
  unsigned expected_ = 0;  // total length of that sequence, 0 when none is being read
};

}  // namespace chromasyn::detail
