/*
 * Converts text between the editor's UTF-16 and the UTF-8 used elsewhere in the plug-in. Both
 * directions accept malformed input and put U+FFFD in its place, so a conversion has no failure
 * result to check. wideLength measures text in a buffer that the editor has filled.
 */
#include "plugin/WideText.h"

#include "config/TextUtils.h"

namespace chromasyn::plugin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point up to 0x10FFFF that is no surrogate; fromUtf8 checks this first. U+1F600
// leaves 0xF600 after the subtraction and becomes 0xD83D 0xDE00.
void appendUtf16(WideString& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<WideChar>(c);
  } else {
    c -= 0x10000;
    out += static_cast<WideChar>(0xD800 + (c >> 10));
    out += static_cast<WideChar>(0xDC00 + (c & 0x3FF));
  }
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string toUtf8(const WideChar* text, std::size_t length) {
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    char32_t c = static_cast<char16_t>(text[i]);
    // A pair is joined only when the low half follows directly, and ++i then consumes it. A half
    // on its own becomes U+FFFD.
    if (isHighSurrogate(c) && i + 1 < length &&
        isLowSurrogate(static_cast<char16_t>(text[i + 1]))) {
      char32_t low = static_cast<char16_t>(text[++i]);
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

std::string toUtf8(const WideString& text) { return toUtf8(text.data(), text.size()); }

WideString fromUtf8(const std::string& text) {
  WideString out;
  out.reserve(text.size());
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = byteAt(i);
    int trail = 0;
    char32_t c = 0;
    // The smallest code point that needs this many bytes. It exposes overlong forms: E0 80 AF
    // decodes to 0x2F, below 0x800, and is replaced.
    char32_t minimum = 0;
    if (lead < 0x80) {
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      trail = 1, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      trail = 2, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      trail = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
      appendUtf16(out, kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    for (; j < text.size() && j <= i + trail && (byteAt(j) & 0xC0) == 0x80; ++j) {
      c = (c << 6) | (byteAt(j) & 0x3F);
    }
    const bool complete = j == i + trail + 1;
    if (!complete || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // One replacement per broken sequence; the scan stopped at the first byte that is not a
      // continuation byte, so a truncated sequence never swallows the character after it.
      appendUtf16(out, kReplacement);
      i = j;
      continue;
    }
    appendUtf16(out, c);
    i = j;
  }
  return out;
}

std::size_t wideLength(const WideChar* text, std::size_t capacity) {
  // The bound is tested before the character is read, so a buffer without a NUL yields its
  // capacity.
  std::size_t n = 0;
  while (n < capacity && text[n] != 0) ++n;
  return n;
}

}  // namespace chromasyn::plugin
