// Every shipped language definition on long lines. sampleLine: its own sample with the line ends
// turned into blanks, repeated to 1 MB, converted to HTML. patternStress: each of its patterns
// searched through lines that defeat careless patterns (one character repeated, alternating
// pairs, a random mix), where a sample line would be swallowed by its first line comment. A
// pattern that is not linear in the line length shows as a time far above the others, or as a
// run that never ends, long before users feed such a line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <random>
#include <vector>
#include "engine/CodeGenerator.h"
#include "language/LanguageRules.h"
#include "language/Regex.h"

namespace {

namespace fs = std::filesystem;

const std::string kSourceDir = CHROMASYN_SOURCE_DIR;

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// `sample` with its line ends as blanks, repeated until it reaches `bytes`.
std::string oneLine(std::string sample, std::size_t bytes) {
  for (char& c : sample) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::string line;
  line.reserve(bytes + sample.size());
  while (line.size() < bytes) line += sample;
  return line;
}

void convertSampleLine(benchmark::State& state, const std::string& language,
                       const std::string& input) {
  auto generator = chromasyn::createGenerator(chromasyn::Html);
  generator->loadTheme(kSourceDir + "/data/themes/notepad_pp.style");
  generator->loadLanguage(kSourceDir + "/data/langDefs/" + language + ".lang");
  for (auto _ : state) benchmark::DoNotOptimize(generator->generateString(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// Lines of `bytes` bytes on which a pattern with a hidden quadratic cost shows it.
std::vector<std::string> stressLines(std::size_t bytes) {
  const std::string punctuation = "a1_ \"'`#%-/*\\$.:=@<>[]{}();!?+|&~,^";
  std::vector<std::string> lines;
  for (char c : punctuation) lines.emplace_back(bytes, c);
  for (const char* pair :
       {"a_", "1a", "a ", "a:", "\"a", "'a", "\\a", "x=", "A_", "a-", "$a", "%a", "\"\\", "'\\"}) {
    std::string line;
    while (line.size() < bytes) line += pair;
    lines.push_back(line);
  }
  std::mt19937 random(7);
  std::string mixed(bytes, ' ');
  for (char& c : mixed) c = punctuation[random() % punctuation.size()];
  lines.push_back(mixed);
  return lines;
}

void searchPatterns(benchmark::State& state, const std::string& language,
                    const std::vector<std::string>& lines) {
  chromasyn::LanguageRules rules;
  rules.load(kSourceDir + "/data/langDefs/" + language + ".lang", true);
  chromasyn::Regex::Matcher matcher;
  std::size_t matches = 0;
  for (auto _ : state) {
    for (const auto& rule : rules.regexRules()) {
      for (const auto& line : lines) {
        rule.pattern->forEachMatch(line, matcher,
                                   [&](const chromasyn::Regex::Matcher&) { ++matches; });
      }
    }
  }
  benchmark::DoNotOptimize(matches);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * rules.regexRules().size() *
                                               lines.size() * lines.front().size()));
}

// One benchmark per sample whose suffix filetypes.conf maps to a language with a definition.
bool registerSampleLines() {
  std::map<std::string, std::string> languageOf;  // suffix -> language, first listing wins
  std::istringstream map(readWhole(kSourceDir + "/data/filetypes.conf"));
  for (std::string line; std::getline(map, line);) {
    const auto open = line.find("$ext("), close = line.find(")=");
    if (open != 0 || close == std::string::npos) continue;
    std::istringstream suffixes(line.substr(close + 2));
    for (std::string suffix; suffixes >> suffix;)
      languageOf.emplace(suffix, line.substr(5, close - 5));
  }
  std::map<std::string, fs::path> samples;  // sorted by language for a stable report
  for (const auto& entry : fs::directory_iterator(kSourceDir + "/tests/samples")) {
    const std::string suffix = entry.path().extension().string().substr(1);
    const auto language = languageOf.find(suffix);
    if (language != languageOf.end()) samples.emplace(language->second, entry.path());
  }
  for (const auto& [language, path] : samples) {
    const std::string input = oneLine(readWhole(path), 1 << 20);
    benchmark::RegisterBenchmark(("sampleLine/" + language).c_str(),
                                 [language = language, input](benchmark::State& state) {
                                   convertSampleLine(state, language, input);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  const auto lines = std::make_shared<std::vector<std::string>>(stressLines(256 << 10));
  for (const auto& entry : samples) {
    const std::string language = entry.first;
    benchmark::RegisterBenchmark(
        ("patternStress/" + language).c_str(),
        [language, lines](benchmark::State& state) { searchPatterns(state, language, *lines); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}

const bool kRegistered = registerSampleLines();

}  // namespace
