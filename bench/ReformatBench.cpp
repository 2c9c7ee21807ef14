// Re-indentation: the formatter alone over ordinary code, a whole HTML conversion with and
// without a scheme, and the inputs whose cost would grow with the square of their size.
#if defined(CHROMASYN_WITH_ASTYLE)

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/CodeGenerator.h"
#include "reformat/IndentationScheme.h"
#include "reformat/Reformatter.h"

namespace {

using chromasyn::CodeGenerator;
using chromasyn::IndentationScheme;
using chromasyn::Reformatter;

const char kLanguage[] =
    "$stringdelimiters=\" '\n$escchar=regex(\\\\.)\n$sl_comment=//\n$ml_comment=/* */\n"
    "$directive=#\n$symbols=( ) { } [ ] ; = + - * / < > & , .\n"
    "$keywords(kwa)=for int return if else while\n$keywords(kwb)=void char\n"
    "$continuationsymbol=\\\n$reformatting=true\n";
const char kTheme[] = "$fontsize=10\n$string=#ff0000\n$comment=#808080 italic\n";
const char kScheme[] = "$brackets=break\n$indent-spaces=4\n";

std::unique_ptr<CodeGenerator> generator(bool withScheme) {
  // Written once per run into the system's temporary folder, not the caller's.
  static const std::string folder = [] {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    std::ofstream(dir / "chromasyn-reformat-bench.lang", std::ios::binary) << kLanguage;
    std::ofstream(dir / "chromasyn-reformat-bench.style", std::ios::binary) << kTheme;
    std::ofstream(dir / "chromasyn-reformat-bench.indent", std::ios::binary) << kScheme;
    return dir.string() + "/";
  }();
  auto g = chromasyn::createGenerator(chromasyn::Html);
  g->loadTheme(folder + "chromasyn-reformat-bench.style");
  g->loadLanguage(folder + "chromasyn-reformat-bench.lang");
  if (withScheme) g->initIndentationScheme(folder + "chromasyn-reformat-bench.indent");
  return g;
}

// Badly indented functions, about `bytes` long.
std::string code(std::size_t bytes) {
  const std::string function =
      "int f(int n){\nint total=0;\n  for (int i = 0; i < n; ++i) {\nif (i % 3 == 0) { total += i; "
      "}\n"
      "        else {\ntotal -= helper(i,\n  n);\n}\n }\n  return total; /* done */\n}\n";
  std::string s;
  while (s.size() < bytes) s += function;
  return s;
}

void runFormatter(benchmark::State& state, const std::string& input) {
  IndentationScheme scheme;
  scheme.bracketMode = 2;
  scheme.indentSpaces = 4;
  std::unique_ptr<Reformatter> formatter = Reformatter::create(scheme);
  for (auto _ : state) {
    std::istringstream in(input);
    Reformatter::Session session = formatter->start(in);
    std::size_t out = 0;
    while (formatter->hasMoreLines()) out += formatter->nextLine().size() + 1;
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void formatCode(benchmark::State& state) {
  runFormatter(state, code(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(formatCode)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void convertCode(benchmark::State& state) {
  auto g = generator(state.range(1) != 0);
  const std::string input = code(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(g->generateString(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(convertCode)
    ->ArgNames({"bytes", "scheme"})
    ->Args({1 << 20, 0})
    ->Args({1 << 20, 1})
    ->Unit(benchmark::kMillisecond);

// One 1 MB line of commas: without the line limit this took minutes.
void formatLongLine(benchmark::State& state) {
  std::string input;
  while (input.size() < (1u << 20)) input += "x=1,";
  runFormatter(state, input + ";\n");
}
BENCHMARK(formatLongLine)->Unit(benchmark::kMillisecond);

// Every line opens one more parenthesis: without the indentation limit the output grew with the
// square of the input.
void formatDeepNesting(benchmark::State& state) {
  std::string input;
  while (input.size() < (1u << 20)) input += "f(a,\n";
  runFormatter(state, input);
}
BENCHMARK(formatDeepNesting)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // CHROMASYN_WITH_ASTYLE
