/*
 * Replaces a single byte for markup output: reserved characters are looked up first, then
 * forbidden controls, and a byte that is neither comes back as a one-character string.
 */
#include "generators/MarkupEscape.h"

#include "generators/ControlBytes.h"

namespace chromasyn::detail {

const char* markupEntity(unsigned char c) {
  switch (c) {
    case '"':
      return "&quot;";
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return nullptr;
  }
}

std::string markupEscape(unsigned char c) {
  if (const char* entity = markupEntity(c)) return entity;
  if (isXmlForbiddenControl(c)) return controlPictureReference(c);
  return std::string(1, static_cast<char>(c));
}

}  // namespace chromasyn::detail
