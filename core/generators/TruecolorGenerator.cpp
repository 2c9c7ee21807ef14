#include "generators/TruecolorGenerator.h"

#include "generators/TerminalSequences.h"

namespace chromasyn {
namespace {

// ESC "[" the attributes ("1;" bold, "3;" italic, "4;" underline), "38;2;" r ";" g ";" b, "m".
// A channel above 255 (the word form of a theme colour allows it) counts with its low eight
// bits, as in the 256-colour format.
std::string styleSequence(const TokenStyle& style) {
  std::string codes;
  if (style.isBold()) codes += "1;";
  if (style.isItalic()) codes += "3;";
  if (style.isUnderline()) codes += "4;";
  const RgbColour colour = style.colour();
  codes += "38;2;" + std::to_string(colour.red() & 0xFF) + ";" +
           std::to_string(colour.green() & 0xFF) + ";" + std::to_string(colour.blue() & 0xFF);
  return detail::sgrSequence(codes);
}

}  // namespace

TruecolorGenerator::TruecolorGenerator() : Xterm256Generator(Truecolor) {}

void TruecolorGenerator::buildTokenMarkup() {
  for (int kind = Standard; kind <= Symbol; ++kind) {
    setTokenMarkup(kind, styleSequence(loadedTheme().style(kind)), detail::sgrReset());
  }
}

std::string TruecolorGenerator::openTagFor(int keywordClassIndex) {
  return styleSequence(
      loadedTheme().keywordStyle(languageRules().keywordClassNames()[keywordClassIndex]));
}

}  // namespace chromasyn
