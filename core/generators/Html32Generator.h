#pragma once

#include <string>

#include "engine/CodeGenerator.h"

namespace chromasyn {

// HTML 3.2, without style sheets: every coloured run is a font element with its colour, and b, i
// and u elements for the attributes.
class Html32Generator : public CodeGenerator {
 public:
  Html32Generator();

 protected:
  std::string escapeChar(unsigned char c) override;
  std::string footerText() override;
  void writeBody() override;
  std::string headerText() override;
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int keywordClassIndex) override;
  // Font elements in the theme's colours; plain text has no markup of its own.
  void buildTokenMarkup() override;
};

}  // namespace chromasyn
