/*
 * Turns a highlighted conversion back into plain text with one kind per byte, then checks table
 * rows against it. convertToSpans runs a private generator that brackets runs with control bytes
 * and parses the marked output; checkRow looks a row's text up in the result and compares kinds.
 * The tables sit in two function-local vectors, which registerLanguageTables appends to and the
 * two registered accessors expose read-only.
 */
#include "LanguageSamples.h"

#include "TestSupport.h"
#include "engine/CodeGenerator.h"

namespace chromasyn::test {

namespace {

// A function-local static is built on first use, so namespace-scope initializers in other
// translation units can register tables whatever order they run in.
std::vector<LanguageSample>& samples() {
  static std::vector<LanguageSample> all;
  return all;
}

std::vector<Snippet>& snippets() {
  static std::vector<Snippet> all;
  return all;
}

// Marks every run with control bytes that no sample contains: "\x01name\x02" opens a run,
// "\x03" closes it, so the kind of each input byte can be read back exactly.
class SpanGenerator : public CodeGenerator {
 public:
  SpanGenerator() : CodeGenerator(Html, FormatStrings()) {
    // Standard text carries no markers; convertToSpans relies on this by starting in "std" and
    // going back to it at each closing byte.
    setTokenMarkup(Standard, "", "");
    for (int kind = String; kind <= Symbol; ++kind) {
      setTokenMarkup(kind, std::string("\x01") + styleShortName(kind) + "\x02", "\x03");
    }
  }

 protected:
  // Bytes pass through unescaped, so once the markers are gone the text compares directly with a
  // row's input.
  std::string escapeChar(unsigned char c) override { return std::string(1, static_cast<char>(c)); }
  std::string headerText() override { return ""; }
  std::string footerText() override { return ""; }
  void writeBody() override { processRootState(); }
  std::string openTagFor(int keywordClassIndex) override {
    return "\x01" +
           languageRules().keywordClassNames()[static_cast<std::size_t>(keywordClassIndex)] +
           "\x02";
  }
  std::string closeTagFor(int) override { return "\x03"; }
};

}  // namespace

Spans convertToSpans(const std::string& language, const std::string& input) {
  SpanGenerator generator;
  generator.loadTheme(sourceDir() + "/data/themes/notepad_pp.style");
  generator.loadLanguage(sourceDir() + "/data/langDefs/" + language + ".lang");
  const std::string marked = generator.generateString(input);
  Spans spans;
  std::string kind = "std";
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (marked[i] == '\x01') {
      const std::size_t end = marked.find('\x02', i);
      kind = marked.substr(i + 1, end - i - 1);
      // Leaves i on the \x02 byte; the loop's increment then steps past it, so no part of the
      // marker reaches the text.
      i = end;
    } else if (marked[i] == '\x03') {
      kind = "std";
    } else {
      spans.text += marked[i];
      spans.kinds.push_back(kind);
    }
  }
  return spans;
}

std::string trimmedLines(const std::string& text) {
  std::string out, line;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      // A final line feed adds no extra line: "a \nb" gives "a\nb\n", "a\n" gives "a\n", and empty
      // input stays empty.
      if (i == text.size() && line.empty()) break;
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.pop_back();
      }
      out += line + "\n";
      line.clear();
    } else {
      line += text[i];
    }
  }
  return out;
}

bool registerLanguageTables(std::vector<LanguageSample> more, std::vector<Snippet> moreSnippets) {
  for (auto& sample : more) samples().push_back(std::move(sample));
  for (auto& snippet : moreSnippets) snippets().push_back(snippet);
  return true;
}

const std::vector<LanguageSample>& registeredSamples() { return samples(); }

const std::vector<Snippet>& registeredSnippets() { return snippets(); }

namespace {

struct Focus {
  std::string text;        // the text searched for
  std::size_t begin, end;  // the checked part of it
};

// Offsets refer to the text without markers. With two-byte UTF-8 markers, "x = «int» y" has a = 4
// and b = 9, giving "x = int y" and the half-open range 4 to 7.
Focus focusOf(const std::string& input) {
  const std::string open = "\u00ab", close = "\u00bb";
  const std::size_t a = input.find(open);
  if (a == std::string::npos) return {input, 0, input.size()};
  const std::size_t b = input.find(close, a);
  std::string text = input.substr(0, a) + input.substr(a + open.size(), b - a - open.size()) +
                     input.substr(b + close.size());
  return {text, a, b - open.size()};
}

}  // namespace

std::string checkRow(const Spans& spans, const Case& row) {
  const Focus focus = focusOf(row.input);
  const std::size_t found = spans.text.find(focus.text);
  if (found == std::string::npos) return "not in the input";
  const std::size_t at = found + focus.begin, length = focus.end - focus.begin;
  bool uniform = true;
  for (std::size_t i = at; i < at + length; ++i) {
    const char byte = spans.text[i];
    if (byte != ' ' && byte != '\t' && byte != '\n') {
      uniform = uniform && spans.kinds[i] == row.expected;
    }
  }
  if (uniform) return std::string();
  std::string out;
  std::string last;
  for (std::size_t i = at; i < at + length; ++i) {
    // A kind is written only where it changes, so bytes "ab" of kinds k1 and k2 give "k1:a k2:b".
    if (spans.kinds[i] != last) {
      out += (out.empty() ? "" : " ") + spans.kinds[i] + ":";
      last = spans.kinds[i];
    }
    out += spans.text[i];
  }
  return out;
}

}  // namespace chromasyn::test
