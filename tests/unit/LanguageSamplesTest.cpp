// Each shipped language definition tokenizes its sample under tests/samples as intended. The
// tables live in tests/unit/languages, a file per family of languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "LanguageSamples.h"
#include "TestSupport.h"

namespace chromasyn::test {
namespace {

std::string sampleText(const LanguageSample& sample) {
  return readFile(sourceDir() + "/tests/samples/" + sample.sample);
}

TEST(LanguageSamples, EverySampleTokenizesAsIntended) {
  for (const auto& sample : registeredSamples()) {
    const std::string text = sampleText(sample);
    ASSERT_FALSE(text.empty()) << sample.sample;
    const Spans spans = convertToSpans(sample.language, text);
    for (std::size_t row = 0; row < sample.cases.size(); ++row) {
      const Case& c = sample.cases[row];
      SCOPED_TRACE(testing::Message() << sample.language << " row " << row << ": " << c.input);
      EXPECT_EQ(checkRow(spans, c), "");
    }
  }
}

TEST(LanguageSamples, UnterminatedAndNestedRuns) {
  for (const auto& snippet : registeredSnippets()) {
    SCOPED_TRACE(testing::Message() << snippet.language << ": " << snippet.input);
    EXPECT_EQ(checkRow(convertToSpans(snippet.language, snippet.input), snippet.focus), "");
  }
}

// No byte of a sample is lost, doubled or moved: the written text is the input as the engine
// reads it (lines right-trimmed).
TEST(LanguageSamples, VisibleTextEqualsTheSample) {
  for (const auto& sample : registeredSamples()) {
    SCOPED_TRACE(sample.sample);
    const std::string text = sampleText(sample);
    EXPECT_EQ(convertToSpans(sample.language, text).text, trimmedLines(text));
  }
}

// Every language definition of data/ has a sample with a table.
TEST(LanguageSamples, EveryLanguageHasASample) {
  std::set<std::string> tabled;
  for (const auto& sample : registeredSamples()) tabled.insert(sample.language);
  for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "/data/langDefs")) {
    if (entry.path().extension() == ".lang") {
      EXPECT_TRUE(tabled.count(entry.path().stem())) << entry.path();
    }
  }
}

}  // namespace
}  // namespace chromasyn::test
