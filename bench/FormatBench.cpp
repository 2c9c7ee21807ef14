// One 1 MiB file of ordinary lines through every output format, so that a format whose escaping
// or markup is slow shows against the others. RTF runs twice: byte table and UTF-8 escapes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/CodeGenerator.h"

namespace {

const char kLanguage[] =
    "$stringdelimiters=\" '\n$escchar=regex(\\\\.)\n$sl_comment=//\n$ml_comment=/* */\n"
    "$directive=#\n$symbols=( ) { } [ ] ; = + - * / < > & , .\n"
    "$keywords(kwa)=for int return if else while\n$keywords(kwb)=void char\n";
const char kTheme[] =
    "$fontsize=10\n$string=#ff0000\n$comment=#808080 italic\n$kw_group(kwa)=#000080 bold\n";

std::unique_ptr<chromasyn::CodeGenerator> generator(int format) {
  // Written once per run into the system's temporary folder, not the caller's.
  static const std::string folder = [] {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    std::ofstream(dir / "chromasyn-format-bench.lang", std::ios::binary) << kLanguage;
    std::ofstream(dir / "chromasyn-format-bench.style", std::ios::binary) << kTheme;
    return dir.string() + "/";
  }();
  auto g = chromasyn::createGenerator(format);
  g->loadTheme(folder + "chromasyn-format-bench.style");
  g->loadLanguage(folder + "chromasyn-format-bench.lang");
  return g;
}

std::string text(std::size_t bytes) {
  const std::string piece =
      "  for (int i = 0; i < count; ++i) total += v[i] * 0x1F + \"s\\n\"; /* c\xc3\xa4 */ // x_y\n";
  std::string s;
  while (s.size() < bytes) s += piece;
  return s;
}

void convertFormat(benchmark::State& state) {
  const int format = static_cast<int>(state.range(0));
  auto g = generator(format);
  if (state.range(1) != 0) g->setEncoding("utf-8");
  const std::string input = text(1 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(g->generateString(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(convertFormat)
    ->ArgNames({"format", "utf8"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0}})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
