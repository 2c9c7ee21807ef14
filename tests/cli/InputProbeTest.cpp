#include "InputProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestSupport.h"

namespace chromasyn::cli {
namespace {

TEST(InputProbe, Utf8Validity) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ascii text, long enough for the eight-byte path\n", true},
      {"caf\xC3\xA9", true},
      {"\xEF\xBB\xBFtext after a byte-order mark", true},
      {"\xE2\x82\xAC and \xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},              // U+10FFFF
      {"caf\xE9", false},                      // Latin-1 e acute
      {"\xC0\xAF", false},                     // overlong "/"
      {"\xE0\x80\xAF", false},                 // overlong
      {"\xED\xA0\x80", false},                 // surrogate
      {"\xF4\x90\x80\x80", false},             // above U+10FFFF
      {"abcdefgh\xC3", false},                 // truncated at the end
      {"\xE2\x82", false},                     // truncated
      {"\xC3\x28", false},                     // bad continuation
      {"\x80", false},                         // lone continuation byte
      {"abcdefgh\xE2\x82\xACijklmnop", true},  // multibyte between ASCII blocks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid);
    EXPECT_EQ(detectEncoding(c.bytes), c.valid ? "UTF-8" : "ISO-8859-1");
  }
}

// The file probe reads in blocks of 1 MB: sequences and the first line may straddle a block end.
TEST(InputProbe, FileProbeAgreesWithTheWholeText) {
  const std::string block(1 << 20, 'a');
  const std::string lastByteOfBlock(block.size() - 1, 'a');
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"ASCII lines", "#!/bin/sh\r\necho hi\n"},
      {"two-byte sequence across a block end", lastByteOfBlock + "\xC3\xA9 tail"},
      {"four-byte sequence across a block end", lastByteOfBlock + "\xF0\x9F\x98\x80"},
      {"bad continuation after a block end", lastByteOfBlock + "\xC3\x28"},
      {"Latin-1 byte in the second block", block + "caf\xE9"},
      {"sequence truncated at the end", block + "\xE2\x82"},
      {"first line longer than a block", block + block + "\r\nsecond"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileFacts facts;
    std::string reason;
    ASSERT_TRUE(probeFile(dir.write("input", c.bytes), facts, reason));
    EXPECT_EQ(facts.utf8, isValidUtf8(c.bytes));
    EXPECT_EQ(facts.encoding(), detectEncoding(c.bytes));
    EXPECT_EQ(facts.head, c.bytes.substr(0, kInputHeadBytes));
    EXPECT_EQ(facts.complete, c.bytes.size() <= kInputHeadBytes);
    EXPECT_EQ(facts.bytes, c.bytes.size());
    const auto feeds = std::count(c.bytes.begin(), c.bytes.end(), '\n');
    EXPECT_EQ(facts.lines, feeds + (!c.bytes.empty() && c.bytes.back() != '\n' ? 1 : 0));
  }
  FileFacts facts;
  std::string reason;
  EXPECT_FALSE(probeFile(dir.file("missing"), facts, reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace chromasyn::cli
