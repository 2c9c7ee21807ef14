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
  std::string headerText() override;
  std::string headerStartText(const std::string& title) override;
};

}  // namespace chromasyn
