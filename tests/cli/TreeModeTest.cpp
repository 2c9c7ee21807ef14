// Tree mode through the tool's library: folders mirrored into the output folder, what is left
// out, the index pages, incremental runs, and the options it refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "InProcessTool.h"
#include "TestSupport.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ToolResult;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every regular file below `root`, relative, with its bytes.
std::map<std::string, std::string> filesBelow(const std::string& root) {
  // The map sorts by relative path, so results do not depend on the order in which the directory
  // iterator visits entries. For example, lib/deep/index.html comes before lib/index.html because
  // 'd' precedes 'i'.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), root).string()] = readFile(entry.path().string());
    }
  }
  return files;
}

std::string names(const std::map<std::string, std::string>& files) {
  std::string all;
  for (const auto& entry : files) all += entry.first + "\n";
  return all;
}

class TreeModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.file("data/langDefs"));
    fs::create_directories(dir.file("data/themes"));
    // Two extensions lead to one language, so util.mn can show that a document keeps the full
    // source name: it becomes util.mn.html, not util.html.
    dir.write("data/filetypes.conf", "$ext(mini)=mini mn\n");
    dir.write("data/langDefs/mini.lang", "$keywords(kwa)=if\n$sl_comment=//\n");
    // Both colours come back in the link line above a tree document: the default colour for its
    // text, the kwa colour for its links.
    dir.write("data/themes/notepad_pp.style", "$defaultcolour=#000000\n$kw_group(kwa)=#0000ff\n");
    for (const char* file : {"src/main.mini", "src/lib/util.mn", "src/lib/deep/more.mini",
                             "src/.hidden.mini", "src/build/gen.mini"}) {
      fs::create_directories(fs::path(dir.file(file)).parent_path());
      dir.write(file, "if x // y\n");
    }
    dir.write("src/notes.txt", "no language\n");
    // The extension says mini but the bytes are the PNG signature, so the refusal has to come from
    // the content. As long as this file is in the tree a run over src ends with status 1, and
    // tests that expect 0 remove it first.
    dir.write("src/logo.mini", "\x89PNG\r\n\x1a\n");
    // This pattern is what leaves src/build/gen.mini out by default; --no-ignore brings it back.
    dir.write("src/.gitignore", "build/\n");
  }

  // The arguments are taken by value, so putting the data folder in front leaves the caller's list
  // alone and the same list can be run several times. With that option the languages and themes
  // come from the fixture's own data folder.
  ToolResult run(std::vector<std::string> args) {
    args.insert(args.begin(), "--data-dir=" + dir.file("data"));
    return test::runInProcess(args, {"", "", dir.file("user"), dir.file("config")});
  }

  test::TempDir dir;
};

TEST_F(TreeModeTest, MirrorsTheFoldersWithAnIndexInEach) {
  ToolResult r = run({"-r", dir.file("src"), "-d", dir.file("out")});
  // One refused file is enough for status 1, although the other documents are still written.
  EXPECT_EQ(r.status, 1) << "the binary file is refused as in every batch";
  EXPECT_EQ(r.err, "chromasyn: " + dir.file("src") +
                       "/logo.mini looks binary; not converted\n"
                       "chromasyn: 5 files below the tree: 3 written, 1 of no known language, 1 "
                       "refused as binary\n");
  const auto files = filesBelow(dir.file("out"));
  EXPECT_EQ(names(files),
            "index.html\nlib/deep/index.html\nlib/deep/more.mini.html\nlib/index.html\n"
            "lib/util.mn.html\nmain.mini.html\n");

  const std::string top = files.at("index.html");
  EXPECT_TRUE(contains(top, "<title>src</title>")) << top;
  EXPECT_TRUE(contains(top, "<a class=\"folder\" href=\"lib/index.html\">lib/</a>")) << top;
  // The two numbers are the line count and the size of the source: "if x // y\n" is one line of 10
  // bytes.
  EXPECT_TRUE(contains(top,
                       "<a href=\"main.mini.html\">main.mini</a></td><td "
                       "class=\"lang\">mini</td><td class=\"n\">1</td><td class=\"n\">10 "
                       "B</td>"))
      << top;
  EXPECT_FALSE(contains(top, "notes.txt")) << top;

  // Every document links its folder's index and those up the tree.
  const std::string page = files.at("lib/deep/more.mini.html");
  EXPECT_TRUE(contains(page, "<title>more.mini</title>")) << page;
  EXPECT_TRUE(contains(page,
                       "<body class=\"hl\">\n<p style=\"margin:0 0 0.6em 0; color:#000000; "
                       "font-family:'Courier New', monospace; font-size:10pt\"><a "
                       "style=\"color:#0000ff; text-decoration:none\" "
                       "href=\"../../index.html\">src</a> / <a style=\"color:#0000ff; "
                       "text-decoration:none\" href=\"../index.html\">lib</a> / <a "
                       "style=\"color:#0000ff; text-decoration:none\" "
                       "href=\"index.html\">deep</a> / more.mini</p>\n<pre class=\"hl\">"))
      << page;
}

