/*
 * Changes case, encodes UTF-8, trims and splits text, reads integers and finds the folder of the
 * executable, with no state kept between calls. The character tests are fixed ASCII ranges, so
 * they do not vary with the process locale, and bytes above 127 count as neither letters, digits
 * nor blanks. A failure shows as an empty text, or as false from parseNumber.
 */
#include "config/TextUtils.h"

#include <climits>

#ifdef _WIN32
#include <stdlib.h>
#include <windows.h>
#else
#include <unistd.h>

#include <vector>
#endif

namespace chromasyn {

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// White space as the "C" locale's isspace knows it.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Letters reach up to 35 and other bytes give 99, so the one test against the radix ends a run of
// digits in either base: "g" gives 16 and stops even a hexadecimal number.
int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

}  // namespace

std::string changeCase(const std::string& text, KeywordCase targetCase) {
  std::string result = text;
  switch (targetCase) {
    case Lower:
    case Capitalize:
      for (char& c : result) c = asciiLower(c);
      // "iNT" has become "int" by now and turns into "Int"; the empty text has no first byte to
      // change.
      if (targetCase == Capitalize && !result.empty()) result[0] = asciiUpper(result[0]);
      break;
    case Upper:
      for (char& c : result) c = asciiUpper(c);
      break;
    default:
      break;
  }
  return result;
}

void appendUtf8(std::string& out, unsigned codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // The top four bits go into the lead byte and six bits into each byte after it: U+20AC becomes
    // 0xE2, 0x82, 0xAC.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string trimRight(const std::string& text) {
  // A line feed is not in the set, so one at the end stays and keeps the blanks before it.
  std::size_t end = text.find_last_not_of(" \t\r");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string parenthesisContent(const std::string& text) {
  std::size_t open = text.find('(');
  std::size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return std::string();
  if (close < open) return text.substr(open + 1);
  return text.substr(open + 1, close - open - 1);
}

bool parseNumber(const std::string& text, NumberBase base, int& result) {
  const int radix = base == Hexadecimal ? 16 : 10;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  bool negative = false;
  // Steps over one sign at most; in "+-5" the "-" then stands where a digit must be, and the read
  // fails.
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool digits = false;
  if (radix == 16 && i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    digits = true;  // the "0" of the prefix is a digit: "0x" alone reads as 0
    i += 2;
  }
  // Accumulate as a negative number so that INT_MIN is reachable.
  long long value = 0;
  bool overflow = false;
  for (; i < n && digitValue(text[i]) < radix; ++i) {
    digits = true;
    value = value * radix - digitValue(text[i]);
    // Clamping after each digit keeps `value` near the int range, so that a run of digits of any
    // length cannot overflow long long. The flag remembers the failure that the clamped value no
    // longer shows.
    if (value < static_cast<long long>(INT_MIN)) overflow = true, value = INT_MIN;
  }
  if (!digits || overflow) return false;
  if (!negative) {
    // "2147483648" reaches exactly INT_MIN without setting `overflow`, so its positive form has to
    // be refused here; "-2147483648" skips this test and is accepted.
    if (-value > INT_MAX) return false;
    value = -value;
  }
  result = static_cast<int>(value);
  return true;
}

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && isBlank(text[i])) ++i;
    std::size_t start = i;
    while (i < n && !isBlank(text[i])) ++i;
    // After trailing white space both loops stop at the end of the text with `i` equal to `start`;
    // without this test an empty word would be added.
    if (i > start) words.emplace_back(text, start, i - start);
  }
  return words;
}

std::string applicationDirectory() {
#ifdef _WIN32
  // The host program's file (no module handle), not the plug-in module's.
  char path[MAX_PATH] = {0};
  char drive[_MAX_DRIVE] = {0};
  char dir[_MAX_DIR] = {0};
  if (GetModuleFileNameA(nullptr, path, MAX_PATH) == 0) return std::string();
  _splitpath(path, drive, dir, nullptr, nullptr);
  std::string folder = std::string(drive) + dir;
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
#else
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    // readlink neither ends the text with a NUL nor reports truncation. A result that fills the
    // buffer may therefore be cut short and is read again, while a shorter one is complete and is
    // copied by its length.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      std::string path(buffer.data(), static_cast<std::size_t>(length));
      std::size_t slash = path.rfind('/');
      return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }
    buffer.resize(buffer.size() * 2);  // truncated: try again with more room
  }
#endif
}

}  // namespace chromasyn
