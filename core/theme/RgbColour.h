#pragma once

#include <iosfwd>
#include <string>

#include "config/SharedTypes.h"

namespace chromasyn {

// One theme colour. Components are normally 0 to 255 but are not clamped: a word-form value
// "100 0 0" gives red 256, and each notation renders what it is given.
class RgbColour {
 public:
  RgbColour() = default;  // black
  RgbColour(int red, int green, int blue) : red_(red), green_(green), blue_(blue) {}
  // A black colour, then setFromText(text).
  explicit RgbColour(const std::string& text);

  // Reads "#rrggbb" (blanks after "#" allowed, bytes after the sixth digit ignored) or three
  // hexadecimal words "rr gg bb". Components the text does not supply, or supplies without a
  // leading hexadecimal digit, keep their value; a "#" word shorter than 6 bytes changes nothing.
  void setFromText(const std::string& text);

  // Reads a colour, as setFromText does, from the words at the front of `words` and leaves the
  // stream behind them. Returns false when nothing after the colour may be read (a "#" word
  // shorter than 6 bytes). TokenStyle reads its flag words from the rest.
  bool readFrom(std::istream& words);

  int red() const { return red_; }
  int green() const { return green_; }
  int blue() const { return blue_; }

  // A component in the notation of `format`: two-digit lower-case hexadecimal for the HTML
  // family, XML and terminals ("0a", "ff"); decimal padded to two digits for Rtf ("00", "128");
  // v/255 for Latex and 1 - v/255 for Tex, rounded to two decimals and printed without trailing
  // zeros ("0.5", "1", "0.33").
  std::string red(OutputFormat format) const { return component(red_, format); }
  std::string green(OutputFormat format) const { return component(green_, format); }
  std::string blue(OutputFormat format) const { return component(blue_, format); }

  // "rrggbb" in the hexadecimal notation; generators prefix "#" where they need it.
  std::string hexTriplet() const;

  static std::string component(int value, OutputFormat format);

 private:
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
};

}  // namespace chromasyn