// Single documents stay as they were: the links are tree mode's only.
TEST_F(TreeModeTest, OnlyTreeDocumentsCarryLinks) {
  for (const char* format : {"html", "xhtml", "html32"}) {
    SCOPED_TRACE(format);
    const std::string out = dir.file(std::string("out-") + format);
    ASSERT_EQ(run({"-O", format, "-r", dir.file("src/lib"), "-d", out}).status, 0);
    ToolResult single = run({"-O", format, dir.file("src/lib/util.mn")});
    // Only xhtml starts with 'x'; html and html32 both write .html files.
    const std::string tree = readFile(out + "/util.mn" + (format[0] == 'x' ? ".xhtml" : ".html"));
    const std::string::size_type links = tree.find("<p");
    ASSERT_NE(links, std::string::npos) << tree;
    // The 5 is the length of "</p>\n", so the cut takes out the whole link paragraph with its line
    // end. What is left must equal the single document byte for byte.
    const std::string::size_type end = tree.find("</p>\n", links) + 5;
    EXPECT_EQ(tree.substr(0, links) + tree.substr(end), single.out);
  }
}

TEST_F(TreeModeTest, HiddenAndIgnoredFilesOnRequest) {
  ToolResult r = run({"-r", "--hidden", "--no-ignore", dir.file("src"), "-d", dir.file("out")});
  // Still 1, because logo.mini is in the tree here too.
  EXPECT_EQ(r.status, 1);
  const auto files = filesBelow(dir.file("out"));
  EXPECT_EQ(files.count(".hidden.mini.html"), 1u) << names(files);
  EXPECT_EQ(files.count("build/gen.mini.html"), 1u) << names(files);
}

