#include "generators/Utf8Sequence.h"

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

}  // namespace chromasyn::detail
