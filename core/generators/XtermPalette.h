#pragma once

#include <array>

namespace chromasyn::detail {

struct PaletteColour {
  int red;
  int green;
  int blue;
};

// The xterm 256-colour palette, indices 0 to 253: the 16 basic colours, the 6x6x6 colour cube
// and the grey ramp up to 218. Indices 254 and 255 are left out, so they are never chosen.
// Process-wide and read-only; built on first use, safely even when the first uses race.
const std::array<PaletteColour, 254>& xtermPalette();

// Palette index (0 to 253) nearest to the colour by squared RGB distance; channels 0 to 255.
// Ties go to the lowest index: pure red gives 9, not 196.
int nearestColourIndex(int red, int green, int blue);

}  // namespace chromasyn::detail
