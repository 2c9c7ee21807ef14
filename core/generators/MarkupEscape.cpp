#include "generators/MarkupEscape.h"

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

}  // namespace chromasyn::detail