TEST_F(TreeModeTest, SeveralInputsGoInUnderTheirOwnNames) {
  fs::create_directories(dir.file("other"));
  dir.write("other/main.mini", "if\n");
  dir.write("single.mn", "if\n");
  ToolResult r = run(
      {"-r", dir.file("src/lib"), dir.file("other"), dir.file("single.mn"), "-d", dir.file("out")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(names(filesBelow(dir.file("out"))),
            "index.html\nlib/deep/index.html\nlib/deep/more.mini.html\nlib/index.html\n"
            "lib/util.mn.html\nother/index.html\nother/main.mini.html\nsingle.mn.html\n");
  // With several inputs no single tree can give the top page its title, so it carries the output
  // folder's name.
  EXPECT_TRUE(contains(readFile(dir.file("out/index.html")), "<title>out</title>"));

  // The second path is spelt differently but leads to the same folder, so both would land in
  // out2/lib. The clash has to be found before any output: out2 must not even exist afterwards.
  ToolResult clash =
      run({"-r", dir.file("src/lib"), dir.file("src/lib/deep/../../lib"), "-d", dir.file("out2")});
  EXPECT_EQ(clash.status, 64);
  EXPECT_EQ(clash.err,
            "chromasyn: two inputs would both be written to " + dir.file("out2") + "/lib\n");
  EXPECT_FALSE(fs::exists(dir.file("out2")));
}

// The output folder inside the tree is never taken for sources, so a second run converts what
// the first did, not its documents.
TEST_F(TreeModeTest, AnOutputFolderInsideTheTreeIsLeftOut) {
  fs::remove(dir.file("src/logo.mini"));
  // The second round starts with src/site already filled by the first. The count must stay at 4,
  // the three sources and notes.txt, which it would not if the documents were scanned as well.
  for (int round = 0; round < 2; ++round) {
    ToolResult r = run({"-r", dir.file("src"), "-d", dir.file("src/site"), "-O", "xhtml"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "4 files below the tree: 3 written")) << r.err;
  }
  EXPECT_FALSE(fs::exists(dir.file("src/site/site")));
}

TEST_F(TreeModeTest, IncrementalRunKeepsWhatIsNewerThanItsSources) {
  fs::remove(dir.file("src/logo.mini"));
  const std::vector<std::string> args = {"-r", "--incremental", dir.file("src"), "-d",
                                         dir.file("out")};
  ASSERT_EQ(run(args).status, 0);
  // The documents are made older than they are, but newer than their sources and definitions.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(2);
  // The order of the two loops matters. This one sets every file two hours back, documents
  // included; the next one lifts the documents to one hour back. Sources and definitions are then
  // older than the documents, and a rewritten document stands out by its current time.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), past);
  }
  for (const auto& entry : fs::recursive_directory_iterator(dir.file("out"))) {
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), past + std::chrono::hours(1));
  }
  // A document counts as changed when its time is no longer the one set above, so even a rewrite
  // with identical bytes shows. The list is sorted because directory iteration has no fixed order.
  auto changedDocuments = [&] {
    std::vector<std::string> changed;
    for (const auto& entry : fs::recursive_directory_iterator(dir.file("out"))) {
      if (entry.is_regular_file() &&
          fs::last_write_time(entry.path()) != past + std::chrono::hours(1)) {
        changed.push_back(fs::relative(entry.path(), dir.file("out")).string());
      }
    }
    std::sort(changed.begin(), changed.end());
    return changed;
  };

  ToolResult again = run(args);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err,
            "chromasyn: 4 files below the tree: 0 written, 3 kept as they were, 1 of "
            "no known language\n");
  EXPECT_TRUE(changedDocuments().empty()) << "nothing is rewritten, not even an index";

  // Writing gives the source a current time, newer than its document's, which is an hour back.
  dir.write("src/lib/util.mn", "if y\n");
  ToolResult edited = run(args);
  EXPECT_TRUE(contains(edited.err, "1 written, 2 kept as they were")) << edited.err;
  // Its document, and the pages that show its size.
  EXPECT_EQ(changedDocuments(),
            (std::vector<std::string>{"index.html", "lib/index.html", "lib/util.mn.html"}));

  dir.write("data/langDefs/mini.lang", "$keywords(kwa)=x\n");
  EXPECT_TRUE(contains(run(args).err, "3 written")) << "a changed definition rewrites its files";
  // Without --incremental every document is written again.
  EXPECT_TRUE(contains(run({"-r", dir.file("src"), "-d", dir.file("out")}).err, "3 written"));
}

TEST_F(TreeModeTest, ARelativeStyleFileIsLinkedFromEveryFolder) {
  // The 1 comes from logo.mini again. The style path is relative to the output folder, so a page
  // two folders down needs two steps up: ../../look.css.
  ASSERT_EQ(run({"-r", dir.file("src"), "-d", dir.file("out"), "--link-style=look.css"}).status, 1);
  EXPECT_TRUE(fs::exists(dir.file("out/look.css")));
  EXPECT_TRUE(contains(readFile(dir.file("out/main.mini.html")), "href=\"look.css\""));
  EXPECT_TRUE(
      contains(readFile(dir.file("out/lib/deep/more.mini.html")), "href=\"../../look.css\""));
}

TEST_F(TreeModeTest, OptionsItRefuses) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"-r", "src"}, "-r needs -d DIR for the documents"},
      {{"-r", "-d", "out"}, "-r needs a folder to convert"},
      {{"-r", "src", "-o", "x.html"}, "-r needs -d DIR for the documents"},
      {{"-r", "-", "-d", "out"}, "standard input has no file name for -d; use -o FILE"},
      {{"-r", "src", "-d", "src/"}, "-d src/ is the tree itself; name another folder"},
      {{"-r", "src", "-d", "out", "-O", "rtf", "--index"},
       "--index works with html, xhtml and html32 only"},
      {{"--incremental", "src/main.mini"}, "--incremental works with -r only"},
      {{"--hidden", "src/main.mini"}, "--hidden works with -r only"},
      {{"--no-ignore", "src/main.mini"}, "--no-ignore works with -r only"},
  };
  // The cases use relative names such as src and out, which must resolve inside the temporary
  // folder. That also makes the last check meaningful: a refused run that created out would create
  // it there.
  fs::current_path(dir.path());
  for (const auto& c : cases) {
    ToolResult r = run(c.args);
    EXPECT_EQ(r.status, 64) << c.error;
    EXPECT_EQ(r.err, "chromasyn: " + c.error + "\n");
  }
  EXPECT_FALSE(fs::exists(dir.file("out")));
}

}  // namespace
}  // namespace chromasyn::cli
