#pragma once

#include <string>
#include <vector>

namespace chromasyn::test {

// A row of a language table: a substring of the input and the short name of the run every
// non-blank byte of it must be in. A row may name its context: in "x = «int» y" only "int" is
// checked, at the first place where the whole text (without the two markers) occurs.
struct Case {
  const char* input;
  const char* expected;
};

// A language's sample under tests/samples and the rows it must satisfy.
struct LanguageSample {
  const char* language;
  const char* sample;  // file name under tests/samples
  std::vector<Case> cases;
};

// An input a sample cannot hold because it runs to the end (an unterminated comment or string),
// with one row about it.
struct Snippet {
  const char* language;
  const char* input;
  Case focus;
};

// Adds tables to the ones LanguageSamplesTest checks. Each file of tests/unit/languages calls it
// from a namespace-scope initializer; returns true so that the call can initialize a constant.
bool registerLanguageTables(std::vector<LanguageSample> samples, std::vector<Snippet> snippets);
const std::vector<LanguageSample>& registeredSamples();
const std::vector<Snippet>& registeredSnippets();

// The text a conversion under `language` (a name in data/langDefs) wrote and, byte for byte, the
// short name of the run it stands in.
struct Spans {
  std::string text;
  std::vector<std::string> kinds;
};
Spans convertToSpans(const std::string& language, const std::string& input);

// Empty when every non-blank byte of `row.input`'s first occurrence in `spans` has the expected
// kind; otherwise what is wrong ("not in the input", or the kinds found as "kind:bytes" runs).
std::string checkRow(const Spans& spans, const Case& row);

// Lines as the engine reads them: right-trimmed, ending in one line feed.
std::string trimmedLines(const std::string& text);

}  // namespace chromasyn::test
