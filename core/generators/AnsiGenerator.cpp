#include "generators/AnsiGenerator.h"

#include "generators/ControlBytes.h"
#include "generators/TerminalSequences.h"

namespace chromasyn {

AnsiGenerator::AnsiGenerator() : CodeGenerator(Ansi) {
  // Colour code per token kind Standard to Symbol; plain text gets no sequence at all.
  static const char* const kColours[] = {"", "31", "34", "34", "34", "35", "35", "31", "30", "00"};
  for (const char* colour : kColours) {
    const bool plain = *colour == '\0';
    openTags_.push_back(plain ? std::string() : detail::sgrSequence("00", colour));
    closeTags_.push_back(plain ? std::string() : detail::sgrReset());
  }
  newLine_ = "\n";
  spacer_ = " ";
  escapesEachByteAlike_ = true;
}

std::string AnsiGenerator::escapeChar(unsigned char c) { return detail::terminalEscapeChar(c); }

std::string AnsiGenerator::headerText() { return std::string(); }

std::string AnsiGenerator::footerText() { return std::string(); }

void AnsiGenerator::writeBody() { processRootState(); }

std::string AnsiGenerator::openTagFor(int keywordClassIndex) {
  return detail::sgrSequence("00", keywordClassIndex == 0 ? "33" : "32");
}

std::string AnsiGenerator::closeTagFor(int) { return detail::sgrReset(); }

}  // namespace chromasyn
