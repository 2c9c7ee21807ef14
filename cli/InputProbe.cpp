#include "InputProbe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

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

bool probeFile(const std::string& path, FileFacts& facts, std::string& reason) {
  facts = FileFacts();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  std::vector<char> buffer(1 << 16);
  std::string carried;  // an unfinished sequence from the previous block
  char lastByte = '\n';
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::strerror(errno);
      ok = false;
      break;
    }
    if (n == 0) break;
    std::string_view block(buffer.data(), static_cast<std::size_t>(n));
    facts.bytes += block.size();
    facts.lines += static_cast<std::uintmax_t>(std::count(block.begin(), block.end(), '\n'));
    lastByte = block.back();
    if (facts.head.size() < kInputHeadBytes) {
      facts.head.append(block.substr(0, kInputHeadBytes - facts.head.size()));
    }
    if (facts.utf8) {
      const std::size_t keep = unfinishedSequence(block);
      carried.append(block.substr(0, block.size() - keep));
      facts.utf8 = isValidUtf8(carried);
      carried.assign(block.substr(block.size() - keep));
    }
  }
  ::close(fd);
  if (lastByte != '\n') ++facts.lines;
  facts.utf8 = facts.utf8 && carried.empty();
  facts.complete = facts.bytes == facts.head.size();
  return ok;
}

std::string detectEncoding(std::string_view bytes) {
  FileFacts facts;
  facts.utf8 = isValidUtf8(bytes);
  return facts.encoding();
}

}  // namespace chromasyn::cli
