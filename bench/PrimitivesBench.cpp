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
#include "engine/LineSource.h"
#include "engine/OutputBuffer.h"
#include "engine/PatternMatches.h"
#include "engine/Tokenizer.h"
#include "generators/AnsiGenerator.h"
#include "generators/Html32Generator.h"
#include "generators/HtmlGenerator.h"
#include "generators/LatexGenerator.h"
#include "generators/RtfGenerator.h"
#include "generators/TexGenerator.h"
#include "generators/XHtmlGenerator.h"
#include "generators/XmlGenerator.h"
#include "generators/Xterm256Generator.h"
#include "language/LanguageRules.h"

namespace {

using chromasyn::CodeGenerator;

const std::string kData = std::string(CHROMASYN_SOURCE_DIR) + "/data/";

// A format's escapeChar and startEscaping, which formats keep protected, made callable.
class Escaping {
 public:
  virtual ~Escaping() = default;
  virtual bool start() = 0;
  virtual std::string escape(unsigned char c) = 0;
  virtual const CodeGenerator& generator() const = 0;
};

template <typename Format>
class EscapingOf final : public Escaping, public Format {
 public:
  EscapingOf() {
    Format::loadTheme(kData + "themes/notepad_pp.style");
    Format::loadLanguage(kData + "langDefs/cpp.lang");
  }
  bool start() override { return Format::startEscaping(); }
  std::string escape(unsigned char c) override { return Format::escapeChar(c); }
  const CodeGenerator& generator() const override { return *this; }
};

// Indexed by OutputFormat.
std::unique_ptr<Escaping> escaping(int format) {
  switch (format) {
    case chromasyn::Html:
      return std::make_unique<EscapingOf<chromasyn::HtmlGenerator>>();
    case chromasyn::XHtml:
      return std::make_unique<EscapingOf<chromasyn::XHtmlGenerator>>();
    case chromasyn::Tex:
      return std::make_unique<EscapingOf<chromasyn::TexGenerator>>();
    case chromasyn::Latex:
      return std::make_unique<EscapingOf<chromasyn::LatexGenerator>>();
    case chromasyn::Rtf:
      return std::make_unique<EscapingOf<chromasyn::RtfGenerator>>();
    case chromasyn::Xml:
      return std::make_unique<EscapingOf<chromasyn::XmlGenerator>>();
    case chromasyn::Ansi:
      return std::make_unique<EscapingOf<chromasyn::AnsiGenerator>>();
    case chromasyn::Xterm256:
      return std::make_unique<EscapingOf<chromasyn::Xterm256Generator>>();
    default:
      return std::make_unique<EscapingOf<chromasyn::Html32Generator>>();
  }
}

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
  rules.load(kData + "langDefs/cpp.lang");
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
  std::istringstream input(line + "\n");
  chromasyn::detail::LineSource lines;
  chromasyn::detail::Tokenizer tokenizer(lines);
  tokenizer.language().load(kData + "langDefs/cpp.lang");
  lines.start(input);
  tokenizer.start();
  tokenizer.readToken();  // the end of the empty line before the first: reads and matches `line`
  for (auto _ : state) {
    tokenizer.setColumn(0);
    while (tokenizer.column() < static_cast<int>(line.size())) {
      benchmark::DoNotOptimize(tokenizer.readToken());
      tokenizer.clearToken();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(readToken)->DenseRange(0, 2);

// Every byte value through the format's escapeChar once per iteration.
void escapeChar(benchmark::State& state) {
  const int format = static_cast<int>(state.range(0));
  state.SetLabel(chromasyn::formatName(format));
  std::unique_ptr<Escaping> escaping = ::escaping(format);
  escaping->start();
  for (auto _ : state) {
    for (int c = 0; c < 256; ++c) {
      benchmark::DoNotOptimize(escaping->escape(static_cast<unsigned char>(c)));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 256);
}
BENCHMARK(escapeChar)->DenseRange(0, 8);

// A symbol, a string and a number run, each with the blank after it, as the state machine writes
// them: opening markup, the escaped text, the blank held back, closing markup (which flushes
// the blank).
void outputPrimitives(benchmark::State& state) {
  const int format = static_cast<int>(state.range(0));
  state.SetLabel(chromasyn::formatName(format));
  std::unique_ptr<Escaping> escaping = ::escaping(format);
  const CodeGenerator& generator = escaping->generator();
  // An output stream without a buffer: every write fails at once and costs nothing.
  std::ostream sink(nullptr);
  chromasyn::detail::OutputBuffer out;
  out.start(&sink);
  const bool byTable = escaping->start();
  if (byTable) out.useEscapeTable([&](unsigned char c) { return escaping->escape(c); });
  auto writeRun = [&](int kind, const std::string& text) {
    out.write(generator.openTags()[static_cast<std::size_t>(kind)]);
    out.flushPending();
    if (byTable) {
      out.writeEscaped(text);
    } else {
      for (char c : text) out.write(escaping->escape(static_cast<unsigned char>(c)));
    }
    out.hold(" ");
    out.write(generator.closeTags()[static_cast<std::size_t>(kind)]);
    out.flushPending();
  };
  const std::string symbol = "<<=";
  const std::string text = "\"a <b> & c\"";
  const std::string number = "0x1F";
  for (auto _ : state) {
    writeRun(chromasyn::Symbol, symbol);
    writeRun(chromasyn::String, text);
    writeRun(chromasyn::Number, number);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 3);
}
BENCHMARK(outputPrimitives)->DenseRange(0, 8);

}  // namespace
