#pragma once

#include <string>

#include "theme/RgbColour.h"

namespace chromasyn {

// The look of one kind of token: a colour and three font attributes. A plain value.
class TokenStyle {
 public:
  TokenStyle() = default;  // black, no attributes
  // A default style, then setFromText(text).
  explicit TokenStyle(const std::string& text);

  // Reads a theme style value over this style: the colour first (as RgbColour reads it; with the
  // word form the first three words are always colour components), then the words "bold",
  // "italic" and "underline" (case-sensitive) set their flag. Flags are only ever set. A
  // hexadecimal colour word shorter than 6 bytes stops reading at once.
  void setFromText(const std::string& text);

  RgbColour colour() const { return colour_; }
  bool isBold() const { return bold_; }
  bool isItalic() const { return italic_; }
  bool isUnderline() const { return underline_; }

 private:
  RgbColour colour_;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
};

}  // namespace chromasyn
