#include "engine/LineWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

namespace chromasyn {
namespace {

struct Settings {
  bool wrap;
  bool smart;
  int maxLength;
  int tabWidth;  // 0: no tab expansion
};

LineWrapper makeWrapper(const Settings& s) {
  LineWrapper w;
  w.setWrapLines(s.wrap);
  w.setSmartIndent(s.smart);
  w.setMaxLineLength(s.maxLength);
  w.setExpandTabs(s.tabWidth > 0);
  w.setTabWidth(s.tabWidth);
  return w;
}

// All pieces of one raw line, as the input reader takes them.
std::vector<std::string> pieces(LineWrapper& w, const std::string& line) {
  std::vector<std::string> out;
  w.setLine(line);
  do {
    out.push_back(w.nextLine());
  } while (w.hasMoreLines() && out.size() < 1000);
  return out;
}

TEST(LineWrapper, ExpandsTabsToTabStops) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"a\tb", "a   b"},        {"\tx", "    x"},         {"\t\tx", "        x"},
      {"abcd\te", "abcd    e"}, {"ab\t\tc", "ab      c"}, {"no tabs", "no tabs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    LineWrapper w = makeWrapper({false, false, 80, 4});
    EXPECT_TRUE(w.isActive());
    EXPECT_EQ(pieces(w, c.input), std::vector<std::string>{c.expected});
  }
}

TEST(LineWrapper, SplitsLongLines) {
  struct Case {
    Settings settings;
    const char* input;
    std::vector<std::string> expected;
    std::vector<int> wrappedPieces;
  };
  const Case cases[] = {
      // Breaks after the last break character at or before the maximum.
      {{true, true, 10, 0}, "aaaa bbbb cccc", {"aaaa bbbb ", "cccc"}, {1}},
      // A line of exactly the maximum length stays whole.
      {{true, true, 10, 0}, "aaaa bbbbb", {"aaaa bbbbb"}, {}},
      // A hard break takes width + 1 characters; the last piece still counts as split.
      {{true, true, 5, 0}, "abcdefghijkl", {"abcdef", "ghijkl"}, {1, 2}},
      // Continuations line up behind the first non-blank after "=".
      // The split may fall on the comma right at the maximum.
      {{true, true, 12, 0},
       "x = foo(aaaa, bbbb, cccc)",
       {"x = foo(aaaa,", "    bbbb, ", "    cccc)"},
       {1, 2}},
      // Without smart indentation continuations take the line's own leading blanks.
      // (the closing parenthesis is a break character, so the rest goes whole into piece 2).
      {{true, false, 12, 0}, "  x = foo(aaaa, bbbb)", {"  x = foo(", "  aaaa, bbbb)"}, {1, 2}},
      // A line of blanks only gives one empty piece.
      {{true, true, 4, 0}, "          ", {""}, {}},
      // Blanks at the split point are dropped.
      {{true, true, 6, 0}, "abc      def", {"abc    ", "def"}, {1}},
      // An anchor whose text starts beyond the maximum falls back to the line's indentation.
      {{true, true, 6, 0}, "abcdefgh=ij klm", {"abcdefg", "h=ij ", "klm"}, {1, 2}},
      // Tabs are expanded before the line is measured.
      // (blanks before a split stay; the engine right-trims each piece).
      {{true, false, 8, 4}, "\ta\tb\tc", {"    a   ", "    b   ", "    c"}, {1, 2}},
      // Regression, hard cut inside a UTF-8 sequence: pdflatex stopped at the lead byte left at
      // the end of a piece. The piece ends before the sequence instead...
      {{true, true, 5, 0}, "abcde\xc3\xa4ghij", {"abcde", "\xc3\xa4ghij"}, {1, 2}},
      // ... or takes it whole when nothing else would be left of the piece.
      {{true, true, 1, 0}, "\xe2\x82\xac\xe2\x82\xac", {"\xe2\x82\xac", "\xe2\x82\xac"}, {1, 2}},
      // Bytes that form no sequence (Latin-1 text) are cut where they were.
      {{true, true, 5, 0}, "abcde\xe4\xf6xyz", {"abcde\xe4", "\xf6xyz"}, {1}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << "row " << i << ": " << c.input);
    LineWrapper w = makeWrapper(c.settings);
    EXPECT_EQ(pieces(w, c.input), c.expected);
    for (int n = 1; n <= static_cast<int>(c.expected.size()); ++n) {
      bool expected =
          std::find(c.wrappedPieces.begin(), c.wrappedPieces.end(), n) != c.wrappedPieces.end();
      EXPECT_EQ(w.wasWrapped(n), expected) << "piece " << n;
    }
  }
}

TEST(LineWrapper, PiecesAreCountedAcrossLinesUntilReset) {
  LineWrapper w = makeWrapper({true, true, 5, 0});
  pieces(w, "ab");            // piece 1
  pieces(w, "abcdefghijkl");  // pieces 2 and 3
  EXPECT_FALSE(w.wasWrapped(1));
  EXPECT_TRUE(w.wasWrapped(2));
  EXPECT_TRUE(w.wasWrapped(3));
  w.resetCounter();
  EXPECT_FALSE(w.wasWrapped(2));
  pieces(w, "abcdefghijkl");
  EXPECT_TRUE(w.wasWrapped(1));
}

TEST(LineWrapper, WithoutWrappingLinesPassUnchanged) {
  LineWrapper w = makeWrapper({false, true, 3, 0});
  EXPECT_FALSE(w.isActive());
  EXPECT_EQ(pieces(w, "a long line\tstays"), std::vector<std::string>{"a long line\tstays"});
  EXPECT_FALSE(w.wasWrapped(1));
  EXPECT_FALSE(w.wasWrapped(0));
}

// A maximum of 0 or less must not stop the wrapper from advancing.
TEST(LineWrapper, NonPositiveMaximumStillAdvances) {
  for (int maxLength : {0, -3}) {
    SCOPED_TRACE(maxLength);
    LineWrapper w = makeWrapper({true, true, maxLength, 0});
    std::vector<std::string> got = pieces(w, "ab cd(ef");
    ASSERT_LT(got.size(), 1000u);
    std::string joined;
    for (const std::string& p : got) joined += p;
    EXPECT_NE(joined.find("ab"), std::string::npos);
    EXPECT_EQ(joined.back(), 'f');
  }
}

// Regression: with smart indentation, an anchor followed only by blanks, or by blanks reaching
// beyond the maximum, made the pieces start behind the anchor and dropped the text before it.
TEST(LineWrapper, AnchorWithoutTextBehindItKeepsTheLine) {
  struct Case {
    const char* name;
    int maxLength;
    std::string line;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"trailing blanks after an equals sign",
       10,
       "int t[] =" + std::string(20, ' '),
       {"int t[] =  "}},
      {"text behind the anchor beyond the maximum",
       10,
       "x =" + std::string(20, ' ') + "y",
       {"x =        ", "y"}},
      {"an anchor alone, maximum 0", 0, "(", {"("}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineWrapper w = makeWrapper({true, true, c.maxLength, 0});
    EXPECT_EQ(pieces(w, c.line), c.expected);
  }
}

}  // namespace
}  // namespace chromasyn
