// One 1 MiB file of ordinary lines through every output format, so that a format whose escaping
// or markup is slow shows against the others. RTF runs twice: byte table and UTF-8 escapes.
#include <benchmark/benchmark.h>

#include <cstdio>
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

void writeFile(const char* name, const char* text) {
  FILE* f = std::fopen(name, "wb");
  std::fputs(text, f);
  std::fclose(f);
}

std::unique_ptr<chromasyn::CodeGenerator> generator(int format) {
  static const bool written = [] {
    writeFile("format-bench.lang", kLanguage);
    writeFile("format-bench.style", kTheme);
    return true;
  }();
  (void)written;
  auto g = chromasyn::createGenerator(format);
  g->loadTheme("format-bench.style");
  g->loadLanguage("format-bench.lang");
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
