// The generator object: factory, settings, getters and language loading.
#include "engine/CodeGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DumpGenerator.h"
#include "TestSupport.h"

namespace chromasyn {
namespace {

using test::DumpGenerator;
using test::sourceDir;
using test::TempDir;

TEST(CodeGenerator, FactoryKnowsOnlyTheFormatNumbers) {
  std::unique_ptr<CodeGenerator> html = createGenerator(Html);
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(html->outputFormat(), Html);
  for (int format : {-1, kOutputFormatCount, 100}) {
    SCOPED_TRACE(format);
    EXPECT_EQ(createGenerator(format), nullptr);
  }
}

TEST(CodeGenerator, Defaults) {
  DumpGenerator g;
  EXPECT_EQ(g.title(), "Source file");
  EXPECT_EQ(g.encoding(), "none");
  EXPECT_FALSE(g.encodingDefined());
  EXPECT_EQ(g.lineNumberWidth(), 5);
  EXPECT_FALSE(g.lineNumbersEnabled());
  EXPECT_FALSE(g.isFragment());
  EXPECT_FALSE(g.includesStyle());
  EXPECT_FALSE(g.themeLoaded());
  EXPECT_FALSE(g.lineWrapper().isActive());
  EXPECT_FALSE(g.initIndentationScheme(sourceDir() + "/no/such/scheme"));
}

TEST(CodeGenerator, Settings) {
  DumpGenerator g;
  g.setTitle("main.cpp");
  g.setTitle("");
  EXPECT_EQ(g.title(), "main.cpp");
  for (const char* none : {"none", "NONE", "NoNe"}) {
    g.setEncoding(none);
    EXPECT_FALSE(g.encodingDefined()) << none;
  }
  g.setEncoding("UTF-8");
  EXPECT_TRUE(g.encodingDefined());
  g.setPrintLineNumbers(true, 10);
  EXPECT_TRUE(g.lineNumbersEnabled());
}

TEST(CodeGenerator, Preformatting) {
  struct Case {
    WrapMode mode;
    int lineLength;
    int tabWidth;
    bool active, wraps, smart, tabs;
    int width;
  };
  const Case cases[] = {
      {None, 80, 0, false, false, true, false, 0},  // nothing changes
      {None, 80, 4, true, false, false, true, 4},
      {Simple, 60, 0, true, true, false, false, 0},
      {Smart, 60, 8, true, true, true, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.tabWidth);
    DumpGenerator g;
    g.setPreformatting(c.mode, c.lineLength, c.tabWidth);
    const LineWrapper& w = g.lineWrapper();
    EXPECT_EQ(w.isActive(), c.active);
    EXPECT_EQ(w.wrapsLines(), c.wraps);
    EXPECT_EQ(w.usesSmartIndent(), c.smart);
    EXPECT_EQ(w.expandsTabs(), c.tabs);
    EXPECT_EQ(w.tabWidth(), c.width);
    EXPECT_EQ(w.maxLineLength(), c.active ? c.lineLength : 80);
  }
}

TEST(CodeGenerator, FontDefaultsDependOnTheFormat) {
  struct Case {
    OutputFormat format;
    const char* face;
    const char* size;
    const char* faceSetting;  // one the format takes: a font command for TeX and LaTeX
    const char* sizeSetting;  // a size command for LaTeX
  };
  const Case cases[] = {{Html, "Courier New", "10", "Mono", "12"},
                        {Latex, "ttfamily", "", "sffamily", "small"},
                        {Tex, "tt", "", "rm", "12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    DumpGenerator g(c.format);
    g.loadTheme(sourceDir() + "/tests/fixtures/engine/tiny.style");
    EXPECT_EQ(g.fontFace(), c.face);
    EXPECT_EQ(g.fontSize(), c.size);
    g.setFontFace(c.faceSetting);
    g.setFontSize(c.sizeSetting);
    EXPECT_EQ(g.fontFace(), c.faceSetting);
    EXPECT_EQ(g.fontSize(), c.sizeSetting);
  }
}

// Settings that would reach markup as they are count only when they fit their place; any other
// is taken as not given. Regressions: a font or font size closed the style element and opened a
// script, added \input to LaTeX or broke the RTF font table; an encoding went raw into the XML
// declaration; a class name added an event attribute to every span.
TEST(CodeGenerator, SettingsThatWouldAddMarkupAreTakenAsNotGiven) {
  struct Case {
    OutputFormat format;
    const char* face;
    const char* size;
    const char* encoding;
  };
  const Case cases[] = {
      {Html, "x';}</style><script>alert(1)</script>", "10pt;}</style><script>", "x\"><script>"},
      {XHtml, "a\"b", "1e9",
       "UTF-8\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><?x"},
      {Latex, "ttfamily\\input{/etc/passwd}", "write", "utf-8 x"},
      {Tex, "input", "", "-x"},
      {Rtf, "Courier;}}{\\rtf1", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    DumpGenerator plain(c.format);
    DumpGenerator g(c.format);
    g.setFontFace(c.face);
    g.setFontSize(c.size);
    g.setEncoding(c.encoding);
    EXPECT_EQ(g.fontFace(), plain.fontFace());
    EXPECT_EQ(g.fontSize(), plain.fontSize());
    EXPECT_FALSE(g.encodingDefined());
  }
}

TEST(CodeGenerator, LoadingLanguagesBuildsOneMarkupEntryPerClass) {
  TempDir dir;
  const std::string three =
      dir.write("three.lang", "$keywords(a)=x\n$keywords(b)=y\n$kw_list(c)=\n");
  const std::string one = dir.write("one.lang", "$keywords(z)=w\n");
  DumpGenerator g;
  g.loadTheme(sourceDir() + "/tests/fixtures/engine/tiny.style");
  EXPECT_EQ(g.loadLanguage(three), LoadResult::Loaded);
  EXPECT_EQ(g.openTags().size(), 13u);
  EXPECT_EQ(g.closeTags().size(), 13u);
  EXPECT_EQ(g.openTags()[12], "c{");
  EXPECT_EQ(g.loadLanguage(three), LoadResult::Unchanged);
  EXPECT_EQ(g.openTags().size(), 13u);
  EXPECT_EQ(g.loadLanguage(one), LoadResult::Loaded);
  EXPECT_EQ(g.openTags().size(), 11u);
  EXPECT_EQ(g.openTags()[10], "z{");
  EXPECT_EQ(g.loadLanguage(dir.file("missing.lang")), LoadResult::Failed);
  EXPECT_EQ(g.openTags().size(), 11u);
  // The failed load forgot the loaded path, so the same file is read again.
  EXPECT_EQ(g.loadLanguage(one), LoadResult::Loaded);
}

}  // namespace
}  // namespace chromasyn
