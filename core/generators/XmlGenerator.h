#pragma once

#include <string>

#include "engine/CodeGenerator.h"

namespace chromasyn {

// XML of the project's own vocabulary: a document element with the title, a style block listing
// the theme, and a source element in which every run is an element named after its style
// (plain text included, as "def").
class XmlGenerator : public CodeGenerator {
 public:
  XmlGenerator();

 protected:
  std::string escapeChar(unsigned char c) override;
  // The style block.
  std::string styleDefinitionText() override;
  std::string footerText() override;
  void writeBody() override;
  std::string headerText() override;
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int keywordClassIndex) override;
};

}  // namespace chromasyn
