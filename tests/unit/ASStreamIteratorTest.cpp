#if defined(CHROMASYN_WITH_ASTYLE)

#include "reformat/ASStreamIterator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace chromasyn {
namespace {

// Every line the iterator yields until it reports no more, joined by "|".
std::string drain(ASStreamIterator& it) {
  std::string joined;
  for (int guard = 0; it.hasMoreLines() && guard < 100; ++guard) {
    if (guard > 0) joined += '|';
    joined += it.nextLine();
  }
  return joined;
}

struct Case {
  const char* input;
  const char* expected;  // lines joined by "|"
};

TEST(ASStreamIterator, SplitsAtEveryKindOfLineEnd) {
  const Case cases[] = {
      {"a\r\nb", "a|b"},          // CR LF
      {"a\n", "a|"},              // a final line end gives one more, empty, line
      {"a\rb\r", "a|b|"},         // lone CRs
      {"", ""},                   // one empty line
      {"a\n\rb", "a|b"},          // LF CR is one line end
      {"a\r\n\r\nb", "a||b"},     // two CR LF pairs, one empty line
      {"a\n\nb", "a||b"},         // two lone LFs
      {"a\r\rb", "a||b"},         // CR CR is two line ends
      {"a\n\r\nb", "a||b"},       // LF CR, then a lone LF
      {"  x \t\r\n", "  x \t|"},  // the line keeps its blanks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input \"" << c.input << "\"");
    std::istringstream in(c.input);
    ASStreamIterator it(in);
    EXPECT_EQ(drain(it), c.expected);
    EXPECT_FALSE(it.hasMoreLines());
  }
}

TEST(ASStreamIterator, EmptyInputIsOneEmptyLine) {
  std::istringstream in("");
  ASStreamIterator it(in);
  ASSERT_TRUE(it.hasMoreLines());
  EXPECT_EQ(it.nextLine(), "");
  EXPECT_FALSE(it.hasMoreLines());
  EXPECT_EQ(it.nextLine(), "") << "reading past the end keeps giving empty lines";
}

TEST(ASStreamIterator, KeepsEveryByte) {
  const std::string input("a\0b\xff\n\x01", 6);
  std::istringstream in(input);
  ASStreamIterator it(in);
  EXPECT_EQ(it.nextLine(), std::string("a\0b\xff", 4));
  EXPECT_EQ(it.nextLine(), "\x01");
  EXPECT_FALSE(it.hasMoreLines());
}

// Peeking reads ahead without losing lines: after a reset, nextLine() returns the peeked lines
// again, in order, and hasMoreLines() answers for the peek while one runs.
TEST(ASStreamIterator, PeekThenResetLosesNoLine) {
  std::istringstream in("one\r\ntwo\nthree\rfour");
  ASStreamIterator it(in);
  EXPECT_EQ(it.nextLine(), "one");
  EXPECT_EQ(it.getPeekStart(), 0);

  EXPECT_EQ(it.peekNextLine(), "two");
  EXPECT_EQ(it.getPeekStart(), 5) << "the peek starts behind \"one\" CR LF";
  EXPECT_EQ(it.peekNextLine(), "three");
  EXPECT_EQ(it.peekNextLine(), "four");
  EXPECT_FALSE(it.hasMoreLines()) << "the peek has reached the end of input";
  EXPECT_EQ(it.tellg(), 19);
  it.peekReset();

  EXPECT_EQ(it.getPeekStart(), 0);
  EXPECT_EQ(it.tellg(), 5);
  EXPECT_TRUE(it.hasMoreLines());
  EXPECT_EQ(it.peekNextLine(), "two") << "a new peek starts again behind the last line returned";
  it.peekReset();
  EXPECT_EQ(drain(it), "two|three|four");
  EXPECT_EQ(it.tellg(), 19);
}

TEST(ASStreamIterator, NextLineDuringAPeekReturnsTheNextUnreturnedLine) {
  std::istringstream in("a\nb\nc");
  ASStreamIterator it(in);
  EXPECT_EQ(it.peekNextLine(), "a");
  EXPECT_EQ(it.peekNextLine(), "b");
  EXPECT_EQ(it.nextLine(), "a");
  EXPECT_EQ(it.getPeekStart(), 0) << "nextLine ends the peek";
  EXPECT_EQ(it.peekNextLine(), "b");
  it.peekReset();
  EXPECT_EQ(drain(it), "b|c");
}

TEST(ASStreamIterator, PeekPastTheEndGivesEmptyLines) {
  std::istringstream in("x");
  ASStreamIterator it(in);
  EXPECT_EQ(it.peekNextLine(), "x");
  EXPECT_FALSE(it.hasMoreLines());
  EXPECT_EQ(it.peekNextLine(), "");
  it.peekReset();
  EXPECT_EQ(drain(it), "x");
}

// A stream buffer that cannot seek, like a pipe or standard input.
class PipeBuffer : public std::streambuf {
 public:
  explicit PipeBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 private:
  std::string text_;
};

TEST(ASStreamIterator, PeeksOnAStreamThatCannotSeek) {
  PipeBuffer pipe("if (x)\n{\n}\n");
  std::istream in(&pipe);
  ASStreamIterator it(in);
  EXPECT_EQ(it.getStreamLength(), -1);
  EXPECT_EQ(it.nextLine(), "if (x)");
  EXPECT_EQ(it.peekNextLine(), "{");
  EXPECT_EQ(it.peekNextLine(), "}");
  it.peekReset();
  EXPECT_EQ(drain(it), "{|}|");
}

TEST(ASStreamIterator, PositionsCountFromTheStreamsStart) {
  std::istringstream in("\xEF\xBB\xBFint x;\n");
  in.seekg(3);  // as after a skipped byte-order mark
  ASStreamIterator it(in);
  EXPECT_EQ(it.tellg(), 3);
  EXPECT_EQ(it.getStreamLength(), 10);
  EXPECT_EQ(it.nextLine(), "int x;") << "measuring the length leaves the read position alone";
  EXPECT_EQ(it.tellg(), 10);
}

// The rest of the input after the formatter's input has ended, one line each, joined by "|".
std::string drainRaw(ASStreamIterator& it) {
  std::string joined;
  for (int guard = 0; it.hasRawLines() && guard < 100; ++guard) {
    if (guard > 0) joined += '|';
    joined += it.takeRawLine();
  }
  return joined;
}

TEST(ASStreamIterator, TooLongALineEndsTheFormattersInput) {
  const std::string longLine(ASStreamIterator::kMaxFormattedLine + 1, 'x');
  const std::string fits(ASStreamIterator::kMaxFormattedLine, 'y');
  std::istringstream in("a\n" + fits + "\n" + longLine + "\r\nb\n");
  ASStreamIterator it(in);
  EXPECT_EQ(drain(it), "a|" + fits);
  EXPECT_EQ(it.peekNextLine(), "");
  EXPECT_EQ(drainRaw(it), longLine + "|b|");
  EXPECT_TRUE(it.finalLineIsEmpty());
}

TEST(ASStreamIterator, EndingTheFormattersInputKeepsWhatItPeekedAt) {
  std::istringstream in("a\nb\nc\nd");
  ASStreamIterator it(in);
  EXPECT_EQ(it.nextLine(), "a");
  EXPECT_EQ(it.peekNextLine(), "b");
  EXPECT_EQ(it.peekNextLine(), "c");
  it.peekReset();
  it.endFormatterInput();
  EXPECT_EQ(drain(it), "b|c");
  EXPECT_EQ(it.linesReturned(), 3u);
  EXPECT_EQ(drainRaw(it), "d");
  EXPECT_FALSE(it.finalLineIsEmpty());
}

TEST(ASStreamIterator, NoRawLinesWhileTheFormatterReadsEverything) {
  std::istringstream in("a\n");
  ASStreamIterator it(in);
  EXPECT_EQ(drain(it), "a|");
  EXPECT_FALSE(it.hasRawLines());
  EXPECT_EQ(it.takeRawLine(), "");
}

}  // namespace
}  // namespace chromasyn

#endif  // CHROMASYN_WITH_ASTYLE
