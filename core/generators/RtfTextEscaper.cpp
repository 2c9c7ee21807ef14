#include "generators/RtfTextEscaper.h"

#include <array>

#include "generators/Utf8Sequence.h"

namespace chromasyn::detail {
namespace {

// byteEscape of every byte value, built once: the hot path of RTF output is a lookup.
const std::array<std::string, 256>& byteTable() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> entries;
    for (int c = 0; c < 256; ++c) {
      entries[c] = RtfTextEscaper::byteEscape(static_cast<unsigned char>(c));
    }
    return entries;
  }();
  return table;
}

std::string signedUnit(unsigned unit) {
  const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
  return "\\u" + std::to_string(value) + " ";
}

}  // namespace

RtfTextEscaper::RtfTextEscaper() : Utf8Escaper(byteTable(), &unicodeEscape) {}

std::string RtfTextEscaper::byteEscape(unsigned char c) {
  // Latin-1 letters written as "\'hh": A, O, U, a, o, u with grave, acute and diaeresis, E and e
  // with grave and acute, and sharp s.
  static const unsigned char kLatin1Letters[] = {192, 193, 196, 200, 201, 210, 211, 214,
                                                 217, 218, 220, 223, 224, 225, 228, 232,
                                                 233, 242, 243, 246, 249, 250, 252};
  if (c >= '0' && c <= '9') return std::string{'{', static_cast<char>(c), '}'};
  if (c == '\\' || c == '{' || c == '}') return std::string{'\\', static_cast<char>(c)};
  for (unsigned char letter : kLatin1Letters) {
    if (letter == c) {
      static const char kHexDigits[] = "0123456789abcdef";
      return std::string{'\\', '\'', kHexDigits[c >> 4], kHexDigits[c & 0xF]};
    }
  }
  return std::string(1, static_cast<char>(c));
}

std::string RtfTextEscaper::unicodeEscape(unsigned codePoint) {
  if (codePoint <= 0xFFFF) return signedUnit(codePoint);
  const unsigned offset = codePoint - 0x10000;
  return signedUnit(0xD800 + (offset >> 10)) + signedUnit(0xDC00 + (offset & 0x3FF));
}

}  // namespace chromasyn::detail
