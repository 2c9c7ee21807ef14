/*
 * Recognises, decodes and encodes UTF-8, and turns bytes that arrive singly into escapes. In
 * Utf8Escaper a lead byte sets held_ and expected_ together, and completion, interruption or
 * reset() clears them together, so held_ is empty exactly when expected_ is 0. utf8Decode() does
 * not validate; escape() calls it only once utf8Continues() has accepted each byte after the lead.
 */
#include "generators/Utf8Sequence.h"

#include "config/TextUtils.h"

namespace chromasyn::detail {

unsigned utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool utf8Continues(const std::string& held, unsigned char c) {
  if (held.size() == 1) {
    const unsigned char lead = static_cast<unsigned char>(held[0]);
    if (lead == 0xE0) return c >= 0xA0 && c <= 0xBF;
    if (lead == 0xED) return c >= 0x80 && c <= 0x9F;
    if (lead == 0xF0) return c >= 0x90 && c <= 0xBF;
    if (lead == 0xF4) return c >= 0x80 && c <= 0x8F;
  }
  return c >= 0x80 && c <= 0xBF;
}

// Needs a non-empty sequence. The mask strips the length bits from the lead, then each
// continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
unsigned utf8Decode(const std::string& sequence) {
  const unsigned char lead = static_cast<unsigned char>(sequence[0]);
  unsigned codePoint = sequence.size() == 2   ? lead & 0x1F
                       : sequence.size() == 3 ? lead & 0x0F
                                              : lead & 0x07;
  for (size_t i = 1; i < sequence.size(); ++i) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return codePoint;
}

std::string utf8Encode(unsigned codePoint) {
  std::string bytes;
  appendUtf8(bytes, codePoint);
  return bytes;
}

std::string codePointDigits(unsigned codePoint) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string digits;
  // The lowest digit is found first, so each goes in front; the size test supplies the leading
  // zeros and makes 0 come out as "0000".
  for (unsigned value = codePoint; value != 0 || digits.size() < 4; value >>= 4) {
    digits.insert(digits.begin(), kHexDigits[value & 0xF]);
  }
  return digits;
}

void Utf8Escaper::reset(bool utf8) {
  utf8_ = utf8;
  held_.clear();
  expected_ = 0;
}

std::string Utf8Escaper::escape(unsigned char c) {
  // ASCII may skip the state machine only when nothing is held; otherwise the held bytes would
  // come out after it.
  if (!utf8_ || (c < 0x80 && expected_ == 0)) return bytes_[c];
  std::string text;
  if (expected_ != 0) {
    if (utf8Continues(held_, c)) {
      held_ += static_cast<char>(c);
      if (held_.size() < expected_) return text;
      text = characterText_(utf8Decode(held_));
      held_.clear();
      expected_ = 0;
      return text;
    }
    text = flush();  // cut short: the held bytes go out as bytes, c starts afresh
  }
  // After a flush, c may itself be a lead: E2 C3 A9 gives the table entry of E2, then the
  // character U+00E9.
  expected_ = utf8SequenceLength(c);
  if (expected_ == 0) return text + bytes_[c];
  held_.assign(1, static_cast<char>(c));
  return text;
}

std::string Utf8Escaper::flush() {
  std::string text;
  // Where char is signed, bytes from 0x80 up are negative, hence the cast before indexing.
  for (char c : held_) text += bytes_[static_cast<unsigned char>(c)];
  held_.clear();
  expected_ = 0;
  return text;
}

}  // namespace chromasyn::detail
