/*
 * Makes text harmless to a terminal by way of two functions handed to Utf8Escaper: a table built
 * from byteEscape for single bytes, and characterEscape for decoded characters. Both use the same
 * marker test.
 */
#include "generators/TerminalTextEscaper.h"

#include <array>

#include "generators/ControlBytes.h"

namespace chromasyn::detail {
namespace {

bool isShownAsMarker(unsigned codePoint) {
  return (codePoint >= 0x80 && codePoint <= 0x9F) || (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

std::string marker(unsigned codePoint) { return "<U+" + codePointDigits(codePoint) + ">"; }

const std::array<std::string, 256>& byteTable() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> entries;
    for (int c = 0; c < 256; ++c) {
      entries[c] = TerminalTextEscaper::byteEscape(static_cast<unsigned char>(c));
    }
    return entries;
  }();
  return table;
}

}  // namespace

TerminalTextEscaper::TerminalTextEscaper() : Utf8Escaper(byteTable(), &characterEscape) {
  // Selects UTF-8 mode from the start, so that sequences are decoded before the marker test.
  reset(true);
}

std::string TerminalTextEscaper::byteEscape(unsigned char c) {
  if (isTerminalControl(c)) return std::string{'^', caretCharacter(c)};
  // A single byte can match only the C1 range here: 0x9B becomes "<U+009B>".
  if (isShownAsMarker(c)) return marker(c);
  return std::string(1, static_cast<char>(c));
}

std::string TerminalTextEscaper::characterEscape(unsigned codePoint) {
  if (isShownAsMarker(codePoint)) return marker(codePoint);
  return utf8Encode(codePoint);
}

}  // namespace chromasyn::detail
