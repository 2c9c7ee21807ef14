// The page header of a converted tree's documents: right behind the body's start tag in the three
// HTML formats, nowhere in the others or in fragments, and without it every document is what it
// always was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FormatText.h"
#include "engine/CodeGenerator.h"

namespace chromasyn {
namespace {

const char kInput[] = "int x; // note\n";
const char kHeader[] = "<p><a href=\"index.html\">top</a> / x.c</p>\n";

std::string convert(OutputFormat format, const std::string& header, bool fragment = false) {
  std::unique_ptr<CodeGenerator> g = createGenerator(format);
  g->setIncludeStyle(true);
  g->setFragment(fragment);
  g->setPageHeader(header);
  g->loadTheme(test::generatorFixture("mini.style"));
  g->loadLanguage(test::generatorFixture("mini.lang"));
  return g->generateString(kInput);
}

TEST(PageHeader, FollowsTheBodyStartTagInTheHtmlFormats) {
  const struct {
    OutputFormat format;
    const char* before;  // what the header follows
    const char* after;   // what follows the header
  } cases[] = {
      {Html, "<body class=\"hl\">\n", "<pre class=\"hl\">"},
      {XHtml, "<body class=\"hl\">", "<pre class=\"hl\">"},
      {Html32, "\">\n", "<pre><font face=\"Courier New\">"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(formatName(c.format));
    const std::string plain = convert(c.format, "");
    const std::string headed = convert(c.format, kHeader);
    const std::string::size_type at = plain.find(std::string(c.before) + c.after);
    ASSERT_NE(at, std::string::npos) << plain;
    std::string expected = plain;
    expected.insert(at + std::string(c.before).size(), kHeader);
    EXPECT_EQ(headed, expected);
  }
}

TEST(PageHeader, OtherFormatsAndFragmentsLeaveItOut) {
  for (OutputFormat format : {Html, XHtml, Tex, Latex, Rtf, Xml, Ansi, Xterm256, Html32}) {
    SCOPED_TRACE(formatName(format));
    if (format != Html && format != XHtml && format != Html32) {
      EXPECT_EQ(convert(format, kHeader), convert(format, ""));
    }
    EXPECT_EQ(convert(format, kHeader, true), convert(format, "", true));
  }
}

}  // namespace
}  // namespace chromasyn
