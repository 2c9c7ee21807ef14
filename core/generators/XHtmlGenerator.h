#pragma once

#include <string>

#include "generators/HtmlGenerator.h"

namespace chromasyn {

// XHTML 1.1: the HTML generator's body, markup, CSS, line prefixes and index document under an
// XML head. Keeps OutputFormat Html, as it is built on the HTML constructor.
class XHtmlGenerator : public HtmlGenerator {
 public:
  XHtmlGenerator();

 protected:
  // HTML escaping, plus the C0 bytes that XML 1.0 forbids as references to their control
  // pictures, so that the document stays well-formed.
  std::string escapeChar(unsigned char c) override;
  std::string headerText() override;
  std::string headerStartText(const std::string& title) override;
};

}  // namespace chromasyn
