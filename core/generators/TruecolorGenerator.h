#pragma once

#include <string>

#include "generators/Xterm256Generator.h"

namespace chromasyn {

// Text for a terminal with 24-bit colour: the 256-colour text, with sequences that give each
// style's exact colour, and its bold, italic and underline.
class TruecolorGenerator : public Xterm256Generator {
 public:
  TruecolorGenerator();

 protected:
  std::string openTagFor(int keywordClassIndex) override;
  // The theme's styles as colour sequences.
  void buildTokenMarkup() override;
};

}  // namespace chromasyn
