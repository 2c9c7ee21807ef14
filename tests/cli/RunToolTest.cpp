// The tool's library in-process: the choices it makes before converting (data folder, theme,
// where companion files go), with folders of the test's own in place of the installed and
// source-tree ones. ToolTest runs the built program for the rest.
#include "Tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "config/ProjectInfo.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;
using test::readFile;

struct ToolResult {
  int status;
  std::string out;
  std::string err;
};

class RunToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.file("installed/themes"));
    fs::create_directories(dir.file("source/themes"));
    fs::create_directories(dir.file("source/langDefs"));
    dir.write("installed/themes/plain.style", "$defaultcolour=#000000\n");
    dir.write("source/filetypes.conf", "$ext(mini)=mn\n");
    dir.write("source/themes/notepad_pp.style", "$defaultcolour=#000000\n");
    dir.write("source/langDefs/mini.lang", "$keywords(kwa)=if\n");
    dir.write("in.mn", "if x\n");
  }

  ToolResult run(const std::vector<std::string>& args, const std::string& installed = "installed",
                 const std::string& source = "source") {
    std::ostringstream out;
    std::ostringstream err;
    const DataFolderPlaces places{dir.file(installed), dir.file(source) + "/"};
    const int status = runTool(args, places, out, err);
    return {status, out.str(), err.str()};
  }

  test::TempDir dir;
};

TEST_F(RunToolTest, AnswersHelpAndVersionOnItsOutput) {
  ToolResult version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("chromasyn ") + kCoreVersion + "\n");
  ToolResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: chromasyn", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
}

TEST_F(RunToolTest, InstalledFolderWinsOnlyWhenItHoldsData) {
  EXPECT_EQ(run({"--list-themes"}).out, "plain\n");
  fs::remove_all(dir.file("installed"));
  EXPECT_EQ(run({"--list-themes"}).out, "notepad_pp\n");
}

TEST_F(RunToolTest, WithoutDataFolderOnlyAThemeFileCanConvert) {
  ToolResult listing = run({"--list-langs"}, "none", "nowhere");
  EXPECT_EQ(listing.status, 3);
  EXPECT_EQ(listing.err, "chromasyn: no data folder found beside the program or in " +
                             dir.file("nowhere") + "/; use --data-dir DIR\n");

  const std::string theme = dir.file("source/themes/notepad_pp.style");
  ToolResult converted = run({"-f", "-s", theme, dir.file("in.mn")}, "none", "nowhere");
  EXPECT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(converted.out, "if x\n");
  EXPECT_EQ(converted.err,
            "chromasyn: cannot read filetypes.conf; languages are chosen by file "
            "name only\nchromasyn: no language definition for 'mn' (suffix of " +
                dir.file("in.mn") + "); writing it uncoloured\n");
}

TEST_F(RunToolTest, ThemeNamedButMissingIsLookedForInTheDataFolder) {
  ToolResult r = run({"-s", "gone", dir.file("in.mn")}, "none");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            "chromasyn: cannot load theme 'gone' (" + dir.file("source/themes/gone.style") + ")\n");
  EXPECT_EQ(r.out, "");
}

TEST_F(RunToolTest, LinkedStyleFileGoesBesideTheOutputFile) {
  fs::create_directories(dir.file("docs"));
  ToolResult r =
      run({"--link-style=look.css", "-o", dir.file("docs/in.html"), dir.file("in.mn")}, "none");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(readFile(dir.file("docs/in.html")).find("href=\"look.css\""), std::string::npos);
  EXPECT_NE(readFile(dir.file("docs/look.css")).find("pre.hl"), std::string::npos);
}

}  // namespace
}  // namespace chromasyn::cli
