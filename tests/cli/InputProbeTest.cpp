#include "InputProbe.h"

#include <gtest/gtest.h>

#include <string>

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
    // The same answer when the text comes in blocks cut anywhere, down to single bytes.
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      std::string carried;
      const std::string_view text(c.bytes);
      bool valid = continuesUtf8(text.substr(0, cut), carried);
      for (std::size_t i = cut; valid && i < text.size(); ++i) {
        valid = continuesUtf8(text.substr(i, 1), carried);
      }
      EXPECT_EQ(valid && carried.empty(), c.valid) << "cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace chromasyn::cli
