/*
 * Replays the SGR sequences of a terminal document to find the colours of each text run, and rates
 * colour pairs for legibility. colouredRuns splits the text at the sequences and hands their
 * parameters to apply, which updates a pair of colours, foreground at index 0 and background at 1,
 * that stays in force until a later sequence changes it. contrastRatio works separately, through
 * luminance.
 */
#include "TerminalColours.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "generators/XtermPalette.h"

namespace chromasyn::test {
namespace {

double luminance(Rgb c) {
  // Undoes the sRGB transfer curve, since the weights below apply to linear light.
  const auto linear = [](int value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// Entries 254 and 255 are not in the table; no generator writes them.
Rgb paletteColour(int index) {
  if (index < 0 || index >= static_cast<int>(detail::xtermPalette().size())) return {-1, -1, -1};
  const auto& entry = detail::xtermPalette()[static_cast<std::size_t>(index)];
  return {entry.red, entry.green, entry.blue};
}

// Applies the parameters of one SGR sequence to the colours in force.
void apply(const std::string& parameters, Rgb own[2], Rgb current[2]) {
  std::vector<int> codes;
  for (std::size_t start = 0;;) {
    const std::size_t semicolon = parameters.find(';', start);
    // atoi turns an empty parameter into 0, so a bare "\x1b[m" acts as a reset.
    codes.push_back(std::atoi(parameters.substr(start, semicolon - start).c_str()));
    if (semicolon == std::string::npos) break;
    start = semicolon + 1;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      current[0] = own[0];
      current[1] = own[1];
    } else if (code == 39 || code == 49) {
      // The tens digit picks the slot: 39 / 10 - 3 is 0, the foreground, and 49 / 10 - 3 is 1, the
      // background.
      current[code / 10 - 3] = own[code / 10 - 3];
    } else if ((code >= 30 && code <= 37) || (code >= 40 && code <= 47)) {
      current[code / 10 - 3] = paletteColour(code % 10);
    } else if ((code >= 90 && code <= 97) || (code >= 100 && code <= 107)) {
      current[code >= 100 ? 1 : 0] = paletteColour(8 + code % 10);
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      current[code / 10 - 3] = paletteColour(codes[i + 2]);
      // Skips the operands, or the 5 and the palette index would be read as codes of their own.
      i += 2;
    } else if ((code == 38 || code == 48) && i + 4 < codes.size() && codes[i + 1] == 2) {
      current[code / 10 - 3] = {codes[i + 2], codes[i + 3], codes[i + 4]};
      i += 4;
    }
  }
}

}  // namespace

double contrastRatio(Rgb a, Rgb b) {
  double la = luminance(a), lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

std::vector<ColouredText> colouredRuns(const std::string& document, Rgb foreground,
                                       Rgb background) {
  Rgb own[2] = {foreground, background};
  Rgb current[2] = {foreground, background};
  std::string sequence;
  std::vector<ColouredText> runs;
  std::string text;
  const auto flush = [&] {
    if (!text.empty()) runs.push_back({text, current[0], current[1], sequence});
    text.clear();
  };
  for (std::size_t i = 0; i < document.size();) {
    if (document.compare(i, 2, "\x1b[") == 0) {
      const std::size_t end = document.find('m', i);
      if (end == std::string::npos) break;
      // Must come before apply and the new sequence value: the collected text belongs to the
      // colours in force until here.
      flush();
      sequence = document.substr(i + 2, end - i - 2);
      apply(sequence, own, current);
      i = end + 1;
      continue;
    }
    text += document[i++];
  }
  flush();
  return runs;
}

}  // namespace chromasyn::test
