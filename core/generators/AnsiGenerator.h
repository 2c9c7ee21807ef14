#pragma once

#include <string>

#include "engine/CodeGenerator.h"

namespace chromasyn {

// Text for a terminal with the eight basic colours: the source with SGR sequences around the
// tokens. The colours are fixed per token kind; the theme is loaded but not read.
class AnsiGenerator : public CodeGenerator {
 public:
  AnsiGenerator();

 protected:
  // Control bytes from the input in caret form ("^[" for the escape character), so that a source
  // file cannot drive the terminal that shows it; every other byte unchanged.
  std::string escapeChar(unsigned char c) override;
  std::string footerText() override;
  void writeBody() override;
  std::string headerText() override;
  // Yellow for the first keyword class, green for every later one.
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int keywordClassIndex) override;
};

}  // namespace chromasyn
