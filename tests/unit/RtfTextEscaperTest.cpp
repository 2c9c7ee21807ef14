#include "generators/RtfTextEscaper.h"

#include <gtest/gtest.h>

#include <string>

namespace chromasyn::detail {
namespace {

std::string escapeAll(RtfTextEscaper& escaper, const std::string& text) {
  std::string out;
  for (char c : text) out += escaper.escape(static_cast<unsigned char>(c));
  return out + escaper.flush();
}

struct Case {
  const char* input;
  const char* expected;
};

TEST(RtfTextEscaper, ByteTable) {
  const Case cases[] = {
      {"x = 10;", "x = {1}{0};"},
      {"{a\\b}", "\\{a\\\\b\\}"},
      {"\xe4", "\\'e4"},  // a-diaeresis in Latin-1
      {"\xdf\xc0\xfc", "\\'df\\'c0\\'fc"},
      {"\xe7\xcb", "\xe7\xcb"},  // c-cedilla and E-diaeresis are not in the table
      {"\t'\"@", "\t'\"@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    RtfTextEscaper escaper;
    escaper.reset(false);
    EXPECT_EQ(escapeAll(escaper, c.input), c.expected);
  }
}

TEST(RtfTextEscaper, ByteTableCoversExactlyTheTwentyThreeLatin1Letters) {
  int escaped = 0;
  for (int c = 128; c < 256; ++c) {
    if (RtfTextEscaper::byteEscape(static_cast<unsigned char>(c)).size() > 1) ++escaped;
  }
  EXPECT_EQ(escaped, 23);
}

TEST(RtfTextEscaper, Utf8ModeWritesUnicodeEscapes) {
  const Case cases[] = {
      {"\xc3\xa4", "\\u228 "},  // U+00E4
      {"a\xc3\xa4"
       "1",
       "a\\u228 {1}"},                              // ASCII around it keeps the byte table
      {"\xe2\x82\xac", "\\u8364 "},                 // U+20AC euro sign
      {"\xef\xbf\xbd", "\\u-3 "},                   // U+FFFD, above 32767: signed
      {"\xf0\x9f\x98\x80", "\\u-10179 \\u-8704 "},  // U+1F600: surrogate pair
      {"\xe4", "\\'e4"},                            // a lone Latin-1 byte falls back
      {"\xc3"
       "a",
       "\xc3"
       "a"},                                     // cut short by ASCII
      {"\xc3\xc3\xa4", "\xc3\\u228 "},           // a new lead restarts the sequence
      {"\xe2\x82", "\xe2\x82"},                  // truncated at the end
      {"\xc0\xaf", "\\'c0\xaf"},                 // overlong form of "/"
      {"\xed\xa0\x80", "\xed\xa0\x80"},          // encoded surrogate
      {"\xf4\x90\x80\x80", "\xf4\x90\x80\x80"},  // above U+10FFFF
      {"\x80", "\x80"},                          // stray continuation byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    RtfTextEscaper escaper;
    escaper.reset(true);
    EXPECT_EQ(escapeAll(escaper, c.input), c.expected);
  }
}

TEST(RtfTextEscaper, HeldBytesWaitUntilTheSequenceIsComplete) {
  RtfTextEscaper escaper;
  escaper.reset(true);
  EXPECT_EQ(escaper.escape(0xe2), "");
  EXPECT_EQ(escaper.escape(0x82), "");
  EXPECT_EQ(escaper.escape(0xac), "\\u8364 ");
  EXPECT_EQ(escaper.flush(), "");
  escaper.escape(0xc3);
  escaper.reset(false);  // a new document drops what an old one left
  EXPECT_EQ(escaper.flush(), "");
}

}  // namespace
}  // namespace chromasyn::detail
