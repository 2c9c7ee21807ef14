#include "theme/RgbColour.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "config/TextUtils.h"

namespace chromasyn {

namespace {

// A component text counts only when it starts with a hexadecimal digit (after blanks and sign,
// as a formatted stream reads it); otherwise the component keeps its value.
void readComponent(const std::string& text, int& component) {
  parseNumber(text, Hexadecimal, component);
}

}  // namespace

RgbColour::RgbColour(const std::string& text) { setFromText(text); }

void RgbColour::setFromText(const std::string& text) {
  if (text.empty()) return;
  std::istringstream words(text);
  readFrom(words);
}

bool RgbColour::readFrom(std::istream& words) {
  char first = 0;
  if (!(words >> first)) return true;  // blank text: nothing to read, nothing behind it
  if (first == '#') {
    std::string digits;
    words >> digits;  // skips blanks directly behind the "#"
    if (digits.size() < 6) return false;
    readComponent(digits.substr(0, 2), red_);
    readComponent(digits.substr(2, 2), green_);
    readComponent(digits.substr(4, 2), blue_);
    return true;
  }
  words.putback(first);
  int* components[] = {&red_, &green_, &blue_};
  for (int* component : components) {
    std::string word;
    if (!(words >> word)) break;
    readComponent(word, *component);
  }
  return true;
}

std::string RgbColour::component(int value, OutputFormat format) {
  // A byte's value is written by hand: every document's style definitions ask for dozens, and a
  // stream costs more than a small conversion. The stream writes the same text, and still
  // writes values outside a byte.
  if (value >= 0 && value <= 255) {
    static const char kDigits[] = "0123456789abcdef";
    switch (format) {
      case Tex:
      case Latex: {
        double fraction = value / 255.0;
        if (format == Tex) fraction = 1.0 - fraction;
        // Hundredths, as the stream prints them: "0", "0.05", "0.5", "1".
        const int hundredths = static_cast<int>(std::floor(fraction * 100.0 + 0.5));
        if (hundredths % 100 == 0) return std::to_string(hundredths / 100);
        std::string text = "0.";
        text += kDigits[hundredths / 10];
        if (hundredths % 10 != 0) text += kDigits[hundredths % 10];
        return text;
      }
      case Rtf:
        return value < 10 ? std::string(1, '0') + kDigits[value] : std::to_string(value);
      default:
        return {kDigits[value / 16], kDigits[value % 16]};
    }
  }
  std::ostringstream out;
  switch (format) {
    case Tex:
    case Latex: {
      double fraction = value / 255.0;
      if (format == Tex) fraction = 1.0 - fraction;
      out << std::floor(fraction * 100.0 + 0.5) / 100.0;
      break;
    }
    case Rtf:
      out << std::setw(2) << std::setfill('0') << value;
      break;
    default:
      out << std::hex << std::setw(2) << std::setfill('0') << value;
      break;
  }
  return out.str();
}

std::string RgbColour::hexTriplet() const {
  return component(red_, Html) + component(green_, Html) + component(blue_, Html);
}

}  // namespace chromasyn
