#pragma once

#include <string>

#include "engine/CodeGenerator.h"
#include "generators/TexTextEscaper.h"

namespace chromasyn {

// Plain TeX: every token is a group that starts with a macro named after its style
// ("{\hlstd ...}"), defined in the style definitions with the colordvi macros. Blanks are written
// as "\ " and every line ends as a paragraph.
class TexGenerator : public CodeGenerator {
 public:
  TexGenerator();

 protected:
  std::string escapeChar(unsigned char c) override;
  // UTF-8 documents are escaped with state (bytes of a sequence are held back), all others
  // byte by byte.
  bool startEscaping() override;
  std::string flushHeldBytes() override;
  std::string styleDefinitionText() override;
  std::string footerText() override;
  void writeBody() override;
  std::string headerText() override;
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int keywordClassIndex) override;

 private:
  // Definitions for the language's keyword classes that the theme has no style for, so that
  // their macros exist; they look like plain text.
  std::string missingKeywordMacros() const;

  detail::TexTextEscaper escaper_;
};

}  // namespace chromasyn
