// A generator converts any number of documents, and the tool and the plug-in keep theirs: after a
// second theme or a second set of format options it must write exactly what a fresh generator
// given the same settings writes, style definitions and markup tables alike.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FormatText.h"
#include "TestSupport.h"
#include "engine/CodeGenerator.h"

namespace chromasyn {
namespace {

const char kInput[] =
    "#include <stdio.h>\n"
    "int main() { printf(\"a\\n\"); /* c */\n"
    "  return 42; } // done\n";

// Every colour and attribute unlike mini.style's, and no style for the class kwb, which
// mini.style has: a generator that kept anything of the first theme shows it.
const char kSecondTheme[] =
    "$fontsize=12\n$bgcolour=#102030\n$defaultcolour=#e0e0e0\n$string=#11aa11 italic\n"
    "$number=#aa1111\n$sl-comment=#3355ff\n$comment=#3355ff bold\n$escapechar=#884400\n"
    "$directive=#aa00aa underline\n$string-directive=#00aaaa\n$line=#999999 bold\n"
    "$symbol=#ffff00\n$mark-line=#400000\n$kw_group(kwa)=#ff8800 italic\n";

struct Settings {
  std::string theme;
  bool inlineCss = false;
  std::string className = "hl";
};

void apply(CodeGenerator& g, const Settings& s) {
  g.setFormatOptions(false, false, s.inlineCss, false, false, false, "a4", "l", s.className);
  g.loadTheme(s.theme);
  g.loadLanguage(test::generatorFixture("mini.lang"));
}

std::unique_ptr<CodeGenerator> generator(OutputFormat format) {
  std::unique_ptr<CodeGenerator> g = createGenerator(format);
  g->setIncludeStyle(true);
  g->setPrintLineNumbers(true);
  g->addMarkedLine(2, "");
  return g;
}

std::string fresh(OutputFormat format, const Settings& settings) {
  std::unique_ptr<CodeGenerator> g = generator(format);
  apply(*g, settings);
  return g->generateString(kInput);
}

std::string reused(OutputFormat format, const Settings& first, const Settings& second) {
  std::unique_ptr<CodeGenerator> g = generator(format);
  apply(*g, first);
  g->generateString(kInput);
  apply(*g, second);
  return g->generateString(kInput);
}

TEST(GeneratorReuse, SecondThemeOrClassNameWritesWhatAFreshGeneratorWrites) {
  test::TempDir dir;
  const std::string mini = test::generatorFixture("mini.style");
  const std::string other = dir.write("other.style", kSecondTheme);
  struct Case {
    const char* what;
    Settings first;
    Settings second;
  };
  const Case cases[] = {
      {"second theme", {mini}, {other}},
      {"second theme, inline CSS", {mini, true}, {other, true}},
      {"second class name", {mini, false, "hl"}, {mini, false, "code"}},
      {"inline CSS switched off", {mini, true}, {mini, false}},
  };
  for (int format = 0; format < kOutputFormatCount; ++format) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "format " << format << ": " << c.what);
      const auto f = static_cast<OutputFormat>(format);
      EXPECT_EQ(reused(f, c.first, c.second), fresh(f, c.second));
    }
  }
}

}  // namespace
}  // namespace chromasyn
