/*
 * Builds the escape sequences that set and reset terminal attributes; "1" and "34" give ESC
 * "[1;34m".
 */
#include "generators/TerminalSequences.h"

namespace chromasyn::detail {

std::string sgrSequence(const std::string& a, const std::string& b, const std::string& c) {
  std::string sequence = "\x1b[" + a;
  if (!b.empty()) sequence += ";" + b;
  if (!c.empty()) sequence += ";" + c;
  return sequence + "m";
}

std::string sgrReset() { return "\x1b[m"; }

}  // namespace chromasyn::detail
