#include "InputProbe.h"

#include <cstdint>
#include <cstring>

namespace chromasyn::cli {

bool isValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = p + bytes.size();
  while (p < end) {
    // ASCII runs dominate source text: test eight bytes at a time.
    if (end - p >= 8) {
      std::uint64_t block;
      std::memcpy(&block, p, sizeof block);
      if ((block & 0x8080808080808080ULL) == 0) {
        p += 8;
        continue;
      }
    }
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int length;
    unsigned char low = 0x80;   // bounds of the second byte; they exclude overlongs,
    unsigned char high = 0xBF;  // surrogates and code points above U+10FFFF
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end - p < length) return false;
    if (p[1] < low || p[1] > high) return false;
    for (int k = 2; k < length; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
    }
    p += length;
  }
  return true;
}

std::string detectEncoding(std::string_view bytes) {
  return isValidUtf8(bytes) ? "UTF-8" : "ISO-8859-1";
}

namespace {

// Bytes at the end of `block` that start a UTF-8 sequence which the next block may complete;
// they are checked together with that block.
std::size_t unfinishedSequence(std::string_view block) {
  for (std::size_t back = 1; back <= 3 && back <= block.size(); ++back) {
    const auto c = static_cast<unsigned char>(block[block.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

bool continuesUtf8(std::string_view block, std::string& carried) {
  if (!carried.empty()) {
    // Complete the cut sequence from the block's first bytes, or wait for more of them.
    const auto lead = static_cast<unsigned char>(carried[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::size_t missing = length - carried.size();
    if (block.size() < missing) {
      carried.append(block);
      return true;
    }
    carried.append(block.substr(0, missing));
    if (!isValidUtf8(carried)) return false;
    carried.clear();
    block.remove_prefix(missing);
  }
  const std::size_t cut = unfinishedSequence(block);
  if (!isValidUtf8(block.substr(0, block.size() - cut))) return false;
  carried.assign(block.substr(block.size() - cut));
  return true;
}

}  // namespace chromasyn::cli
