#pragma once

#include <string>

#include "generators/Utf8Sequence.h"

namespace chromasyn::detail {

// The 8-bit code pages that a LaTeX header names for its input encoding (inputenc).
enum class LatexCodePage { Latin1, Cp1250, Cp1252, Cp1257 };

// Escapes the characters above ASCII of a LaTeX document; the generator escapes ASCII itself,
// as those escapes follow its settings.
//
// In UTF-8 mode (ucs and utf8x) a valid sequence stays as it is when the ucs package can set its
// character with the fonts of the document; every other character would stop pdflatex ("Unknown
// Unicode character") and is shown by its code point, "$<$U+2713$>$". A byte that is not valid
// UTF-8 is taken as its ISO 8859-1 character, as plain TeX output takes it.
//
// In byte mode each byte is a character of the header's code page: those that the code page's
// inputenc file defines for mathematics only ("Missing $ inserted": the not sign, plus-minus,
// superscripts, micro, times, division) are written in math mode, those it leaves undefined by
// their code as a marker, all others as they are.
class LatexTextEscaper : public Utf8Escaper {
 public:
  LatexTextEscaper();

  // The text for character `codePoint` (from U+0080) in UTF-8 mode.
  static std::string characterEscape(unsigned codePoint);
  // The text for byte c (from 0x80) in byte mode with `codePage`.
  static std::string codePageEscape(unsigned char c, LatexCodePage codePage);
};

}  // namespace chromasyn::detail
