#include "generators/RtfTextEscaper.h"

#include <array>

namespace chromasyn::detail {
namespace {

// Length of the sequence that a lead byte starts, 0 when it cannot start one (ASCII, a
// continuation byte, C0/C1 overlong leads, or a lead beyond U+10FFFF).
unsigned sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether c may follow the bytes held so far. The second byte's range depends on the lead, which
// rules out overlong forms, UTF-16 surrogates and values above U+10FFFF.
bool continues(const std::string& held, unsigned char c) {
  if (held.size() == 1) {
    const unsigned char lead = static_cast<unsigned char>(held[0]);
    if (lead == 0xE0) return c >= 0xA0 && c <= 0xBF;
    if (lead == 0xED) return c >= 0x80 && c <= 0x9F;
    if (lead == 0xF0) return c >= 0x90 && c <= 0xBF;
    if (lead == 0xF4) return c >= 0x80 && c <= 0x8F;
  }
  return c >= 0x80 && c <= 0xBF;
}

unsigned decode(const std::string& sequence) {
  const unsigned char lead = static_cast<unsigned char>(sequence[0]);
  unsigned codePoint = sequence.size() == 2   ? lead & 0x1F
                       : sequence.size() == 3 ? lead & 0x0F
                                              : lead & 0x07;
  for (size_t i = 1; i < sequence.size(); ++i) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return codePoint;
}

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

void RtfTextEscaper::reset(bool utf8) {
  utf8_ = utf8;
  held_.clear();
  expected_ = 0;
}

std::string RtfTextEscaper::escape(unsigned char c) {
  if (!utf8_ || (c < 0x80 && expected_ == 0)) return byteTable()[c];
  std::string text;
  if (expected_ != 0) {
    if (continues(held_, c)) {
      held_ += static_cast<char>(c);
      if (held_.size() < expected_) return text;
      text = unicodeEscape(decode(held_));
      held_.clear();
      expected_ = 0;
      return text;
    }
    text = flush();  // cut short: the held bytes go out as bytes, c starts afresh
  }
  expected_ = sequenceLength(c);
  if (expected_ == 0) return text + byteTable()[c];
  held_.assign(1, static_cast<char>(c));
  return text;
}

std::string RtfTextEscaper::flush() {
  std::string text;
  for (char c : held_) text += byteTable()[static_cast<unsigned char>(c)];
  held_.clear();
  expected_ = 0;
  return text;
}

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
