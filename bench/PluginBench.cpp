// The plug-in's whole conversion command against the core conversion it drives, on the same
// document and data: the difference is what the plug-in adds (the copy out of the view, the
// extension map, the path handling).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/CodeGenerator.h"
#include "plugin/ConversionCommand.h"
#include "plugin/PluginState.h"
#include "plugin/WideText.h"

namespace {

namespace plugin = chromasyn::plugin;

// Both benchmarks read this definition and kTheme from the files host() writes, so a time
// difference between them cannot come from different data.
const char kLanguage[] =
    "$stringdelimiters=\" '\n$sl_comment=//\n$ml_comment=/* */\n"
    "$symbols=( ) { } [ ] ; = + - * / < > & , .\n"
    "$keywords(kwa)=for int return if else while\n";
const char kTheme[] = "$fontsize=10\n$string=#ff0000\n$comment=#808080 italic\n";

// Answers the editor's messages from one in-memory document and confirms every save dialog.
class BenchHost : public plugin::Host {
 public:
  std::string folder;    // program folder, with the separator
  std::string document;  // bytes of the current view
  std::string path;      // full path of the document

  // Plays the editor's side of the message protocol: wParam carries a buffer size and lParam the
  // address of the caller's buffer, cast back to the type each message implies. A message without
  // a case falls through to 0.
  plugin::MessageResult sendMessage(plugin::WindowHandle, unsigned message,
                                    plugin::MessageWParam wParam,
                                    plugin::MessageLParam lParam) override {
    switch (message) {
      case plugin::kNppmGetCurrentScintilla:
        *reinterpret_cast<int*>(lParam) = 0;
        return 1;
      case plugin::kSciGetSelectionEmpty:
        // Reports an empty selection, so the text on offer is the whole document.
        return 1;
      case plugin::kSciGetLength:
        return static_cast<plugin::MessageResult>(document.size());
      case plugin::kSciGetText:
        // wParam counts the terminator: 5 copies 4 bytes and puts the zero at index 4. It must lie
        // between 1 and document.size() + 1, or the copy runs out of bounds.
        std::memcpy(reinterpret_cast<char*>(lParam), document.data(), wParam - 1);
        reinterpret_cast<char*>(lParam)[wParam - 1] = '\0';
        return static_cast<plugin::MessageResult>(wParam - 1);
      case plugin::kNppmGetFullCurrentPath:
      case plugin::kNppmGetFileName: {
        const plugin::WideString wide =
            plugin::fromUtf8(message == plugin::kNppmGetFileName ? std::string("bench.cpp") : path);
        // Demands room for a terminator too: the 9 characters of "bench.cpp" need wParam of at
        // least 10. The copy below writes the characters alone, so the terminator has to be in the
        // buffer beforehand.
        if (wide.size() >= wParam) return 0;
        wide.copy(reinterpret_cast<plugin::WideChar*>(lParam), wide.size());
        return 1;
      }
    }
    return 0;
  }
  int showMessageBox(plugin::WindowHandle, const std::string&, const std::string&,
                     unsigned) override {
    return 1;
  }
  // Confirms without touching the request, so whatever path it came with stands.
  bool showSaveDialog(plugin::SaveDialogRequest&) override { return true; }
  void shellExecute(plugin::WindowHandle, const std::string&, const std::string&,
                    const std::string&, const std::string&, int) override {}
  bool setClipboard(plugin::WindowHandle, const plugin::ClipboardContent&) override { return true; }
  std::string programFolder() override { return folder; }
  unsigned ansiCodePage() override { return 1252; }
  // The code page is ignored here and in decodeText. The benchmark text is plain ASCII, for which
  // UTF-8 and code page 1252 give identical bytes.
  std::string encodeText(const plugin::WideString& text, unsigned) override {
    return plugin::toUtf8(text);
  }
  plugin::WideString decodeText(const std::string& bytes, unsigned) override {
    return plugin::fromUtf8(bytes);
  }
};

// fputs stops at the first zero byte, so `bytes` must be zero-terminated text; binary mode keeps
// its line feeds as they are.
void writeFile(const std::string& path, const char* bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs(bytes, f);
  std::fclose(f);
}

// Data files under the names the plug-in composes (its backslashes are plain characters here).
BenchHost& host() {
  // Built on the first call and never deleted, so the files are written once and both benchmarks
  // share one host. Each has to set `document` itself before converting.
  static BenchHost* h = [] {
    auto* made = new BenchHost;
    const std::string dir =
        (std::filesystem::temp_directory_path() / "chromasyn-plugin-bench").string();
    std::filesystem::create_directories(dir);
    made->folder = dir + "/";
    writeFile(made->folder + "plugins\\NPPChromasyn\\filetypes.conf", "$ext(cpp)=cpp\n");
    writeFile(made->folder + "plugins\\NPPChromasyn\\themes\\notepad_pp.style", kTheme);
    writeFile(made->folder + "plugins\\NPPChromasyn\\langDefs\\cpp.lang", kLanguage);
    made->path = made->folder + "bench.cpp";
    return made;
  }();
  return *h;
}

// Appends whole lines until `bytes` is reached, so the result can overshoot: 4194304 bytes take
// 54472 lines of 77 bytes, 4194344 in all. Throughput is therefore computed from the real size.
std::string text(std::size_t bytes) {
  const std::string piece =
      "  for (int i = 0; i < count; ++i) total += v[i] * 0x1F + \"s\\n\"; /* c */ // x\n";
  std::string s;
  while (s.size() < bytes) s += piece;
  return s;
}

void pluginCommand(benchmark::State& state) {
  BenchHost& h = host();
  h.document = text(static_cast<std::size_t>(state.range(0)));
  // Created outside the timed loop and kept across iterations, whereas the command is constructed
  // anew in each one.
  plugin::PluginState pluginState(h);
  for (auto _ : state) {
    if (!plugin::ConversionCommand(pluginState).run(chromasyn::Html)) state.SkipWithError("failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * h.document.size()));
}
BENCHMARK(pluginCommand)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void coreConversion(benchmark::State& state) {
  BenchHost& h = host();
  h.document = text(static_cast<std::size_t>(state.range(0)));
  // Must match the names host() wrote character for character, backslashes included.
  const std::string data = h.folder + "plugins\\NPPChromasyn\\";
  for (auto _ : state) {
    // Generator creation and both loads are inside the loop, so each iteration pays for parsing
    // the data as well as for converting and writing the file.
    auto g = chromasyn::createGenerator(chromasyn::Html);
    g->loadTheme(data + "themes\\notepad_pp.style");
    g->setIncludeStyle(true);
    g->setTitle("bench.cpp");
    g->setPreformatting(chromasyn::None, 80, 4);
    // Corresponds to the 1252 that BenchHost reports as its ANSI code page.
    g->setEncoding("windows-1252");
    g->loadLanguage(data + "langDefs\\cpp.lang");
    if (g->generateFileFromString(h.document, h.path + ".html") != chromasyn::Ok) {
      state.SkipWithError("failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * h.document.size()));
}
BENCHMARK(coreConversion)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
