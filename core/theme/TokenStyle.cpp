/*
 * Parses a style value word by word into a colour and three flags.
 */
#include "theme/TokenStyle.h"

#include <sstream>

namespace chromasyn {

TokenStyle::TokenStyle(const std::string& text) { setFromText(text); }

void TokenStyle::setFromText(const std::string& text) {
  if (text.empty()) return;
  std::istringstream words(text);
  if (!colour_.readFrom(words)) return;
  std::string word;
  // Unknown words are skipped, so "shiny bold" after the colour still sets bold.
  while (words >> word) {
    if (word == "bold") {
      bold_ = true;
    } else if (word == "italic") {
      italic_ = true;
    } else if (word == "underline") {
      underline_ = true;
    }
  }
}

}  // namespace chromasyn
