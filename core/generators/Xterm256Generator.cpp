#include "generators/Xterm256Generator.h"

#include "generators/TerminalSequences.h"
#include "generators/XtermPalette.h"

namespace chromasyn {
namespace {

// Lines end as in the input. Not escapesEachByteAlike: a byte's escape depends on the UTF-8
// sequence it is part of.
CodeGenerator::FormatStrings xtermStrings() {
  CodeGenerator::FormatStrings strings;
  strings.escapesDirectiveText = true;
  return strings;
}

// ESC "[38;5;" n "m" with n the palette entry nearest to the style's colour. A channel above 255
// (the word form of a theme colour allows it) counts with its low eight bits.
std::string colourSequence(const TokenStyle& style) {
  const RgbColour colour = style.colour();
  const int index =
      detail::nearestColourIndex(colour.red() & 0xFF, colour.green() & 0xFF, colour.blue() & 0xFF);
  return detail::sgrSequence("38", "5", std::to_string(index));
}

}  // namespace

Xterm256Generator::Xterm256Generator() : Xterm256Generator(Xterm256) {}

Xterm256Generator::Xterm256Generator(OutputFormat format) : CodeGenerator(format, xtermStrings()) {}

void Xterm256Generator::buildTokenMarkup() {
  for (int kind = Standard; kind <= Symbol; ++kind) {
    setTokenMarkup(kind, colourSequence(loadedTheme().style(kind)), detail::sgrReset());
  }
}

std::string Xterm256Generator::escapeChar(unsigned char c) { return escaper_.escape(c); }

bool Xterm256Generator::startEscaping() {
  escaper_.reset(true);
  return false;
}

std::string Xterm256Generator::flushHeldBytes() { return escaper_.flush(); }

std::string Xterm256Generator::headerText() { return std::string(); }

std::string Xterm256Generator::footerText() { return std::string(); }

void Xterm256Generator::writeBody() { processRootState(); }

std::string Xterm256Generator::openTagFor(int keywordClassIndex) {
  return colourSequence(
      loadedTheme().keywordStyle(languageRules().keywordClassNames()[keywordClassIndex]));
}

std::string Xterm256Generator::closeTagFor(int) { return detail::sgrReset(); }

}  // namespace chromasyn
