#include "generators/AnsiGenerator.h"

#include <iterator>

#include "generators/TerminalSequences.h"
#include "theme/Theme.h"

namespace chromasyn {
namespace {

// Lines end as in the input. Not escapesEachByteAlike: a byte's escape depends on the UTF-8
// sequence it is part of.
CodeGenerator::FormatStrings ansiStrings() {
  CodeGenerator::FormatStrings strings;
  strings.escapesDirectiveText = true;
  return strings;
}

// SGR colour codes of one palette; an empty code writes no sequence.
struct AnsiColours {
  const char* kinds[kTokenStyleCount];          // Standard to Symbol
  const char* firstClass;                       // the first keyword class
  const char* laterClasses;                     // every later keyword class
  const char* roles[std::size(kKeywordRoles)];  // the classes of kKeywordRoles, in its order
};

// Indexed by AnsiPalette. Dark and Light keep every Classic colour that reaches a contrast of
// 4.5:1 (WCAG) with xterm's values on a black or a white background, and replace the others:
// on black, red (3.6:1), blue (2.2:1) and magenta (4.5 just missed) by bright red, cyan and
// bright magenta; on white, yellow (1.7:1) and green (2.2:1) by bold blue and magenta, and the
// added lines of a diff by black on green. Line numbers are grey, readable on both, where the
// background is not known (Classic had black, which vanishes on a dark terminal), and black on
// white.
constexpr AnsiColours kPalettes[] = {
    {{"", "31", "34", "34", "34", "35", "35", "31", "90", "00"}, "33", "32", {"32", "31", "36"}},
    {{"", "91", "36", "36", "36", "95", "95", "91", "90", "00"}, "33", "32", {"32", "91", "36"}},
    {{"", "31", "34", "34", "34", "35", "35", "31", "30", "00"},
     "01;34",
     "35",
     {"30;42", "31", "35"}},
    {{"", "", "", "", "", "", "", "", "", ""}, "", "", {"", "", ""}},
};

std::string openSequence(const char* code) {
  return *code == '\0' ? std::string() : detail::sgrSequence("00", code);
}

std::string closeSequence(const char* code) {
  return *code == '\0' ? std::string() : detail::sgrReset();
}

}  // namespace

AnsiGenerator::AnsiGenerator() : CodeGenerator(Ansi, ansiStrings()) { setPaletteMarkup(); }

void AnsiGenerator::applyAnsiPalette(AnsiPalette palette) { palette_ = palette; }

void AnsiGenerator::buildTokenMarkup() { setPaletteMarkup(); }

void AnsiGenerator::setPaletteMarkup() {
  const AnsiColours& colours = kPalettes[static_cast<int>(palette_)];
  for (int kind = Standard; kind <= Symbol; ++kind) {
    setTokenMarkup(kind, openSequence(colours.kinds[kind]), closeSequence(colours.kinds[kind]));
  }
}

const char* AnsiGenerator::keywordColour(int keywordClassIndex) const {
  const AnsiColours& colours = kPalettes[static_cast<int>(palette_)];
  const std::string& name = languageRules().keywordClassNames()[keywordClassIndex];
  for (std::size_t role = 0; role < std::size(kKeywordRoles); ++role) {
    if (name == kKeywordRoles[role].className) return colours.roles[role];
  }
  return keywordClassIndex == 0 ? colours.firstClass : colours.laterClasses;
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
  return openSequence(keywordColour(keywordClassIndex));
}

std::string AnsiGenerator::closeTagFor(int keywordClassIndex) {
  return closeSequence(keywordColour(keywordClassIndex));
}

}  // namespace chromasyn
