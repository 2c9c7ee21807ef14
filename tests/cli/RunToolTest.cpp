// The tool's library in-process: the choices it makes before converting (data folder, theme,
// where companion files go), with folders of the test's own in place of the installed and
// source-tree ones. ToolTest runs the built program for the rest.
#include "Tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InProcessTool.h"
#include "TestSupport.h"
#include "config/ProjectInfo.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ToolResult;

// Each test gets a new fixture and so a new folder, which lets it delete data or write a
// configuration without touching the others. The two data folders hold different themes, so the
// output tells which one was used. Names that are never created, such as "none", stand for a
// missing folder.
class RunToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.file("installed/themes"));
    fs::create_directories(dir.file("source/themes"));
    fs::create_directories(dir.file("source/langDefs"));
    dir.write("installed/themes/plain.style", "$defaultcolour=#000000\n");
    // The suffix mn leads to mini.lang, whose one keyword is "if". So "if x" comes out with only
    // the "if" marked up when this map and definition are used.
    dir.write("source/filetypes.conf", "$ext(mini)=mn\n");
    dir.write("source/themes/notepad_pp.style", "$defaultcolour=#000000\n");
    dir.write("source/langDefs/mini.lang", "$keywords(kwa)=if\n");
    dir.write("in.mn", "if x\n");
  }

  // The user's folder and configuration file are "user" and "config" in the test's folder, so
  // that no test reads the real user's.
  ToolResult run(const std::vector<std::string>& args, const std::string& installed = "installed",
                 const std::string& source = "source") {
    // The order is installed, source, user folder, configuration file. The last two do not exist
    // unless a test creates them.
    return test::runInProcess(
        args, {dir.file(installed), dir.file(source) + "/", dir.file("user"), dir.file("config")});
  }

  test::TempDir dir;
};

TEST_F(RunToolTest, AnswersHelpAndVersionOnItsOutput) {
  ToolResult version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("chromasyn ") + kCoreVersion + "\n");
  ToolResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  // A search backwards from position 0 can match only at the very start, so this demands that the
  // output begins with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: chromasyn", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
}

TEST_F(RunToolTest, InstalledFolderWinsOnlyWhenItHoldsData) {
  EXPECT_EQ(run({"--list-themes"}).out, "plain\n");
  // With the installed folder gone, the same call falls back to the source folder and lists its
  // theme instead.
  fs::remove_all(dir.file("installed"));
  EXPECT_EQ(run({"--list-themes"}).out, "notepad_pp\n");
}

// A listing has nothing to show without data and ends with 3. A conversion can go on because the
// theme is given as a path. With no map to turn mn into mini, the suffix itself is tried as a
// language name, so the notice speaks of 'mn' and the text passes through unchanged.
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
                dir.file("in.mn") + "); writing it uncoloured (choose one with -S LANG)\n");
}

// A bare name becomes themes/gone.style within the data folder in use, here the source one because
// "none" does not exist. The failure leaves standard output empty.
TEST_F(RunToolTest, ThemeNamedButMissingIsLookedForInTheDataFolder) {
  ToolResult r = run({"-s", "gone", dir.file("in.mn")}, "none");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            "chromasyn: cannot load theme 'gone' (" + dir.file("source/themes/gone.style") + ")\n");
  EXPECT_EQ(r.out, "");
}

// The page keeps the link exactly as given, and a browser resolves it from the page's own folder.
// The style file must therefore land in docs, not in the working folder.
TEST_F(RunToolTest, LinkedStyleFileGoesBesideTheOutputFile) {
  fs::create_directories(dir.file("docs"));
  ToolResult r =
      run({"--link-style=look.css", "-o", dir.file("docs/in.html"), dir.file("in.mn")}, "none");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(readFile(dir.file("docs/in.html")).find("href=\"look.css\""), std::string::npos);
  EXPECT_NE(readFile(dir.file("docs/look.css")).find("pre.hl"), std::string::npos);
}

