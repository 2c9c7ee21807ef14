#pragma once

#include <string>

#include "engine/CodeGenerator.h"
#include "generators/TerminalTextEscaper.h"

namespace chromasyn {

// Text for an xterm-compatible terminal with 256 colours: the source with foreground-colour
// sequences around the tokens, each style's colour mapped to the nearest palette entry. Bold,
// italic and underline are not carried over.
class Xterm256Generator : public CodeGenerator {
 public:
  Xterm256Generator();

 protected:
  // For a format that writes the same text with other colour sequences.
  explicit Xterm256Generator(OutputFormat format);

  // Through TerminalTextEscaper: control characters and bidirectional controls from the input in
  // a visible form, every other byte unchanged.
  std::string escapeChar(unsigned char c) override;
  bool startEscaping() override;
  std::string flushHeldBytes() override;
  std::string footerText() override;
  void writeBody() override;
  std::string headerText() override;
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int keywordClassIndex) override;
  // The theme's colours as palette sequences.
  void buildTokenMarkup() override;

 private:
  detail::TerminalTextEscaper escaper_;
};

}  // namespace chromasyn
