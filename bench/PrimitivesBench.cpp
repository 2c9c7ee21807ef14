// The engine's hot paths one at a time, with the shipped C++ definition and theme: the pattern
// pass of one line, the tokenizer over a line whose patterns are already matched, and every
// format's escapeChar and token output primitives. A whole conversion is the sum of these per
// line and per token, so a regression shows here in the part that has it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/CodeGenerator.h"
#include "engine/PatternMatches.h"
#include "language/LanguageRules.h"

namespace chromasyn {

// Reaches the engine's internals for the benchmarks below (a friend of CodeGenerator).
class EngineProbe {
 public:
  explicit EngineProbe(int format) : generator_(createGenerator(format)) {
    const std::string data = std::string(CHROMASYN_SOURCE_DIR) + "/data/";
    generator_->loadTheme(data + "themes/notepad_pp.style");
    generator_->loadLanguage(data + "langDefs/cpp.lang");
    // The state a conversion starts from, writing into a stream that drops everything.
    generator_->resetConversionState();
    generator_->input_ = &noInput_;
    generator_->output_ = &sink_;
  }
  ~EngineProbe() {
    generator_->input_ = nullptr;
    generator_->output_ = nullptr;
  }

  // Makes `line` the current line and matches its patterns once.
  void setLine(const std::string& line) {
    generator_->line_ = line;
    generator_->matchPatterns();
  }
  // Reads every token of the current line again; the number of tokens.
  int tokenizeLine() {
    CodeGenerator& g = *generator_;
    g.linePos_ = 0;
    int tokens = 0;
    while (g.linePos_ < static_cast<int>(g.line_.size())) {
      benchmark::DoNotOptimize(g.readToken());
      g.token_ = {};
      ++tokens;
    }
    return tokens;
  }

  std::string escapeChar(unsigned char c) { return generator_->escapeChar(c); }

  // One coloured token as the state machine writes it: opening markup, the text, the blank
  // behind it held back, closing markup (which flushes the blank).
  void writeRun(int kind, const std::string& text) {
    CodeGenerator& g = *generator_;
    g.openTag(kind);
    // Token text is always a view into the current line.
    g.line_ = text;
    g.token_ = g.line_;
    g.writeToken(true, Unchanged);
    g.line_ = " ";
    g.token_ = g.line_;
    g.linePos_ = 1;
    g.writeWhitespace();
    g.closeTag(kind);
  }

 private:
  // An output stream without a buffer: every write fails at once and costs nothing.
  std::ostream sink_{nullptr};
  std::istringstream noInput_;
  std::unique_ptr<CodeGenerator> generator_;
};

}  // namespace chromasyn

namespace {

using chromasyn::EngineProbe;

std::vector<std::string> sampleLines() {
  std::ifstream in(std::string(CHROMASYN_SOURCE_DIR) + "/tests/samples/sample.cpp",
                   std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::size_t totalBytes(const std::vector<std::string>& lines) {
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size();
  return bytes;
}

// The pattern pass over every line of the C++ sample: reset, then every column asked once, as
// the tokenizer asks when no pattern claims a column.
void matchPatterns(benchmark::State& state) {
  chromasyn::LanguageRules rules;
  rules.load(std::string(CHROMASYN_SOURCE_DIR) + "/data/langDefs/cpp.lang");
  const std::vector<std::string> lines = sampleLines();
  chromasyn::PatternMatches matches;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      matches.reset(&rules.regexRules(), line.data(), line.size());
      for (int column = 1; column <= static_cast<int>(line.size()); ++column) {
        if (const chromasyn::RegexMatch* m = matches.at(column)) column += m->length - 1;
      }
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(lines)));
}
BENCHMARK(matchPatterns);

// readToken over a line whose patterns were matched before the timing: classification, keyword
// lookup and the delimiter table only. Lines of code, of comment text and of string literals.
void readToken(benchmark::State& state) {
  static const char* const kLines[] = {
      "  for (std::size_t i = 0; i < count; ++i) total += values[i] * 0x1F + 2.5e+3; // sum",
      "/* Returns the number of bytes written, or -1 when the stream has failed before. */",
      "  const char* names[] = {\"alpha\", \"beta\\n\", \"gamma\", \"delta\", 'x', '\\0'};",
  };
  const char* const kLabels[] = {"code", "comment", "strings"};
  const std::string line = kLines[state.range(0)];
  state.SetLabel(kLabels[state.range(0)]);
  EngineProbe probe(chromasyn::Html);
  probe.setLine(line);
  for (auto _ : state) benchmark::DoNotOptimize(probe.tokenizeLine());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(readToken)->DenseRange(0, 2);

const char* const kFormatNames[] = {"html", "xhtml", "rtf",      "latex", "tex",
                                    "xml",  "ansi",  "xterm256", "html32"};

// Every byte value through the format's escapeChar once per iteration.
void escapeChar(benchmark::State& state) {
  const int format = static_cast<int>(state.range(0));
  state.SetLabel(kFormatNames[format]);
  EngineProbe probe(format);
  for (auto _ : state) {
    for (int c = 0; c < 256; ++c) {
      benchmark::DoNotOptimize(probe.escapeChar(static_cast<unsigned char>(c)));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 256);
}
BENCHMARK(escapeChar)->DenseRange(0, 8);

// A symbol, a string and a number run, each with the blank after it.
void outputPrimitives(benchmark::State& state) {
  const int format = static_cast<int>(state.range(0));
  state.SetLabel(kFormatNames[format]);
  EngineProbe probe(format);
  const std::string symbol = "<<=";
  const std::string text = "\"a <b> & c\"";
  const std::string number = "0x1F";
  for (auto _ : state) {
    probe.writeRun(chromasyn::Symbol, symbol);
    probe.writeRun(chromasyn::String, text);
    probe.writeRun(chromasyn::Number, number);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 3);
}
BENCHMARK(outputPrimitives)->DenseRange(0, 8);

}  // namespace
