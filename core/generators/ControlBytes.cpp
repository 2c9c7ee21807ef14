/*
 * Sorts control bytes by range tests and computes their visible replacements; the terminal test,
 * unlike the TeX one, also catches zero, line feed and carriage return.
 */
#include "generators/ControlBytes.h"

namespace chromasyn::detail {

bool isXmlForbiddenControl(unsigned char c) {
  return (c >= 1 && c <= 8) || c == 11 || c == 12 || (c >= 14 && c <= 31);
}

std::string controlPictureReference(unsigned char c) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string reference = "&#x24";
  // High half first: 27 is 0x1B, giving "1", then "B".
  reference += kHexDigits[(c >> 4) & 0xF];
  reference += kHexDigits[c & 0xF];
  reference += ';';
  return reference;
}

bool isTexControl(unsigned char c) { return isXmlForbiddenControl(c) || c == 127; }

bool isTerminalControl(unsigned char c) { return (c < 32 && c != '\t') || c == 127; }

char caretCharacter(unsigned char c) { return c == 127 ? '?' : static_cast<char>(c + 64); }

}  // namespace chromasyn::detail
