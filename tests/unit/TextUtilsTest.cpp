/*
 * Checks small text helpers on their edge cases: changing case, trimming, cutting out parentheses,
 * reading numbers and splitting words. These tests run a table of inputs through one helper, and
 * the traced input names the row that failed. The last test asks for the program's own folder and
 * looks there on disk.
 */
#include "config/TextUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace chromasyn {
namespace {

// Capitalize lowers the whole text and raises only its first character, not each word. A leading
// digit uses up that place, so "1abc" keeps its small "a".
TEST(TextUtils, ChangeCase) {
  struct Row {
    const char* input;
    KeywordCase targetCase;
    const char* expected;
  };
  const Row rows[] = {
      {"MiXeD 1_x", Lower, "mixed 1_x"},
      {"MiXeD 1_x", Upper, "MIXED 1_X"},
      {"hELLO wORLD", Capitalize, "Hello world"},
      {"", Capitalize, ""},
      {"1abc", Capitalize, "1abc"},
      {"MiXeD", Unchanged, "MiXeD"},
      {"\xc4\xe4\xff@[`{", Lower, "\xc4\xe4\xff@[`{"},  // only A-Z change
      {"\xc4\xe4\xff@[`{", Upper, "\xc4\xe4\xff@[`{"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.input);
    EXPECT_EQ(changeCase(r.input, r.targetCase), r.expected);
  }
  EXPECT_EQ(changeCase("AbC", static_cast<KeywordCase>(7)), "AbC");
}

TEST(TextUtils, TrimRight) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {" \ta \t\r", " \ta"},
      {" \t\r ", ""},
      {"", ""},
      {"a\nb\n", "a\nb\n"},  // only space, tab and CR are trimmed
      {"x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(trimRight(c.input), c.expected);
  }
}

// The content runs from the first "(" to the last ")", so "kw_group(a(b))" keeps its inner pair.
// With either one missing the result is empty, yet a ")" before the "(" gives the rest.
TEST(TextUtils, ParenthesisContent) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"keywords", ""},
      {"kw_group(a(b))", "a(b)"},
      {"x)y(z", "z"},
      {"ext(cpp)", "cpp"},
      {"keywords(kwa)#00001", "kwa"},
      {"()", ""},
      {"open(only", ""},
      {"close)only", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(parenthesisContent(c.input), c.expected);
  }
}

// Blanks and a sign may lead, then the longest run of digits counts and the rest is ignored:
// hexadecimal "1g" is 1. A number too large for an int fails instead of being clamped.
TEST(TextUtils, ParseNumber) {
  struct Row {
    const char* input;
    NumberBase base;
    bool ok;
    int expected;  // the value afterwards; 777 is the value before the call
  };
  const Row rows[] = {
      {"1g", Hexadecimal, true, 1},
      {"zz", Hexadecimal, false, 777},
      {"  42", Decimal, true, 42},
      {"ff", Hexadecimal, true, 255},
      {"FF80", Hexadecimal, true, 0xff80},
      {"0x1A", Hexadecimal, true, 26},
      {"0X1a", Hexadecimal, true, 26},
      {"0x", Hexadecimal, true, 0},
      {"-12abc", Decimal, true, -12},
      {"+7", Decimal, true, 7},
      {"12a", Decimal, true, 12},
      {"a12", Decimal, false, 777},
      {"", Decimal, false, 777},
      {"   ", Hexadecimal, false, 777},
      {"-", Decimal, false, 777},
      {"- 1", Decimal, false, 777},
      {"2147483647", Decimal, true, INT_MAX},
      {"-2147483648", Decimal, true, INT_MIN},
      {"2147483648", Decimal, false, 777},
      {"99999999999999999999999", Decimal, false, 777},
      {"100000000", Hexadecimal, false, 777},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.input);
    // Set anew for each row, so that a failed parse is seen to leave the caller's value alone.
    int value = 777;
    EXPECT_EQ(parseNumber(r.input, r.base, value), r.ok);
    EXPECT_EQ(value, r.expected);
  }
}

TEST(TextUtils, SplitWords) {
  struct Case {
    const char* input;
    const char* expected;  // words joined by "|"
  };
  const Case cases[] = {
      {"", ""},
      {"  \t ", ""},
      {"c cc\tcpp  h ", "c|cc|cpp|h"},
      {" /* */ (* *)", "/*|*/|(*|*)"},
      {"a\r\nb\vc\fd", "a|b|c|d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string joined;
    // An empty word between two others would show up as "||".
    for (const std::string& w : splitWords(c.input)) joined += (joined.empty() ? "" : "|") + w;
    EXPECT_EQ(joined, c.expected);
  }
}

TEST(TextUtils, ApplicationDirectoryIsTheFolderOfTheRunningProgram) {
  const std::string folder = applicationDirectory();
  // Stops the test here, since back() on an empty string is undefined. The last check needs the
  // test program to be named TextUtilsTest.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "TextUtilsTest"));
}

}  // namespace
}  // namespace chromasyn
