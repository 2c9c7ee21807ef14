// Replays every input the fuzzers found (tests/fuzz/regressions/<target>/<fault>) through the
// fuzz targets' own code, so that a fault once fixed stays fixed in the ordinary test runs.
// A broken property aborts the test program with the property's name. A target without found
// inputs shows as skipped with "no inputs", not as passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "TestSupport.h"

namespace chromasyn {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* folder;
  void (*body)(const std::uint8_t*, std::size_t);
};

const Target kTargets[] = {
    {"dataFile", fuzz::dataFile},
    {"language", fuzz::language},
    {"theme", fuzz::theme},
    {"styleValue", fuzz::styleValue},
    {"lineWrapper", fuzz::lineWrapper},
    {"conversion", fuzz::conversion},
    {"markupValues", fuzz::markupValues},
    {"tool", fuzz::tool},
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.folder; }

class FuzzRegression : public ::testing::TestWithParam<Target> {};

fs::path regressionsFolder() { return fs::path(test::sourceDir()) / "tests/fuzz/regressions"; }

TEST_P(FuzzRegression, FoundInputsPass) {
  const fs::path folder = regressionsFolder() / GetParam().folder;
  std::vector<fs::path> inputs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) inputs.push_back(entry.path());
  if (inputs.empty()) GTEST_SKIP() << "no inputs in " << folder.string();
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    const std::string bytes = test::readFile(input.string());
    GetParam().body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

// A folder the replay does not know would never run: a misspelt or renamed target.
TEST(FuzzRegressionFolders, EachNamesATarget) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(regressionsFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    const bool known = std::any_of(std::begin(kTargets), std::end(kTargets),
                                   [&](const Target& target) { return name == target.folder; });
    EXPECT_TRUE(known) << entry.path().string() << " names no fuzz target";
  }
  EXPECT_FALSE(ec) << ec.message();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.folder);
                         });

}  // namespace
}  // namespace chromasyn
