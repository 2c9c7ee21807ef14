#pragma once

#include <string>

#include "engine/CodeGenerator.h"
#include "generators/TerminalTextEscaper.h"

namespace chromasyn {

// Text for a terminal with the basic colours: the source with SGR sequences around the tokens.
// The colours are fixed per token kind, in one of the palettes of AnsiPalette; the theme is
// loaded but not read.
class AnsiGenerator : public CodeGenerator {
 public:
  AnsiGenerator();

 protected:
  // Through TerminalTextEscaper: control characters and bidirectional controls from the input in
  // a visible form, every other byte unchanged.
  std::string escapeChar(unsigned char c) override;
  bool startEscaping() override;
  std::string flushHeldBytes() override;
  std::string footerText() override;
  void writeBody() override;
  std::string headerText() override;
  // Yellow for the first keyword class, green for every later one; the diff classes of
  // kKeywordRoles green, red and cyan (in the Classic palette).
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int keywordClassIndex) override;
  void applyAnsiPalette(AnsiPalette palette) override;
  void buildTokenMarkup() override;

 private:
  void setPaletteMarkup();
  // The palette's code for keyword class `keywordClassIndex` of the loaded language.
  const char* keywordColour(int keywordClassIndex) const;

  detail::TerminalTextEscaper escaper_;
  AnsiPalette palette_ = AnsiPalette::Classic;
};

}  // namespace chromasyn
