#pragma once

#include <string>
#include <vector>

// Terminal text as a terminal with xterm's standard palette shows it: which colours each run of
// text gets, and how well it reads on its background.
namespace chromasyn::test {

struct Rgb {
  int red;
  int green;
  int blue;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// WCAG's contrast ratio of two colours, 1 to 21.
double contrastRatio(Rgb a, Rgb b);

// A run of text and the colours it is shown in.
struct ColouredText {
  std::string text;
  Rgb foreground;
  Rgb background;
  std::string sequence;  // the SGR parameters in force, as written ("00;31", "38;5;9")
};

// The runs of `document` between its SGR sequences, on a terminal whose own colours are
// `foreground` on `background`: codes 30-37 and 90-97 (40-47, 100-107 for the background) take
// xterm's values of the 16 colours, 38;5;n and 38;2;r;g;b (48;...) their palette entry or colour,
// 39 and 49 and a reset the terminal's own.
std::vector<ColouredText> colouredRuns(const std::string& document, Rgb foreground, Rgb background);

}  // namespace chromasyn::test
