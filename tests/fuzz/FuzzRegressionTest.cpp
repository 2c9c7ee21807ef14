// Replays every input the fuzzers found (tests/fuzz/regressions/<target>/<fault>) through the
// fuzz targets' own code, so that a fault once fixed stays fixed in the ordinary test runs.
// A broken property aborts the test program with the property's name.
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
    {"tool", fuzz::tool},
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.folder; }

class FuzzRegression : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, FoundInputsPass) {
  const fs::path folder =
      fs::path(test::sourceDir()) / "tests/fuzz/regressions" / GetParam().folder;
  std::vector<fs::path> inputs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    const std::string bytes = test::readFile(input.string());
    GetParam().body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.folder);
                         });

}  // namespace
}  // namespace chromasyn
