#include "generators/ControlBytes.h"
#include "generators/TerminalSequences.h"
#include "generators/TerminalTextEscaper.h"

#include <gtest/gtest.h>

#include <string>

namespace chromasyn::detail {
namespace {

TEST(ControlBytes, XmlForbiddenSetIsTheC0RangeLessTabLineFeedAndCarriageReturn) {
  std::string forbidden;
  for (int c = 0; c < 256; ++c) {
    if (isXmlForbiddenControl(static_cast<unsigned char>(c))) forbidden += std::to_string(c) + " ";
  }
  EXPECT_EQ(forbidden,
            "1 2 3 4 5 6 7 8 11 12 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 ");
}

TEST(ControlBytes, ControlPictureReferences) {
  struct Case {
    unsigned char input;
    const char* expected;
  };
  const Case cases[] = {
      {1, "&#x2401;"}, {11, "&#x240B;"}, {12, "&#x240C;"}, {27, "&#x241B;"}, {31, "&#x241F;"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.input));
    EXPECT_EQ(controlPictureReference(c.input), c.expected);
  }
}

TEST(ControlBytes, TexSetAddsDeleteToTheXmlSet) {
  EXPECT_TRUE(isTexControl(12));
  EXPECT_TRUE(isTexControl(127));
  EXPECT_FALSE(isTexControl('\t'));
  EXPECT_FALSE(isTexControl('\r'));
  EXPECT_FALSE(isTexControl(128));
}

// Terminal text: what a byte or character turns into, held bytes included.
TEST(TerminalTextEscaper, ControlsAndDirectionalControlsAreShownEverythingElsePasses) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"\x1b", "^["},
      {"\x01", "^A"},
      {"\r", "^M"},
      {"\f", "^L"},
      {"\x1f", "^_"},
      {"\x7f", "^?"},
      {"\t", "\t"},
      {"a^", "a^"},
      // C1 controls: raw bytes (CSI, OSC to an 8-bit terminal) and UTF-8 sequences alike.
      {"\x9b", "<U+009B>"},
      {"\x9d", "<U+009D>"},
      {"\x80\x9f", "<U+0080><U+009F>"},
      {"\xc2\x9b", "<U+009B>"},
      {"\xc2\x85", "<U+0085>"},
      // Embeddings, overrides and isolates; marks and other punctuation pass.
      {"\xe2\x80\xaa", "<U+202A>"},
      {"\xe2\x80\xae", "<U+202E>"},
      {"\xe2\x81\xa6", "<U+2066>"},
      {"\xe2\x81\xa9", "<U+2069>"},
      {"\xe2\x80\x8f", "\xe2\x80\x8f"},
      {"\xe2\x80\x94", "\xe2\x80\x94"},
      {"\xe2\x81\xaa", "\xe2\x81\xaa"},
      // Letters pass, valid UTF-8 or Latin-1; a sequence cut short passes as its bytes, and a
      // C1 byte among them is still shown.
      {"\xc3\xa4\xe4\xf0\x9f\x98\x80", "\xc3\xa4\xe4\xf0\x9f\x98\x80"},
      {"\xe2\x80x", "\xe2<U+0080>x"},
      {"\xc2", "\xc2"},
      {"\xa0\xff", "\xa0\xff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    TerminalTextEscaper escaper;
    std::string text;
    for (const char* p = c.input; *p != '\0'; ++p)
      text += escaper.escape(static_cast<unsigned char>(*p));
    text += escaper.flush();
    EXPECT_EQ(text, c.expected);
  }
}

TEST(TerminalSequences, SgrSequenceJoinsTheCodesThatAreGiven) {
  EXPECT_EQ(sgrSequence("00", "31"), "\x1b[00;31m");
  EXPECT_EQ(sgrSequence("38", "5", "208"), "\x1b[38;5;208m");
  EXPECT_EQ(sgrSequence("00"), "\x1b[00m");
  EXPECT_EQ(sgrReset(), "\x1b[m");
}

}  // namespace
}  // namespace chromasyn::detail
