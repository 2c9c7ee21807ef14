#pragma once

#include <string>

#include "generators/Utf8Sequence.h"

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
class TexTextEscaper : public Utf8Escaper {
 public:
  TexTextEscaper();

  // The text for byte c taken as an ISO 8859-1 character.
  static std::string byteEscape(unsigned char c);

  // The text for a Unicode character above ASCII: byteEscape up to U+00FF, the code-point form
  // "{\tt<U+XXXX>}" (four to six hexadecimal digits) above.
  static std::string characterEscape(unsigned codePoint);
};

}  // namespace chromasyn::detail
