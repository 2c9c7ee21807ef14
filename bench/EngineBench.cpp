// Whole conversions through the HTML generator: a file of ordinary lines and one long line (the
// case where colourers that match per token or copy per line turn quadratic).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/CodeGenerator.h"

namespace {

using chromasyn::CodeGenerator;

// A small C-like definition and theme.
const char kLanguage[] =
    "$stringdelimiters=\" '\n$escchar=regex(\\\\.)\n$sl_comment=//\n$ml_comment=/* */\n"
    "$directive=#\n$symbols=( ) { } [ ] ; = + - * / < > & , .\n"
    "$keywords(kwa)=for int return if else while\n$keywords(kwb)=void char\n"
    "$continuationsymbol=\\\n";
const char kTheme[] = "$fontsize=10\n$string=#ff0000\n$comment=#808080 italic\n";

std::unique_ptr<CodeGenerator> generator() {
  // Written once per run into the system's temporary folder.
  static const std::string folder = [] {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    std::ofstream(dir / "chromasyn-engine-bench.lang", std::ios::binary) << kLanguage;
    std::ofstream(dir / "chromasyn-engine-bench.style", std::ios::binary) << kTheme;
    return dir.string() + "/";
  }();
  auto g = chromasyn::createGenerator(chromasyn::Html);
  g->loadTheme(folder + "chromasyn-engine-bench.style");
  g->loadLanguage(folder + "chromasyn-engine-bench.lang");
  return g;
}

std::string text(std::size_t bytes, bool oneLine) {
  const std::string piece =
      "  for (int i = 0; i < count; ++i) total += v[i] * 0x1F + \"s\\n\"; /* c */ // x";
  std::string s;
  while (s.size() < bytes) s += oneLine ? piece + " " : piece + "\n";
  return s;
}

void convertLines(benchmark::State& state) {
  auto g = generator();
  const std::string input = text(static_cast<std::size_t>(state.range(0)), false);
  for (auto _ : state) benchmark::DoNotOptimize(g->generateString(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(convertLines)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void convertOneLine(benchmark::State& state) {
  auto g = generator();
  const std::string input = text(static_cast<std::size_t>(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(g->generateString(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(convertOneLine)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
