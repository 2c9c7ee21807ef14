#include "generators/AnsiGenerator.h"

#include "generators/TerminalSequences.h"

namespace chromasyn {
namespace {

// Lines end as in the input. Not escapesEachByteAlike: a byte's escape depends on the UTF-8
// sequence it is part of.
CodeGenerator::FormatStrings ansiStrings() { return CodeGenerator::FormatStrings(); }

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

std::string AnsiGenerator::escapeChar(unsigned char c) { return escaper_.escape(c); }

bool AnsiGenerator::startEscaping() {
  escaper_.reset(true);
  return false;
}

std::string AnsiGenerator::flushHeldBytes() { return escaper_.flush(); }

std::string AnsiGenerator::headerText() { return std::string(); }

std::string AnsiGenerator::footerText() { return std::string(); }

void AnsiGenerator::writeBody() { processRootState(); }

std::string AnsiGenerator::openTagFor(int keywordClassIndex) {
  return detail::sgrSequence("00", keywordClassIndex == 0 ? "33" : "32");
}

std::string AnsiGenerator::closeTagFor(int) { return detail::sgrReset(); }

}  // namespace chromasyn
