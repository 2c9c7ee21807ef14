#pragma once

#include <string>

#include "engine/CodeGenerator.h"

namespace chromasyn::test {

// How a DumpGenerator writes whitespace between tokens: as it is, or masked ("_" per space, "["
// and "]" around a run of two or more) with the open run's markup closed around the mask or not.
enum class WhitespaceDump { Kept, MaskedOutsideRuns, MaskedInsideRuns };

// A format of the tests only: every coloured run is written as its short name and the run in
// braces ("kwa{int} x sym{=}num{10}sym{;}"), plain text bare, line numbers as "line{n }", line
// ends as "\n", no header and footer, bytes unescaped. It shows what the state machine decided,
// independent of any real format's markup.
class DumpGenerator : public CodeGenerator {
 public:
  // `format` only decides the format-dependent defaults (font face and size).
  explicit DumpGenerator(OutputFormat format = Html,
                         WhitespaceDump whitespace = WhitespaceDump::Kept);

 protected:
  std::string escapeChar(unsigned char c) override { return std::string(1, static_cast<char>(c)); }
  std::string headerText() override { return ""; }
  std::string footerText() override { return ""; }
  void writeBody() override { processRootState(); }
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int) override { return "}"; }
};

// Converts `input` with a DumpGenerator that has the test theme and the language at `langPath`.
// `configure`, when given, applies further settings before the conversion.
template <typename Configure>
std::string dump(const std::string& langPath, const std::string& input, Configure&& configure,
                 WhitespaceDump whitespace = WhitespaceDump::Kept) {
  DumpGenerator generator(Html, whitespace);
  generator.loadTheme(CHROMASYN_SOURCE_DIR "/tests/fixtures/engine/tiny.style");
  generator.loadLanguage(langPath);
  configure(generator);
  return generator.generateString(input);
}

inline std::string dump(const std::string& langPath, const std::string& input) {
  return dump(langPath, input, [](DumpGenerator&) {});
}

}  // namespace chromasyn::test
