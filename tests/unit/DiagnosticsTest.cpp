// Diagnostics of loading a language definition: delivered to a handler with their file and line,
// collected for the caller to ask, and by default the same lines on standard error as ever.
#include "config/Diagnostic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/CodeGenerator.h"
#include "language/LanguageRules.h"

namespace chromasyn {
namespace {

// "file:line: message" per diagnostic, the file relative to `dir`.
std::string dump(const std::vector<Diagnostic>& diagnostics, const test::TempDir& dir) {
  std::string out;
  for (const Diagnostic& d : diagnostics) {
    const std::string file =
        d.file.rfind(dir.path(), 0) == 0 ? d.file.substr(dir.path().size() + 1) : d.file;
    out += file + ":" + std::to_string(d.line) + ": " + d.message + "\n";
  }
  return out;
}

class DiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("base.lang", "$description=base\n$symbols=regex([a-)\n");
    broken = dir.write("broken.lang",
                       "$keywords(kwa)=if\n"
                       "$sl_comment=regex(()\n"
                       "$keywords(kwb)=regex([\n"
                       "  )\n"  // a continuation: the key line counts
                       "$digit=regex(\\d{2,1})\n"
                       "$include=base.lang\n");
    good = dir.write("good.lang", "$keywords(kwa)=regex(\\b(if|else)\\b)\n");
  }

  const char* kExpected =
      "broken.lang:2: Regex failure ( ( )\n"
      "broken.lang:3: Regex compilation failure ([   )\n"
      "broken.lang:5: Regex failure ( \\d{2,1} )\n"
      "base.lang:2: Regex failure ( [a- )\n";

  test::TempDir dir;
  std::string broken;
  std::string good;
};

TEST_F(DiagnosticsTest, HandlerReceivesEachWithFileAndLineAndStandardErrorStaysQuiet) {
  LanguageRules rules;
  std::vector<Diagnostic> received;
  rules.setDiagnosticHandler([&](const Diagnostic& d) { received.push_back(d); });
  testing::internal::CaptureStderr();
  ASSERT_TRUE(rules.load(broken));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(dump(received, dir), kExpected);
  EXPECT_EQ(dump(rules.diagnostics(), dir), kExpected);
  for (const Diagnostic& d : received) EXPECT_FALSE(d.detail.empty()) << d.message;
  EXPECT_TRUE(rules.hasErrors());

  ASSERT_TRUE(rules.load(good));
  EXPECT_FALSE(rules.hasErrors());
  EXPECT_EQ(received.size(), 4u);
}

// Every format writes a class name into its markup as a name; one that could end it there is
// left out, with its keywords, and said so.
TEST_F(DiagnosticsTest, KeywordClassNamesThatCarryMarkupAreLeftOut) {
  LanguageRules rules;
  rules.setDiagnosticHandler([](const Diagnostic&) {});
  ASSERT_TRUE(rules.load(dir.write("names.lang",
                                   "$keywords(kwa)=if\n$keywords(x\" onclick)=while\n"
                                   "$keywords(kw}\\input{z})=for\n$keywords(kw-2_b)=do\n")));
  EXPECT_EQ(dump(rules.diagnostics(), dir),
            "names.lang:2: keyword class 'x\" onclick' left out\n"
            "names.lang:3: keyword class 'kw}\\input{z}' left out\n");
  EXPECT_EQ(rules.keywordClassNames(), (std::vector<std::string>{"kwa", "kw-2_b"}));
  EXPECT_EQ(rules.keywordClass("while"), 0);
  EXPECT_EQ(rules.keywordClass("do"), 2);
}

TEST_F(DiagnosticsTest, WithoutHandlerTheLinesGoToStandardErrorAndAreStillCollected) {
  LanguageRules rules;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(rules.load(broken));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "chromasyn: Regex failure ( ( )\n"
            "chromasyn: Regex compilation failure ([   )\n"
            "chromasyn: Regex failure ( \\d{2,1} )\n"
            "chromasyn: Regex failure ( [a- )\n");
  EXPECT_EQ(dump(rules.diagnostics(), dir), kExpected);
}

TEST_F(DiagnosticsTest, GeneratorHandsItsHandlerToTheDefinitionItLoads) {
  std::unique_ptr<CodeGenerator> generator = createGenerator(Html);
  std::vector<Diagnostic> received;
  generator->setDiagnosticHandler([&](const Diagnostic& d) { received.push_back(d); });
  generator->loadTheme(test::sourceDir() + "/tests/fixtures/engine/tiny.style");
  testing::internal::CaptureStderr();
  EXPECT_EQ(generator->loadLanguage(broken), LoadResult::Loaded);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(dump(received, dir), kExpected);
  EXPECT_TRUE(generator->languageRules().hasErrors());
  // The definition still converts, without the parts that did not compile.
  EXPECT_NE(generator->generateString("if x"), "");
}

}  // namespace
}  // namespace chromasyn
