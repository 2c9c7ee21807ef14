// Cost of the per-line pattern pass: the default identifier and number rules run through a line,
// with one reused matcher as the engine keeps it.
#include <benchmark/benchmark.h>

#include <string>

#include "language/LanguageRules.h"
#include "language/Regex.h"

namespace {

using chromasyn::LanguageRules;
using chromasyn::Regex;

std::string codeLine(std::size_t bytes) {
  const std::string piece = "  for (int i = 0; i < count; ++i) total += values[i] * 0x1F + 2.5e+3;";
  std::string line;
  while (line.size() < bytes) line += piece;
  line.resize(bytes);
  return line;
}

void scanLine(benchmark::State& state) {
  const std::string line = codeLine(static_cast<std::size_t>(state.range(0)));
  auto identifier = Regex::compile(LanguageRules::kDefaultIdentifierPattern);
  auto number = Regex::compile(LanguageRules::kDefaultNumberPattern);
  Regex::Matcher matcher;
  for (auto _ : state) {
    long matches = 0;
    identifier->forEachMatch(line, matcher, [&](const Regex::Matcher&) { ++matches; });
    number->forEachMatch(line, matcher, [&](const Regex::Matcher&) { ++matches; });
    benchmark::DoNotOptimize(matches);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(scanLine)->Arg(80)->Arg(1 << 20);

// A pattern that backtracks catastrophically: the price of hitting the limit once.
void catastrophicLine(benchmark::State& state) {
  const std::string line = std::string(100000, 'a') + "b";
  auto regex = Regex::compile("(a+)+$");
  Regex::Matcher matcher;
  for (auto _ : state) benchmark::DoNotOptimize(regex->search(line, 0, matcher));
}
BENCHMARK(catastrophicLine)->Unit(benchmark::kMillisecond);

}  // namespace
