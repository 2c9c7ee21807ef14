#include "generators/XtermPalette.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace chromasyn::detail {
namespace {

TEST(XtermPalette, NearestColourIndex) {
  struct Case {
    int red, green, blue;
    int expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0},         {255, 255, 255, 15}, {255, 0, 0, 9},     {0, 0, 255, 21},
      {128, 128, 128, 244}, {8, 8, 8, 232},      {12, 12, 12, 232},  {255, 128, 0, 208},
      {4, 4, 4, 0},  // as near to 0 as to 232: the lower index wins
      {218, 218, 218, 253}, {250, 250, 250, 15}, {95, 135, 175, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.red << "," << c.green << "," << c.blue);
    EXPECT_EQ(nearestColourIndex(c.red, c.green, c.blue), c.expected);
  }
}

TEST(XtermPalette, TableLayout) {
  const auto& palette = xtermPalette();
  EXPECT_EQ(palette[4].blue, 238);
  EXPECT_EQ(palette[12].red, 92);
  const PaletteColour cube = palette[16 + 36 * 1 + 6 * 2 + 3];  // levels 95, 135, 175
  EXPECT_EQ(cube.red, 95);
  EXPECT_EQ(cube.green, 135);
  EXPECT_EQ(cube.blue, 175);
  EXPECT_EQ(palette[231].red, 255);
  EXPECT_EQ(palette[232].green, 8);
  EXPECT_EQ(palette[253].blue, 218);
}

// Generators on several threads may make the first lookup at the same moment; run under the
// thread sanitizer, this shows a racy one-time fill.
TEST(XtermPalette, FirstUseFromManyThreadsAgrees) {
  std::vector<int> results(8, -1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&results, t] { results[t] = nearestColourIndex(255, 128, 0); });
  }
  for (std::thread& thread : threads) thread.join();
  for (int result : results) EXPECT_EQ(result, 208);
}

}  // namespace
}  // namespace chromasyn::detail
