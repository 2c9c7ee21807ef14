// The measured goal of terminal output: every colour that the default output for a terminal
// gives text (each token kind, keyword class and line number, in the ANSI, 256-colour and 24-bit
// formats) reads at a WCAG contrast of 4.5:1 or more on the background it was chosen for, over
// every bundled sample, on a black and on a white terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TerminalColours.h"
#include "TestSupport.h"
#include "Tool.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;
using test::ColouredText;
using test::Rgb;

struct Terminal {
  const char* name;
  const char* colorFgBg;  // how the terminal tells its background
  Rgb foreground;
  Rgb background;
};

std::string hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red & 0xFF, c.green & 0xFF, c.blue & 0xFF);
  return text;
}

TEST(TerminalContrast, EveryColourOfEverySampleReadsOnItsBackground) {
  const Terminal terminals[] = {{"dark", "15;0", test::kWhite, test::kBlack},
                                {"light", "0;15", test::kBlack, test::kWhite}};
  std::vector<std::string> samples;
  for (const auto& entry : fs::directory_iterator(test::sourceDir() + "/tests/samples")) {
    samples.push_back(entry.path().string());
  }
  std::sort(samples.begin(), samples.end());
  ASSERT_GT(samples.size(), 100u);
  const test::TempDir none;
  const DataFolderPlaces places{"", test::sourceDir() + "/data/", none.file("user"),
                                none.file("config")};
  for (const Terminal& terminal : terminals) {
    TerminalFacts facts;
    facts.outputIsTerminal = true;
    facts.colorFgBg = terminal.colorFgBg;
    for (const char* format : {"ansi", "xterm256", "truecolor"}) {
      // The worst contrast of each colour pair, with the first place it was seen.
      std::map<std::string, std::pair<double, std::string>> failures;
      std::size_t runs = 0;
      for (const std::string& sample : samples) {
        std::ostringstream out, err;
        ASSERT_EQ(runTool({"-O", format, "-l", sample}, places, out, err, facts), 0) << err.str();
        for (const ColouredText& run :
             test::colouredRuns(out.str(), terminal.foreground, terminal.background)) {
          if (run.text.find_first_not_of(" \t\n") == std::string::npos) continue;
          ++runs;
          const double ratio = test::contrastRatio(run.foreground, run.background);
          if (ratio >= 4.5) continue;
          const std::string pair =
              hex(run.foreground) + " on " + hex(run.background) + " (" + run.sequence + ")";
          auto [it, fresh] = failures.emplace(pair, std::make_pair(ratio, ""));
          if (fresh) it->second.second = fs::path(sample).filename().string() + ": " + run.text;
        }
      }
      SCOPED_TRACE(std::string(terminal.name) + " terminal, " + format);
      EXPECT_GT(runs, 10000u);
      for (const auto& [pair, found] : failures) {
        ADD_FAILURE() << pair << " reads at " << found.first << ":1, first in " << found.second;
      }
    }
  }
}

}  // namespace
}  // namespace chromasyn::cli
