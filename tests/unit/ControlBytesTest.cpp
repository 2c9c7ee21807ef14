#include "generators/ControlBytes.h"
#include "generators/TerminalSequences.h"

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

TEST(ControlBytes, TerminalEscapeWritesCaretFormForEveryControlByteButTab) {
  struct Case {
    unsigned char input;
    const char* expected;
  };
  const Case cases[] = {{27, "^["},  {1, "^A"},    {13, "^M"}, {12, "^L"}, {31, "^_"},
                        {127, "^?"}, {'\t', "\t"}, {'a', "a"}, {' ', " "}, {'^', "^"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.input));
    EXPECT_EQ(terminalEscapeChar(c.input), c.expected);
  }
  // Bytes above 127 (UTF-8 sequences, Latin-1 letters) pass unchanged.
  EXPECT_EQ(terminalEscapeChar(0x9b), "\x9b");
  EXPECT_EQ(terminalEscapeChar(0xe4), "\xe4");
}

TEST(TerminalSequences, SgrSequenceJoinsTheCodesThatAreGiven) {
  EXPECT_EQ(sgrSequence("00", "31"), "\x1b[00;31m");
  EXPECT_EQ(sgrSequence("38", "5", "208"), "\x1b[38;5;208m");
  EXPECT_EQ(sgrSequence("00"), "\x1b[00m");
  EXPECT_EQ(sgrReset(), "\x1b[m");
}

}  // namespace
}  // namespace chromasyn::detail
