/*
 * Builds the colour table once and searches it for the entry closest to a given colour.
 * nearestColourIndex() compares against each entry in index order, so a position in the table is
 * also the palette number it returns.
 */
#include "generators/XtermPalette.h"

namespace chromasyn::detail {
namespace {

std::array<PaletteColour, 254> buildPalette() {
  static const PaletteColour kBasic[16] = {
      {0, 0, 0},     {205, 0, 0},     {0, 205, 0},     {205, 205, 0},  {0, 0, 238}, {205, 0, 205},
      {0, 205, 205}, {229, 229, 229}, {127, 127, 127}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
      {92, 92, 255}, {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  static const int kLevels[6] = {0, 95, 135, 175, 215, 255};
  std::array<PaletteColour, 254> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = kBasic[i];
  for (int k = 0; k < 216; ++k) {
    // k counts in base 6 with blue fastest: index 196 is k = 180, digits 5, 0, 0, which is (255,
    // 0, 0).
    palette[16 + k] = {kLevels[k / 36], kLevels[(k / 6) % 6], kLevels[k % 6]};
  }
  for (int i = 232; i < 254; ++i) {
    // Runs from 8 at index 232 to 218 at index 253.
    const int grey = 8 + 10 * (i - 232);
    palette[i] = {grey, grey, grey};
  }
  return palette;
}

}  // namespace

const std::array<PaletteColour, 254>& xtermPalette() {
  // A function-local static is initialised exactly once even when several threads get here
  // first together; no lock is needed to read it afterwards.
  static const std::array<PaletteColour, 254> palette = buildPalette();
  return palette;
}

int nearestColourIndex(int red, int green, int blue) {
  const std::array<PaletteColour, 254>& palette = xtermPalette();
  // Larger than any distance between channels of 0 to 255 (at most 3 * 255 * 255 = 195075), so the
  // first entry always replaces it.
  long long bestDistance = 10000000000LL;
  int best = 0;
  for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
    const long long dr = red - palette[i].red;
    const long long dg = green - palette[i].green;
    const long long db = blue - palette[i].blue;
    const long long distance = dr * dr + dg * dg + db * db;
    // Strictly greater, so a later equal entry does not replace an earlier one. For (100, 100,
    // 100), grey 98 at index 241 wins with distance 12 over the cube's (95, 95, 95) with 75.
    if (bestDistance > distance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace chromasyn::detail