// A language, theme or map entry of the user's own wins over the installed one of the same
// name; everything else still comes from the installed folder.
TEST_F(RunToolTest, UserFolderComesBeforeTheInstalledOne) {
  // The source folder now takes the part of the installed one. Its mini.lang has the keyword "if"
  // and the user's has "x", so the coloured word shows which definition was read.
  fs::remove_all(dir.file("installed"));
  fs::create_directories(dir.file("user/langDefs"));
  fs::create_directories(dir.file("user/themes"));
  dir.write("user/langDefs/mini.lang", "$keywords(kwa)=x\n");
  dir.write("user/langDefs/own.lang", "$description=Own\n$keywords(kwa)=own\n");
  // This map has no entry for mn. That in.mn still reaches mini shows that the maps are merged and
  // the user's does not replace the other.
  dir.write("user/filetypes.conf", "$ext(own)=own mn2\n");
  dir.write("user/themes/mine.style", "$defaultcolour=#000000\n$kw_group(kwa)=#ff0000\n");
  dir.write("in.own", "own x\n");
  dir.write("in.mn2", "own x\n");

  EXPECT_EQ(run({"--list-themes"}).out, "mine\nnotepad_pp\n");
  ToolResult langs = run({"--list-langs"});
  EXPECT_NE(langs.out.find("mini            "), std::string::npos) << langs.out;
  // The suffixes are listed as "mn2 own" although the map names own first.
  EXPECT_NE(langs.out.find("own             Own                             mn2 own\n"),
            std::string::npos)
      << langs.out;

  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"in.mn", "if <span class=\"hl kwa\">x</span>\n"},    // the user's mini.lang
      {"in.own", "<span class=\"hl kwa\">own</span> x\n"},  // a suffix only the user's map has
      {"in.mn2", "<span class=\"hl kwa\">own</span> x\n"},
  };
  for (const auto& c : cases) {
    ToolResult r = run({"-f", "-s", "mine", dir.file(c.input)});
    EXPECT_EQ(r.status, 0) << c.input << r.err;
    EXPECT_EQ(r.out, c.expected) << c.input;
  }
}

TEST_F(RunToolTest, ConfigurationFileGivesDefaultsThatTheCommandLineOverrides) {
  // Covers the forms a line may take: a comment, a blank line, an indented option, a short option
  // with its value, and a quoted value.
  dir.write("config", "# defaults\n\n  --fragment\n-O xhtml\n--title \"My  code\"\n");
  ToolResult r = run({dir.file("in.mn")}, "none");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "<span class=\"hl kwa\">if</span> x\n");  // a fragment: no head, no title

  // Written again without --fragment, since only a whole document has a title to look for. Both
  // spaces inside the quotes must survive.
  dir.write("config", "-O xhtml\n--title \"My  code\"\n");
  EXPECT_NE(run({dir.file("in.mn")}, "none").out.find("<title>My  code</title>"),
            std::string::npos);
  ToolResult overridden = run({"-O", "html", "-T", "Other", dir.file("in.mn")}, "none");
  EXPECT_NE(overridden.out.find("<title>Other</title>"), std::string::npos) << overridden.out;
  EXPECT_EQ(overridden.out.find("XHTML"), std::string::npos);
  // The same file without overriding options does yield XHTML, which gives the check above its
  // meaning: there, -O html on the command line won.
  EXPECT_NE(run({dir.file("in.mn")}, "none").out.find("XHTML"), std::string::npos);
  EXPECT_EQ(run({"--no-config", dir.file("in.mn")}, "none").out.find("XHTML"), std::string::npos);
}

TEST_F(RunToolTest, ConfigurationErrorsNameTheirLine) {
  const struct {
    const char* content;
    const char* error;  // after "chromasyn: CONFIG:"
  } cases[] = {
      {"-l\nstyle=x\n",
       "2: 'style=x' is not an option (one option per line, as on the command "
       "line)"},
      {"--stlye x\n", "1: unknown option '--stlye' (did you mean --style? see --help)"},
      {"\n\n--tab-width many\n",
       "3: bad value 'many' for --tab-width (expected a whole number "
       "from 0 to 100)"},
      {"-l 5\n", "1: option '-l' takes no value"},
      {"--style\n", "1: option '--style' needs a value (THEME)"},
  };
  for (const auto& c : cases) {
    dir.write("config", c.content);
    ToolResult r = run({dir.file("in.mn")}, "none");
    EXPECT_EQ(r.status, 64) << c.content;
    EXPECT_EQ(r.err, "chromasyn: " + dir.file("config") + ":" + c.error + "\n");
    // The same input converts once the file is ignored, so the file alone caused the failure.
    EXPECT_EQ(run({"--no-config", "-f", dir.file("in.mn")}, "none").status, 0);
  }
  // Help stays reachable whatever the file says.
  EXPECT_EQ(run({"--help"}, "none").status, 0);

  // A folder cannot be created where a file stands, so the file goes first. The folder then exists
  // but cannot be read as a file, which is an error, whereas the other tests run without complaint
  // when there is no configuration file at all.
  fs::remove(dir.file("config"));
  fs::create_directories(dir.file("config"));
  ToolResult unreadable = run({dir.file("in.mn")}, "none");
  EXPECT_EQ(unreadable.status, 64);
  EXPECT_EQ(unreadable.err, "chromasyn: cannot read " + dir.file("config") + ": Is a directory\n");
}

}  // namespace
}  // namespace chromasyn::cli
