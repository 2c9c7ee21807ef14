/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, including malformed input,
 * and the bounded length count for fixed-size name buffers. Malformed input is expected to yield
 * U+FFFD while the valid characters around it survive.
 */
#include "plugin/WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace chromasyn::plugin {
namespace {

// Copies code units one by one without validating them, so unpaired surrogates reach the
// conversion under test.
WideString wide(std::u16string_view text) { return WideString(text.begin(), text.end()); }

TEST(WideText, Utf16ToUtf8) {
  struct Case {
    std::u16string_view input;
    const char* expected;
  };
  const Case cases[] = {
      {u"", ""},
      {u"C:\\src\\main.cpp", "C:\\src\\main.cpp"},
      {u"C:\\Projekte\\Gr\u00fc\u00dfe\\a.c",
       "C:\\Projekte\\Gr\xc3\xbc\xc3\x9f"
       "e\\a.c"},
      {u"\u20ac", "\xe2\x82\xac"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},
      // Unpaired surrogates cannot be encoded; each becomes U+FFFD.
      {u"a\xd800"
       "b",
       "a\xef\xbf\xbd"
       "b"},
      {u"\xdc00", "\xef\xbf\xbd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(toUtf8(wide(c.input)), c.expected);
  }
}

TEST(WideText, Utf8ToUtf16) {
  struct Case {
    const char* input;
    std::u16string_view expected;
  };
  // The number of replacements depends on the kind of error: the truncated E2 82 and the encoded
  // surrogate ED A0 80 give one U+FFFD each, but the overlong C0 AF gives one per byte.
  const Case cases[] = {
      {"", u""},
      {"Chromasyn ERROR", u"Chromasyn ERROR"},
      {"Gr\xc3\xbc\xc3\x9f"
       "e",
       u"Gr\u00fc\u00dfe"},
      {"\xf0\x9f\x98\x80", u"\U0001F600"},
      {"\xff"
       "a",
       u"\ufffd"
       "a"},  // invalid lead byte
      {"\xe2\x82"
       "a",
       u"\ufffd"
       "a"},                          // truncated sequence keeps the next character
      {"\xc0\xaf", u"\ufffd\ufffd"},  // overlong form
      {"\xed\xa0\x80", u"\ufffd"},    // encoded surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(fromUtf8(c.input), wide(c.expected));
  }
}

TEST(WideText, LengthStopsAtCapacityWithoutNul) {
  // There is no terminator here, so the count must stop at the capacity.
  const WideChar full[3] = {u'a', u'b', u'c'};
  EXPECT_EQ(wideLength(full, 3), 3u);
  const WideChar shortText[3] = {u'a', 0, u'c'};
  EXPECT_EQ(wideLength(shortText, 3), 1u);
}

}  // namespace
}  // namespace chromasyn::plugin
