#pragma once

#include <string>

#include "engine/CodeGenerator.h"
#include "generators/LatexTextEscaper.h"

namespace chromasyn {

// LaTeX article: every token is the argument of a macro named after its style ("\hlstd{...}",
// "\hlkwa{...}"), defined in the style definitions with package color. Blanks are written as "\ "
// so that the source's spacing survives, and every line ends with a forced line break.
class LatexGenerator : public CodeGenerator {
 public:
  LatexGenerator();

 protected:
  std::string escapeChar(unsigned char c) override;
  // UTF-8 documents are escaped with state (bytes of a sequence are held back), all others
  // byte by byte.
  bool startEscaping() override;
  std::string flushHeldBytes() override;
  // "\\" and a line feed with line numbers on, otherwise "\hspace*{\fill}\\" and a line feed.
  std::string newLineText() override;
  std::string styleDefinitionText() override;
  std::string footerText() override;
  void writeBody() override;
  std::string headerText() override;
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int keywordClassIndex) override;
  void applyFormatOptions(const FormatOptions& options) override;

 private:
  // Whether the header selects the T1 font encoding, which it does with every input encoding.
  bool usesT1Fonts() const;
  // Definitions for the language's keyword classes that the theme has no style for, so that
  // their macros exist; they look like plain text.
  std::string missingKeywordMacros() const;

  bool quoteAsDq_ = false;     // in fragments, write the double quote as "\dq{}"
  bool shorthandOff_ = false;  // surround the body with babel's \shorthandoff / \shorthandon
  // How bytes from 0x80 are read, by the encoding of the conversion: not at all (no input
  // encoding is named), as UTF-8, or as a code page.
  enum class HighBytes { Raw, Utf8, CodePage };
  HighBytes highBytes_ = HighBytes::Raw;
  detail::LatexCodePage codePage_ = detail::LatexCodePage::Latin1;
  detail::LatexTextEscaper escaper_;
};

}  // namespace chromasyn
