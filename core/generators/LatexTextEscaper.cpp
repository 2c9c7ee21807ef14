#include "generators/LatexTextEscaper.h"

#include <array>
#include <cstring>

namespace chromasyn::detail {
namespace {

struct Range {
  unsigned first;
  unsigned last;
};

// The characters above ASCII that ucs and utf8x set with the T1 fonts of the document (found by
// compiling each one, TeX Live 2022). Invisible format characters (zero-width spaces, joiners,
// directional marks and controls, the line and paragraph separators) are left out, so that they
// show as markers too.
const Range kUcsCharacters[] = {
    {0x00A0, 0x0122}, {0x0124, 0x0125}, {0x0128, 0x0131}, {0x0134, 0x0137}, {0x0139, 0x013E},
    {0x0141, 0x0148}, {0x014A, 0x0165}, {0x0168, 0x017E}, {0x0192, 0x0192}, {0x01CD, 0x01DC},
    {0x01DE, 0x01DF}, {0x01E2, 0x01E3}, {0x01E6, 0x01EB}, {0x01F0, 0x01F0}, {0x01F4, 0x01F5},
    {0x01F8, 0x01FF}, {0x0218, 0x021B}, {0x021E, 0x021F}, {0x0226, 0x022F}, {0x0232, 0x0233},
    {0x0384, 0x0384}, {0x03BC, 0x03BC}, {0x2000, 0x2006}, {0x2009, 0x2009}, {0x2013, 0x2014},
    {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2020, 0x2022}, {0x2026, 0x2026}, {0x2030, 0x2034},
    {0x2039, 0x203B}, {0x203D, 0x203D}, {0x20A1, 0x20A1}, {0x20A4, 0x20A4}, {0x20A6, 0x20A6},
    {0x20A9, 0x20A9}, {0x20AB, 0x20AC}, {0x210E, 0x210F}, {0x2111, 0x2111}, {0x2113, 0x2113},
    {0x2116, 0x2116}, {0x2118, 0x2118}, {0x211C, 0x211C}, {0x2120, 0x2120}, {0x2122, 0x2122},
    {0x2126, 0x2126}, {0x212A, 0x212A}, {0x2134, 0x2135}, {0x2190, 0x2195}, {0x21A6, 0x21A6},
    {0x21A9, 0x21AA}, {0x21BC, 0x21BD}, {0x21C0, 0x21C1}, {0x21CC, 0x21CC}, {0x21D0, 0x21D5},
    {0x2200, 0x2200}, {0x2202, 0x2203}, {0x2205, 0x2209}, {0x220B, 0x220C}, {0x220F, 0x2213},
    {0x2215, 0x221A}, {0x221D, 0x221E}, {0x2220, 0x2220}, {0x2223, 0x2223}, {0x2225, 0x2225},
    {0x2227, 0x222B}, {0x222E, 0x222E}, {0x2236, 0x2236}, {0x223C, 0x223C}, {0x2240, 0x2240},
    {0x2243, 0x2245}, {0x2248, 0x2249}, {0x224D, 0x224D}, {0x2250, 0x2250}, {0x2260, 0x2262},
    {0x2264, 0x2265}, {0x226A, 0x226B}, {0x226D, 0x226D}, {0x227A, 0x227B}, {0x2282, 0x2287},
    {0x228E, 0x228E}, {0x2291, 0x2299}, {0x22A2, 0x22A5}, {0x22C0, 0x22C6}, {0x22C8, 0x22C8},
    {0x22E2, 0x22E3}, {0x22EE, 0x22EF}, {0x22F1, 0x22F1},
};

bool setByUcs(unsigned codePoint) {
  for (const Range& range : kUcsCharacters) {
    if (codePoint < range.first) return false;
    if (codePoint <= range.last) return true;
  }
  return false;
}

std::string marker(unsigned codePoint) { return "$<$U+" + codePointDigits(codePoint) + "$>$"; }

// The bytes that each code page's inputenc file leaves undefined.
bool undefinedIn(unsigned char c, LatexCodePage codePage) {
  const char* bytes = "";
  switch (codePage) {
    case LatexCodePage::Latin1:
      return c >= 0x80 && c <= 0x9F;
    case LatexCodePage::Cp1250:
      bytes = "\x81\x83\x88\x90\x98";
      break;
    case LatexCodePage::Cp1252:
      bytes = "\x81\x8D\x8F\x90\x9D";
      break;
    case LatexCodePage::Cp1257:
      bytes = "\x81\x83\x88\x8A\x8C\x90\x98\x9A\x9C\x9F\xA1\xA5";
      break;
  }
  return std::strchr(bytes, static_cast<char>(c)) != nullptr;
}

// Text for the bytes from 0x80 taken as ISO 8859-1 characters, as in UTF-8 mode; ASCII entries
// are never asked for.
const std::array<std::string, 256>& latin1Table() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> entries;
    for (unsigned c = 0x80; c < 256; ++c) entries[c] = LatexTextEscaper::characterEscape(c);
    return entries;
  }();
  return table;
}

}  // namespace

LatexTextEscaper::LatexTextEscaper() : Utf8Escaper(latin1Table(), &characterEscape) {}

std::string LatexTextEscaper::characterEscape(unsigned codePoint) {
  return setByUcs(codePoint) ? utf8Encode(codePoint) : marker(codePoint);
}

std::string LatexTextEscaper::codePageEscape(unsigned char c, LatexCodePage codePage) {
  if (undefinedIn(c, codePage)) return marker(c);
  switch (c) {
    case 0xAC:
      return "$\\neg$";
    case 0xB1:
      return "$\\pm$";
    case 0xB5:
      return "$\\mu$";
    case 0xD7:
      return "$\\times$";
    case 0xF7:
      return "$\\div$";
    default:
      break;
  }
  if (codePage != LatexCodePage::Cp1250) {  // there these are the ogonek, l with stroke, a ogonek
    if (c == 0xB2) return "$^2$";
    if (c == 0xB3) return "$^3$";
    if (c == 0xB9) return "$^1$";
  }
  return std::string(1, static_cast<char>(c));
}

}  // namespace chromasyn::detail
