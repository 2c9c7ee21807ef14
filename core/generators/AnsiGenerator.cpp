#include "generators/AnsiGenerator.h"

#include "generators/ControlBytes.h"
#include "generators/TerminalSequences.h"

namespace chromasyn {
namespace {

// Lines end as in the input; every byte is escaped on its own.
CodeGenerator::FormatStrings ansiStrings() {
  CodeGenerator::FormatStrings strings;
  strings.escapesEachByteAlike = true;
  return strings;
}

}  // namespace

AnsiGenerator::AnsiGenerator() : CodeGenerator(Ansi, ansiStrings()) {
  // Colour code per token kind Standard to Symbol; plain text gets no sequence at all.
  static const char* const kColours[] = {"", "31", "34", "34", "34", "35", "35", "31", "30", "00"};
  for (int kind = Standard; kind <= Symbol; ++kind) {
    const char* colour = kColours[kind];
    if (*colour != '\0')
      setTokenMarkup(kind, detail::sgrSequence("00", colour), detail::sgrReset());
  }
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
