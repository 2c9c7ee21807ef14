/*
 * Pins down how RgbColour and TokenStyle read colour text and how each output format writes a
 * colour component. Both classes are tested through tables of inputs, with the object flattened to
 * a short string so that one comparison covers the components and flags together. Two further
 * tests apply several texts to one object, since a text changes only the parts it gives.
 */
#include <gtest/gtest.h>

#include <string>

#include "theme/RgbColour.h"
#include "theme/TokenStyle.h"

namespace chromasyn {
namespace {

// Joins the components in decimal, so a value beyond 255, such as the 256 read from "100", stays
// visible.
std::string rgb(const RgbColour& c) {
  return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

// Colour and flags as "r,g,b" followed by "B", "I", "U" for the flags that are set.
std::string describe(const TokenStyle& s) {
  // The letters come in a fixed order, whatever the order in the text: "underline italic bold
  // bold" gives "BIU".
  return rgb(s.colour()) + (s.isBold() ? "B" : "") + (s.isItalic() ? "I" : "") +
         (s.isUnderline() ? "U" : "");
}

struct Case {
  const char* input;
  const char* expected;
};

TEST(RgbColour, ReadsHashAndWordForms) {
  const Case cases[] = {
      {"#ff8000", "255,128,0"},
      {"ff 80 0", "255,128,0"},
      {"FF 80 00", "255,128,0"},
      {"# 00ff00", "0,255,0"},
      {"  #0000FFextra", "0,0,255"},
      {"#fff", "0,0,0"},  // three digits: nothing changes
      {"#", "0,0,0"},
      {"", "0,0,0"},
      {"   ", "0,0,0"},
      {"7f", "127,0,0"},       // missing words keep their components
      {"zz 10 x1", "0,16,0"},  // a word without a leading hex digit changes nothing
      {"100 0 0", "256,0,0"},
      {"#gg1020", "0,16,32"},
      {"0x10 1g 2", "16,1,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // A new colour starts black, so "0,0,0" here can also mean that the text changed nothing.
    EXPECT_EQ(rgb(RgbColour(c.input)), c.expected);
  }
}

// Starting from 1,2,3 tells a component that was kept from one that was set to zero.
TEST(RgbColour, PartsTheTextDoesNotGiveKeepTheirValue) {
  RgbColour colour(1, 2, 3);
  colour.setFromText("#abc");
  EXPECT_EQ(rgb(colour), "1,2,3");
  colour.setFromText("ff");
  EXPECT_EQ(rgb(colour), "255,2,3");
  colour.setFromText("");
  EXPECT_EQ(rgb(colour), "255,2,3");
}

TEST(RgbColour, RendersEachNotation) {
  const struct {
    int value;
    const char* hex;
    const char* rtf;
    const char* latex;
    const char* tex;
  } rows[] = {
      {0, "00", "00", "0", "1"},        {10, "0a", "10", "0.04", "0.96"},
      {128, "80", "128", "0.5", "0.5"}, {255, "ff", "255", "1", "0"},
      {85, "55", "85", "0.33", "0.67"}, {5, "05", "05", "0.02", "0.98"},
      {256, "100", "256", "1", "0"},    {510, "1fe", "510", "2", "-1"},
  };
  // LaTeX takes value / 255 to two decimals, TeX one minus that: 10 gives 0.04 and 0.96. Nothing
  // is clamped, so 510 gives 2 and -1.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(RgbColour::component(r.value, Html), r.hex);
    EXPECT_EQ(RgbColour::component(r.value, Rtf), r.rtf);
    EXPECT_EQ(RgbColour::component(r.value, Latex), r.latex);
    EXPECT_EQ(RgbColour::component(r.value, Tex), r.tex);
  }
  for (OutputFormat f : {XHtml, Xml, Ansi, Xterm256, Html32}) {
    EXPECT_EQ(RgbColour::component(171, f), "ab");
  }
  const RgbColour colour("#0a80ff");
  EXPECT_EQ(colour.red(Html) + colour.green(Html) + colour.blue(Html), "0a80ff");
  EXPECT_EQ(colour.hexTriplet(), "0a80ff");
  EXPECT_EQ(colour.red(Rtf) + " " + colour.green(Rtf) + " " + colour.blue(Rtf), "10 128 255");
  EXPECT_EQ(colour.blue(Latex), "1");
  EXPECT_EQ(colour.blue(Tex), "0");
}

TEST(TokenStyle, ReadsColourThenFlags) {
  const Case cases[] = {
      {"#ff0000 bold", "255,0,0B"},
      {"#fff bold", "0,0,0"},  // a short hex word stops reading at once
      {"#ff0000bold", "255,0,0"},
      {"# 00ff00 italic", "0,255,0I"},
      {"#00ff00 Bold", "0,255,0"},  // flags are case-sensitive
      {"bold", "11,0,0"},           // the word form reads "bold" as red
      {"bold italic underline", "11,0,0"},
      {"0 0 80 underline italic bold bold x", "0,0,128BIU"},
      {"00 00 ff\titalic", "0,0,255I"},
      {"", "0,0,0"},
  };
  // In the word form the first three words go to the components, so "bold italic underline" leaves
  // no word to set a flag.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(describe(TokenStyle(c.input)), c.expected);
  }
  EXPECT_EQ(describe(TokenStyle()), "0,0,0");
}

TEST(TokenStyle, FlagsAreOnlyEverSet) {
  TokenStyle style("#102030 bold");
  // The short hex word ends reading before "italic", so colour and flags both stay; the next text
  // replaces the colour and adds italic to the earlier bold.
  style.setFromText("#fff italic");
  EXPECT_EQ(describe(style), "16,32,48B");
  style.setFromText("#000000 italic");
  EXPECT_EQ(describe(style), "0,0,0BI");
}

}  // namespace
}  // namespace chromasyn
