#include "language/Enclosure.h"

namespace chromasyn {

namespace {

bool isAlphanumeric(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Every ASCII byte but a letter or digit is taken literally behind a backslash, in a character
// class too; bytes above 127 are literal anyway (patterns are compiled without UTF).
void appendQuoted(std::string& out, std::string_view text) {
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && !isAlphanumeric(byte)) out += '\\';
    out += c;
  }
}

char partner(char c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    case '<':
      return '>';
    case '>':
      return '<';
    default:
      return c;
  }
}

}  // namespace

bool Enclosure::fill(const std::string& templ, const std::string_view (&groups)[kMaxGroups + 1],
                     std::string& pattern) {
  pattern.clear();
  for (std::size_t i = 0; i < templ.size(); ++i) {
    const char c = templ[i];
    if (c != '\\' || i + 1 == templ.size()) {
      pattern += c;
      continue;
    }
    const char next = templ[i + 1];
    const char form = next >= '1' && next <= '9' ? 'T' : next;
    const std::size_t digitAt = form == 'T' ? i + 1 : i + 2;
    if ((form != 'T' && form != 'L' && form != 'P') || digitAt >= templ.size() ||
        templ[digitAt] < '1' || templ[digitAt] > '9') {
      // Any other escape, "\\" included, stays as written, both bytes at once.
      pattern += c;
      pattern += next;
      ++i;
      continue;
    }
    const std::string_view group = groups[templ[digitAt] - '0'];
    if (group.size() > kMaxGroupLength) return false;
    if (form == 'L') {
      pattern += std::to_string(group.size());
    } else if (form == 'P') {
      std::string turned(group.rbegin(), group.rend());
      for (char& b : turned) b = partner(b);
      appendQuoted(pattern, turned);
    } else {
      appendQuoted(pattern, group);
    }
    i = digitAt;
  }
  return true;
}

}  // namespace chromasyn
