// End-to-end tests of the chromasyn tool: the built binary, run with arguments, standard
// input and a working folder, as a user would run it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "config/ProjectInfo.h"
#include "engine/CodeGenerator.h"

namespace {

namespace fs = std::filesystem;
using chromasyn::kCoreVersion;
using chromasyn::test::readFile;
using chromasyn::test::TempDir;

struct RunResult {
  // The exit code, or 128 plus the signal's number when a signal ended the tool. 126 and 127 can
  // also come from the forked child in runTool, before the tool itself runs.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the tool in `cwd` with `args`; standard input comes from `input`, standard output goes
// to `outputDevice` when one is given (the result's `out` stays empty then). The user's data
// folder and configuration folder are `cwd`/user-data and `cwd`/user-config, so that the real
// user's never count. With `stopAfter`, the tool is sent `stopSignal` once that time has passed,
// or, with `stopWhen`, once that holds (looked at every millisecond, for ten seconds at most).
RunResult runTool(const std::string& cwd, const std::vector<std::string>& args,
                  const std::string& input = "", const std::string& outputDevice = "",
                  std::chrono::milliseconds stopAfter = {}, int stopSignal = SIGKILL,
                  const std::function<bool()>& stopWhen = nullptr) {
  // The files behind the three streams lie in a temporary folder of their own, so that tests which
  // list `cwd` do not meet them. `io` has to outlive the readFile calls at the end.
  TempDir io;
  std::string inPath = io.write("stdin", input);
  std::string outPath = outputDevice.empty() ? io.file("stdout") : outputDevice;
  std::string errPath = io.file("stderr");
  pid_t pid = fork();
  // Between fork and execv the child leaves only through _exit, which runs no exit handlers and
  // flushes no stdio buffers copied from the test process. It gives 126 when the folder or a
  // stream cannot be opened and 127 when the tool cannot be started.
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    setenv("XDG_DATA_HOME", (cwd + "/user-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (cwd + "/user-config").c_str(), 1);
    // The streams are opened after the chdir, so a relative `outputDevice` would be looked up in
    // `cwd`.
    int in = open(inPath.c_str(), O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    std::string tool = CHROMASYN_TOOL;
    argv.push_back(tool.data());
    // execv takes pointers to writable characters, while `args` is const, hence the copies. The
    // pointers stay valid because `copies` is not changed after they are taken, and the list must
    // end with a null pointer.
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(tool.c_str(), argv.data());
    _exit(127);
  }
  RunResult result;
  int status = 0;
  // The default of zero means no timed stop. Until waitpid collects it, an ended child keeps its
  // process number, so a signal sent too late reaches no other process, and the result then shows
  // the tool's own exit status.
  if (stopAfter.count() > 0) {
    std::this_thread::sleep_for(stopAfter);
    kill(pid, stopSignal);
  }
  if (stopWhen) {
    // The signal is sent after the loop even if the condition never held, so a test cannot wait
    // here for ever. `stopWhen` runs in the test process while the tool works, so it can look only
    // at what the tool leaves on disk.
    for (int i = 0; i < 10000 && !stopWhen(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, stopSignal);
  }
  waitpid(pid, &status, 0);
  // A tool ended by SIGKILL (9) gives 137, one ended by SIGINT (2) gives 130, as a shell would
  // report them.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (outputDevice.empty()) result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

// "a|b|c" as the argument list {"a", "b", "c"}.
std::vector<std::string> splitArgs(const std::string& all) {
  std::vector<std::string> args;
  // For "prog.mini|-t|8" the bars are found at 9 and 12, which gives "prog.mini", "-t" and, when
  // no further bar is found, the rest from 13 on, "8". An empty string gives one empty argument,
  // and an argument cannot hold a bar itself.
  for (std::string::size_type start = 0, bar;; start = bar + 1) {
    bar = all.find('|', start);
    args.push_back(all.substr(start, bar - start));
    if (bar == std::string::npos) break;
  }
  return args;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Names of the entries of a folder, sorted.
std::vector<std::string> listing(const std::string& dir) {
  std::vector<std::string> names;
  // directory_iterator promises no order, so the names are sorted below before tests compare them
  // with fixed lists. Folders and names that start with a dot are included, so a file left behind
  // in an output folder makes such a comparison fail.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A working folder with a small data folder of our own, so that expectations do not depend on
// the shipped definitions.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.file("data/langDefs"));
    fs::create_directories(dir.file("data/themes"));
    fs::create_directories(dir.file("data/indentSchemes"));
    // The suffixes .other, .xyz and .zz, which tests use, are left out here on purpose of those
    // tests: such inputs get a language only through -S, and otherwise are written uncoloured with
    // a message.
    dir.write("data/filetypes.conf", "$ext(mini)=mini mn\n$ext(caseless)=cl\n");
    dir.write("data/filenames.conf", "$name(mini)=Minifile\n$interpreter(mini)=minirun\n");
    dir.write("data/langDefs/mini.lang",
              "$description=Mini test language\n"
              "$keywords(kwa)=if return\n"
              "$keywords(kwb)=int\n"
              "$sl_comment=//\n"
              "$ml_comment=/* */\n"
              "$stringdelimiters=\"\n"
              "$escchar=\\\n"
              "$symbols=( ) { } ; = ,\n"
              "$reformatting=true\n");
    dir.write("data/langDefs/caseless.lang",
              "$description=Case-insensitive test language\n"
              "$ignorecase=true\n"
              "$keywords(kwa)=begin end\n");
    // Everything but the kwa group, which each theme adds for itself. The two themes therefore
    // differ in that colour alone, and finding #123456 in a document proves that `other` was
    // loaded.
    const std::string theme =
        "$fontsize=10\n$bgcolour=#ffffff\n$defaultcolour=#000000\n$string=#a31515\n"
        "$number=#098658\n$comment=#008000 italic\n$escapechar=#ff0000\n$directive=#804000\n"
        "$string-directive=#a31515\n$line=#808080\n$symbol=#000080\n$kw_group(kwb)=#8000ff\n"
        "$mark-line=#ffffcc\n";
    dir.write("data/themes/notepad_pp.style", theme + "$kw_group(kwa)=#0000ff bold\n");
    dir.write("data/themes/other.style", theme + "$kw_group(kwa)=#123456\n");
    dir.write("data/indentSchemes/allman.indent", "$brackets=break\n$indent-spaces=4\n");
    dir.write("prog.mini", kProgram);
  }

  // The tool with the test data folder.
  RunResult tool(std::vector<std::string> args, const std::string& input = "",
                 const std::string& outputDevice = "") {
    // The option goes in front of the test's own arguments. `args` is taken by value, so the
    // caller's list stays as it was, which matters where a test uses it again.
    args.insert(args.begin(), "--data-dir=" + dir.file("data"));
    return runTool(dir.path(), args, input, outputDevice);
  }

  // The three lines serve many expectations: the second starts with a tab, for the tab width, and
  // holds the first `if`, so line number cases look for 2 or, counted from 10, for 11. In the
  // converted source the string holds a backslash and an n, not a line feed.
  static constexpr const char* kProgram = "int f(int a) {\n\tif (a) return \"x\\n\"; // done\n}\n";
  // GoogleTest makes a new fixture object for each test, so a test may change or replace any file
  // here without effect on the others.
  TempDir dir;
};

// Without --data-dir the tool in the build tree reads the source tree's data folder.
TEST_F(ToolTest, FindsTheSourceDataFolderFromTheBuildTree) {
  const std::string themes = chromasyn::test::sourceDir() + "/data/themes";
  std::string expected;
  for (const std::string& name : listing(themes)) {
    // Asking for more than six characters leaves out a file called just ".style", which has no
    // theme name. "other.style" has eleven, so its first five, "other", are kept. The listing is
    // sorted, so the tool has to print the names in that order too.
    if (name.size() > 6 && name.compare(name.size() - 6, 6, ".style") == 0) {
      expected += name.substr(0, name.size() - 6) + "\n";
    }
  }
  RunResult r = runTool(dir.path(), {"--list-themes"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
}

// The shipped data: every bundled sample finds its language by its name and converts cleanly
// in every format.
TEST_F(ToolTest, EverySampleConvertsWithTheShippedData) {
  const std::string samples = chromasyn::test::sourceDir() + "/tests/samples";
  std::vector<std::string> args;
  for (const std::string& name : listing(samples)) args.push_back(samples + "/" + name);
  for (chromasyn::OutputFormat listed : chromasyn::kListedFormats) {
    const char* format = chromasyn::formatName(listed);
    SCOPED_TRACE(format);
    // The folder does not exist yet; the tool creates it. One per format keeps the count below
    // exact, since some formats share a suffix.
    std::vector<std::string> batch = {"-O", format, "-d", std::string("samples-") + format};
    batch.insert(batch.end(), args.begin(), args.end());
    RunResult r = runTool(dir.path(), batch);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // As many documents as inputs means that no two samples were written to the same name and that
    // nothing else was left in the folder.
    EXPECT_EQ(listing(dir.file(std::string("samples-") + format)).size(), args.size());
  }
}

TEST_F(ToolTest, VersionAndHelp) {
  RunResult version = runTool(dir.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "chromasyn " + std::string(kCoreVersion) + "\n");
  RunResult help = runTool(dir.path(), {"-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(contains(help.out, "Usage: chromasyn [OPTIONS] [FILE...]"));
  EXPECT_TRUE(contains(help.out, "--list-schemes"));
}

// One strong case per option: a piece of output that only that option produces.
TEST_F(ToolTest, EachOptionReachesTheGenerator) {
  struct Case {
    const char* args;     // separated by "|"
    const char* present;  // must be in the document
    const char* absent;   // must not be in it ("" for no check)
  };
  const Case cases[] = {
      {"prog.mini", "<title>prog.mini</title>", ""},
      {"prog.mini", "<span class=\"hl kwa\">if</span>", ""},
      {"prog.mini", "\n    <span class=\"hl kwa\">if", "\t<span class=\"hl kwa\">if"},
      {"prog.mini|-t|8", "\n        <span class=\"hl kwa\">if", "\t<span class=\"hl kwa\">if"},
      {"prog.mini|-t|0", "\t<span", ""},
      {"prog.mini|-T|Listing 1", "<title>Listing 1</title>", "prog.mini"},
      {"prog.mini|--encoding=KOI8-R", "charset=KOI8-R", "UTF-8"},
      {"prog.mini|--encoding=none", "<title>", "charset"},
      {"prog.mini|-f", "<span class=\"hl kwa\">if</span>", "<title>"},
      {"prog.mini|-f|--enclose-pre", "<pre", "<title>"},
      {"prog.mini|--font=Inconsolata", "Inconsolata", ""},
      {"prog.mini|--font-size=17", "17pt", ""},
      {"prog.mini|-l", "<span class=\"hl line\">    2 </span>", ""},
      {"prog.mini|-l|--line-number-start=10", "<span class=\"hl line\">   11 </span>", ""},
      {"prog.mini|-l|--line-number-width=3", "<span class=\"hl line\">  3 </span>", ""},
      {"prog.mini|-l|--line-number-zeroes", "<span class=\"hl line\">00003 </span>", ""},
      {"prog.mini|-l|--ordered-list", "<ol>", ""},
      {"prog.mini|-l|--anchors|--anchor-prefix=z", "<a name=\"z_2\"></a>", ""},
      {"prog.mini|-l|--anchors", "<a name=\"l_2\"></a>", ""},
      {"prog.mini|--class-name=qq", "<span class=\"qq kwa\">", "hl kwa"},
      {"prog.mini|--inline-css", "<span style=\"color:#0000ff; font-weight:bold\">if", "hl kwa"},
      {"prog.mini|--mark-line=2:look here", "title=\"look here\"", ""},
      {"prog.mini|--max-lines=1", "int", "return"},
      {"prog.mini|-s|other", "#123456", ""},
      {"prog.mini|-s|data/themes/other.style", "#123456", ""},
      {"prog.mini|--style-infile=extra.css", "Content of extra.css", ""},
      {"prog.mini|--link-style=look.css", "href=\"look.css\"", ".hl.kwa"},
      {"prog.cl|--keyword-case=upper", "BEGIN", "begin"},
      {"prog.cl|--keyword-case=capitalize", "Begin", "begin"},
      {"prog.other|-S|mini", "<span class=\"hl kwa\">if</span>", ""},
      {"prog.other|-S|data/langDefs/mini.lang", "<span class=\"hl kwa\">if</span>", ""},
      {"prog.other|-S|mn", "<span class=\"hl kwa\">if</span>", ""},
      {"Minifile", "<span class=\"hl kwa\">if</span>", ""},
      {"script", "<span class=\"hl kwa\">if</span>", ""},
      {"long.mini|-W|--line-length=20", "</span>\n    cccc", ""},
      {"long.mini|-V|--line-length=20", "</span>\ncccc", ""},
      {"long.mini", "bbbb<span class=\"hl sym\">,</span> cccc", ""},
      {"prog.mini|-O|xhtml", "XHTML 1.1", ""},
      {"prog.mini|-O|rtf", "{\\rtf1", ""},
      {"prog.mini|-O|rtf|--page-size=letter", "\\paperw12240", "\\paperw11905"},
      {"prog.mini|-O|latex", "\\documentclass", ""},
      {"quote.mini|-O|latex|-f|--quote-dq", "\\dq{}", "\\documentclass"},
      {"prog.mini|-O|latex|--shorthand-off", "\\shorthandoff", ""},
      {"prog.mini|-O|tex", "\\bye", "\\documentclass"},
      {"prog.mini|-O|xml", "<?xml", ""},
      {"prog.mini|-O|ansi", "\x1b[", "<"},
      {"prog.mini|-O|xterm256", "\x1b[38;5;", "<"},
      {"prog.mini|-O|html32", "<font", "<span"},
      {"directive.mini", "<b>raw</b>", "@chromasyn"},
      {"directive.mini|--no-directives", "&#64;chromasyn &lt;b&gt;raw", "<b>raw</b>"},
      // A file name as the title stays on the comment line that holds it.
      {"nl\n\\input x.mini|-O|tex", "% Document title: nl?\\input x.mini\n", "title: nl\n"},
  };
  dir.write("prog.cl", "begin x end\n");
  dir.write("prog.other", kProgram);
  dir.write("Minifile", kProgram);
  // The name has no suffix, so only the #! line can lead to the language, through the $interpreter
  // entry for minirun in filenames.conf.
  dir.write("script", std::string("#!/usr/bin/env minirun\n") + kProgram);
  // With --line-length=20 the break falls before cccc: "x = f(aaaa, bbbb," takes 17 columns, and
  // after a space cccc would end at column 22. -W indents the continued line by four spaces, -V
  // leaves it at the margin, and without either the line stays whole.
  dir.write("long.mini", "x = f(aaaa, bbbb, cccc, dddd);\n");
  dir.write("quote.mini", "x = \"a\";\n");
  dir.write("extra.css", "pre { margin: 0 }\n");
  dir.write("directive.mini", "// @chromasyn <b>raw</b>\n");
  // A line feed ends a TeX comment, so a title copied as it stands would turn the rest of this
  // name into an \input command. The expected title has a question mark in place of the line feed.
  dir.write("nl\n\\input x.mini", kProgram);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = tool(splitArgs(c.args));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, c.present)) << r.out;
    // An empty string is found in any text, so without this test a row with nothing to exclude
    // would fail.
    if (*c.absent) {
      EXPECT_FALSE(contains(r.out, c.absent)) << r.out;
    }
  }
}

// The plug-in configures its generator this way for a UTF-8 document; without options the
// tool must write the very same bytes, in every format.
TEST_F(ToolTest, DefaultsWriteThePluginsBytes) {
  for (int format = 0; format < chromasyn::kOutputFormatCount; ++format) {
    SCOPED_TRACE(format);
    std::unique_ptr<chromasyn::CodeGenerator> plugin = chromasyn::createGenerator(format);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->loadTheme(dir.file("data/themes/notepad_pp.style")));
    // These calls stand for the tool's defaults: style included, the file name as title, no
    // wrapping, a tab width of 4 and UTF-8. A default changed on one side only makes the
    // comparison of bytes below fail.
    plugin->setIncludeStyle(true);
    plugin->setTitle("prog.mini");
    plugin->setPreformatting(chromasyn::None, 80, 4);
    plugin->setEncoding("UTF-8");
    ASSERT_EQ(plugin->loadLanguage(dir.file("data/langDefs/mini.lang")),
              chromasyn::LoadResult::Loaded);
    RunResult r = tool({"-O", chromasyn::formatName(format), "prog.mini"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plugin->generateString(kProgram));
  }
}

TEST_F(ToolTest, ReformatReindentsBeforeColouring) {
  std::unique_ptr<chromasyn::CodeGenerator> probe = chromasyn::createGenerator(chromasyn::Html);
  // Re-indentation is optional in a build, and a scheme that exists but cannot be loaded is how
  // the test finds out. Without the skip, such a build would fail the expectations below.
  if (!probe->initIndentationScheme(dir.file("data/indentSchemes/allman.indent"))) {
    GTEST_SKIP() << "re-indentation is not in this build";
  }
  // The source has no indentation at all, so the four spaces looked for can come only from the
  // scheme. The plain run confirms that they are missing without --reformat.
  dir.write("flat.mini", "int f() {\nif (a) return 1;\n}\n");
  const std::string indented = "\n    <span class=\"hl kwa\">if</span>";
  RunResult plain = tool({"flat.mini"});
  EXPECT_FALSE(contains(plain.out, indented)) << plain.out;
  RunResult byName = tool({"--reformat=allman", "flat.mini"});
  EXPECT_EQ(byName.status, 0) << byName.err;
  EXPECT_TRUE(contains(byName.out, indented)) << byName.out;
  EXPECT_EQ(tool({"--reformat=data/indentSchemes/allman.indent", "flat.mini"}).out, byName.out);
  // Both runs convert the same text, once from standard input and once from the file. -S and -T
  // give the piped text the language and title that it has no file name to take from, so the
  // documents must be equal.
  EXPECT_EQ(tool({"--reformat=allman", "-S", "mini", "-T", "flat.mini"},
                 "int f() {\nif (a) return 1;\n}\n")
                .out,
            tool({"--reformat=allman", "-S", "mini", "-T", "flat.mini", "flat.mini"}).out);
}

TEST_F(ToolTest, DetectsTheEncodingPerInput) {
  // C3 A9 is a complete two-byte sequence in UTF-8. The lone E9 below would have to be followed by
  // two continuation bytes but is followed by a quotation mark, so that text is not UTF-8 and is
  // labelled ISO-8859-1.
  dir.write("utf8.mini", "x = \"caf\xC3\xA9\";\n");
  dir.write("latin1.mini", "x = \"caf\xE9\";\n");
  EXPECT_TRUE(contains(tool({"utf8.mini"}).out, "charset=UTF-8"));
  EXPECT_TRUE(contains(tool({"latin1.mini"}).out, "charset=ISO-8859-1"));
  EXPECT_TRUE(contains(tool({"-O", "latex", "latin1.mini"}).out, "latin1"));
}

TEST_F(ToolTest, StandardInputToStandardOutput) {
  RunResult coloured = tool({"-S", "mini"}, kProgram);
  EXPECT_EQ(coloured.status, 0);
  EXPECT_EQ(coloured.err, "");
  EXPECT_TRUE(contains(coloured.out, "<span class=\"hl kwa\">if</span>"));
  // Naming no input and naming "-" both mean standard input, and have to give the same document.
  EXPECT_EQ(tool({"-S", "mini", "-"}, kProgram).out, coloured.out);

  // Without a name or -S only the content can tell the language. Failing to find one is no error:
  // the status stays 0, the text is written uncoloured, and the message goes to standard error,
  // apart from the document.
  RunResult plain = tool({}, kProgram);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err,
            "chromasyn: no language recognised for standard input (by a modeline, its #! line or "
            "its content); writing it uncoloured (choose one with -S LANG)\n");
  EXPECT_TRUE(contains(plain.out, "if (a) return"));
  EXPECT_FALSE(contains(plain.out, "hl kwa"));
}

// The same document, whichever way it is written.
TEST_F(ToolTest, StandardOutputFileAndFolderHoldTheSameBytes) {
  RunResult toStdout = tool({"-l", "prog.mini"});
  ASSERT_EQ(toStdout.status, 0);
  ASSERT_EQ(tool({"-l", "prog.mini", "-o", "one.html"}).status, 0);
  ASSERT_EQ(tool({"-l", "prog.mini", "-d", "out"}).status, 0);
  // The other three runs take title and language from the name prog.mini. This one reads a pipe's
  // worth of text without a name, so it is given both; otherwise the title alone would make the
  // bytes differ.
  ASSERT_EQ(tool({"-l", "-o", "piped.html", "-S", "mini", "-T", "prog.mini"}, kProgram).status, 0);
  EXPECT_EQ(readFile(dir.file("one.html")), toStdout.out);
  EXPECT_EQ(readFile(dir.file("out/prog.mini.html")), toStdout.out);
  EXPECT_EQ(readFile(dir.file("piped.html")), toStdout.out);
}

TEST_F(ToolTest, BatchIntoFolderWithIndex) {
  fs::create_directories(dir.file("src"));
  dir.write("src/b.mn", kProgram);
  dir.write("Minifile", kProgram);
  // One missing input among four makes the status 1, but the other three documents and the index
  // are still written.
  RunResult html = tool({"-d", "out", "--index", "prog.mini", "src/b.mn", "gone.mini", "Minifile"});
  EXPECT_EQ(html.status, 1) << html.err;
  EXPECT_EQ(listing(dir.file("out")), (std::vector<std::string>{"Minifile.html", "b.mn.html",
                                                                "index.html", "prog.mini.html"}));
  std::string index = readFile(dir.file("out/index.html"));
  for (const char* link :
       {"<a href=\"prog.mini.html\">", "<a href=\"b.mn.html\">", "<a href=\"Minifile.html\">"}) {
    EXPECT_TRUE(contains(index, link)) << link << "\n" << index;
  }
  // The index groups documents by the folder of their inputs: prog.mini and Minifile under ./,
  // b.mn under src/. The documents themselves all lie directly in `out`, so the links hold no
  // folder.
  EXPECT_TRUE(contains(index, "<h2>./</h2>")) << index;
  EXPECT_TRUE(contains(index, "<h2>src/</h2>")) << index;
  EXPECT_FALSE(contains(index, "gone.mini")) << index;  // only documents that were written
  EXPECT_TRUE(contains(readFile(dir.file("out/b.mn.html")), "<title>b.mn</title>"));
  // Regression: the index named no charset, whatever the encoding of the run.
  EXPECT_TRUE(contains(index, "charset=UTF-8\">")) << index;
  ASSERT_EQ(tool({"-d", "out1", "--index", "--encoding=ISO-8859-1", "prog.mini"}).status, 0);
  EXPECT_TRUE(contains(readFile(dir.file("out1/index.html")), "charset=ISO-8859-1\">"));

  RunResult xhtml = tool({"-O", "xhtml", "-d", "outx", "--index", "prog.mini", "src/b.mn"});
  EXPECT_EQ(xhtml.status, 0) << xhtml.err;
  EXPECT_EQ(listing(dir.file("outx")),
            (std::vector<std::string>{"b.mn.xhtml", "index.xhtml", "prog.mini.xhtml"}));
  EXPECT_TRUE(contains(readFile(dir.file("outx/index.xhtml")), "<a href=\"b.mn.xhtml\">"));
}

TEST_F(ToolTest, FolderOutputSuffixPerFormat) {
  struct Case {
    const char* format;
    const char* file;
  };
  const Case cases[] = {
      {"html", "prog.mini.html"}, {"xhtml", "prog.mini.xhtml"},   {"rtf", "prog.mini.rtf"},
      {"latex", "prog.mini.tex"}, {"tex", "prog.mini.tex"},       {"xml", "prog.mini.xml"},
      {"ansi", "prog.mini.ansi"}, {"xterm256", "prog.mini.html"}, {"html32", "prog.mini.html"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // latex and tex share the suffix .tex, and html, xterm256 and html32 share .html, so in a
    // common folder one run's document would take the name of another's. A folder for each format
    // also lets the listing be compared with a single name.
    std::string out = std::string("out-") + c.format;
    RunResult r = tool({"-O", c.format, "-d", out, "prog.mini"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(listing(dir.file(out)), std::vector<std::string>{c.file});
  }
}

// Workers finish in any order and reuse their generators; the documents and the messages must
// show neither: every batch document equals the one converted alone, whatever -j.
TEST_F(ToolTest, JobsDoNotChangeTheBytes) {
  std::vector<std::string> inputs;
  for (int i = 0; i < 24; ++i) {
    const char* suffixes[] = {".cl", ".mini", ".zz"};
    // The suffixes repeat every three files: f9 is .cl, f10 and f16 are .mini, f23 is .zz, which
    // has no language and so brings messages into the comparison. Every fourth file, f16 among
    // them, is Latin-1, so that a worker meets changes of language and encoding.
    std::string name = "f" + std::to_string(i) + suffixes[i % 3];
    std::string text = i % 4 == 0 ? "x = \"caf\xE9\";\n" : "";  // Latin-1 among UTF-8
    // The sizes grow from 1 repetition for f0 to 461 for f23, so the jobs take very different
    // times and workers are likely to finish out of order.
    for (int k = 0; k <= i * 20; ++k) text += std::string(kProgram) + "begin end\n";
    dir.write(name, text);
    inputs.push_back(name);
  }
  // The missing file stands between f4 and f5. It makes each batch end with status 1, and its
  // message has to come at the same place whatever the number of jobs, while 24 documents are
  // still written.
  inputs.insert(inputs.begin() + 5, "missing.mini");

  std::vector<std::vector<std::string>> optionSets;
  for (chromasyn::OutputFormat listed : chromasyn::kListedFormats) {
    const char* format = chromasyn::formatName(listed);
    optionSets.push_back({"-O", format, "-l"});
  }
  std::unique_ptr<chromasyn::CodeGenerator> probe = chromasyn::createGenerator(chromasyn::Html);
  // The set with --reformat is added only when this build can re-indent; the other sets run either
  // way.
  if (probe->initIndentationScheme(dir.file("data/indentSchemes/allman.indent"))) {
    optionSets.push_back({"--reformat=allman", "-W", "--line-length=30"});
  }

  for (const std::vector<std::string>& options : optionSets) {
    SCOPED_TRACE(options[0] + " " + options[1]);
    auto batch = [&](const std::string& jobs, const std::string& out) {
      std::vector<std::string> args = options;
      args.insert(args.end(), {"-j", jobs, "-d", out});
      args.insert(args.end(), inputs.begin(), inputs.end());
      return tool(args);
    };
    // Documents of the option set before may have other suffixes and would be counted with the new
    // ones.
    fs::remove_all(dir.file("out1"));
    fs::remove_all(dir.file("out8"));
    RunResult one = batch("1", "out1");
    RunResult eight = batch("8", "out8");
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(eight.status, 1);
    EXPECT_EQ(one.err, eight.err);
    std::vector<std::string> names = listing(dir.file("out1"));
    EXPECT_EQ(names.size(), 24u);
    EXPECT_EQ(listing(dir.file("out8")), names);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      EXPECT_EQ(readFile(dir.file("out1/" + name)), readFile(dir.file("out8/" + name)));
    }
    for (const char* alone : {"f9.cl", "f10.mini", "f16.mini", "f23.zz"}) {
      SCOPED_TRACE(alone);
      std::vector<std::string> args = options;
      args.push_back(alone);
      // The document's suffix depends on the format, so its name is searched for by the input's
      // name and a dot: "f9.cl." finds f9.cl.html. Were none found, the first document, that of
      // another input, would stay in place and the comparison would fail.
      std::string document = readFile(dir.file("out1/" + names[0]));
      for (const std::string& name : names) {
        if (name.rfind(std::string(alone) + ".", 0) == 0)
          document = readFile(dir.file("out1/" + name));
      }
      EXPECT_EQ(tool(args).out, document);
    }
  }

  // Several inputs to standard output come out concatenated in input order.
  std::vector<std::string> three = {"-j", "8", inputs[2], inputs[1], inputs[0]};
  std::string expected;
  // The order is reversed, f2.zz, f1.mini, f0.cl, so that sorted output would not pass for input
  // order. `k` is signed because the loop ends at -1, which an unsigned counter never reaches.
  for (int k = 2; k >= 0; --k) expected += tool({inputs[static_cast<std::size_t>(k)]}).out;
  EXPECT_EQ(tool(three).out, expected);
  // On one thread the documents are streamed as they are made, in the same order.
  EXPECT_EQ(tool({"-j", "1", inputs[2], inputs[1], inputs[0]}).out, expected);
}

TEST_F(ToolTest, ErrorPathsGiveTheirMessageAndStatus) {
  fs::create_directories(dir.file("sub"));
  dir.write("a.xyz", kProgram);
  dir.write("doc.pdf", "%PDF-1.4 binary");
  dir.write("afile", "x");
  // A pattern that hits its search limit on every line of the input is switched off, once.
  dir.write("limit.lang", "$symbols=;\n$keywords(kwa)=regex((a+)+b)\n");
  std::string hostile;
  // Each line has forty a's with a c before the b, so (a+)+b cannot match there, yet a
  // backtracking search tries a great many ways to split the a's before it gives up. Five lines
  // are more than the three failed searches that the expected message names.
  for (int i = 0; i < 5; ++i) hostile += std::string(40, 'a') + "cb\n";
  dir.write("hostile.txt", hostile);
  const std::string data = dir.file("data");
  struct Case {
    const char* args;  // separated by "|"
    int status;
    const char* message;  // whole standard error; "DATA" stands for the data folder
    const char* noFile;   // must not exist afterwards ("" for no check)
  };
  // The status tells the kind of failure: 1 for an input that cannot be read or looks binary, 2
  // for output that cannot be written, 3 for a theme, 64 for a command line that is refused, and 0
  // where a message comes with a finished document. Where `noFile` names a folder, the tool must
  // not have created it.
  const Case cases[] = {
      {"nope.mini|-o|x.html", 1, "chromasyn: cannot read nope.mini: No such file or directory\n",
       "x.html"},
      {"sub|-o|x.html", 1, "chromasyn: cannot read sub: Is a directory\n", "x.html"},
      {"--validate-input|doc.pdf|-o|x.html", 1, "chromasyn: doc.pdf looks binary; not converted\n",
       "x.html"},
      {"--validate-input|doc.pdf", 1, "chromasyn: doc.pdf looks binary; not converted\n", ""},
      {"prog.mini|-o|nodir/x.html", 2,
       "chromasyn: cannot write nodir/x.html: No such file or directory\n", "nodir"},
      {"prog.mini|-o|sub", 2, "chromasyn: cannot write sub: Is a directory\n", ""},
      {"-S|mini|-o|nodir/in.html", 2,
       "chromasyn: cannot write nodir/in.html: No such file or directory\n", "nodir"},
      {"prog.mini|-d|afile", 2, "chromasyn: cannot create folder afile: Not a directory\n", ""},
      {"prog.mini|-s|nope|-o|x.html", 3,
       "chromasyn: cannot load theme 'nope' (DATA/themes/nope.style)\n", "x.html"},
      {"-O|htm|prog.mini", 64,
       "chromasyn: unknown output format 'htm' (known: html, xhtml, rtf, latex, tex, xml, ansi, "
       "xterm256, truecolor, html32)\n",
       ""},
      {"--colour|prog.mini", 64, "chromasyn: unknown option '--colour' (see --help)\n", ""},
      {"-t|x|prog.mini", 64,
       "chromasyn: bad value 'x' for --tab-width (expected a whole number from 0 to 100)\n", ""},
      {"-S|nope|prog.mini|-o|x.html", 64, "chromasyn: unknown language 'nope' (see --list-langs)\n",
       "x.html"},
      {"--reformat=nope|prog.mini", 64,
       "chromasyn: unknown indentation scheme 'nope' (see --list-schemes)\n", ""},
      {"--index|prog.mini", 64, "chromasyn: --index needs -d DIR\n", ""},
      {"--index|-O|rtf|-d|out|prog.mini", 64, "chromasyn: --index works with html and xhtml only\n",
       "out"},
      {"-o|x.html|prog.mini|a.xyz", 64,
       "chromasyn: -o names one output file; use -d DIR for several inputs\n", "x.html"},
      {"-o|x.html|-d|out|prog.mini", 64, "chromasyn: -o and -d exclude each other\n", "out"},
      {"prog.mini|-o|prog.mini", 64, "chromasyn: writing prog.mini would overwrite its input\n",
       ""},
      {"-d|out|prog.mini|sub/../prog.mini", 64,
       "chromasyn: two inputs would both be written to out/prog.mini.html (-r converts folders "
       "into -d DIR keeping their structure)\n",
       "out"},
      {"-|-", 64, "chromasyn: standard input ('-') can be read only once\n", ""},
      {"--style-infile=gone.css|prog.mini|-o|x.html", 1,
       "chromasyn: cannot read gone.css: No such file or directory\n", "x.html"},
      {"-S|limit.lang|hostile.txt|-o|x.html", 0,
       "chromasyn: limit.lang:2: Regex switched off for the rest of the conversion ( (a+)+b ): "
       "its searches hit their limit 3 times\n",
       ""},
      {"a.xyz|-o|x.xyz.html", 0,
       "chromasyn: no language definition for 'xyz' (suffix of a.xyz); writing it uncoloured "
       "(choose one with -S LANG)\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = tool(splitArgs(c.args));
    std::string message = c.message;
    // The data folder's path is known only at run time, so the table holds a placeholder. Only the
    // first one in a message is replaced, which is enough while no row has two.
    if (std::string::size_type at = message.find("DATA"); at != std::string::npos) {
      message.replace(at, 4, data);
    }
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, message);
    // All rows work in one folder, so their order counts. The limit.lang row succeeds and writes
    // x.html, so a row that wants x.html to be absent has to stand before it.
    if (*c.noFile) {
      EXPECT_FALSE(fs::exists(dir.file(c.noFile)));
    }
  }
  // One row names prog.mini as its own output; the refusal must have left the file as it was.
  EXPECT_EQ(readFile(dir.file("prog.mini")), kProgram);
  EXPECT_TRUE(fs::exists(dir.file("x.xyz.html")));
}

// Regression: a data file without end grew memory until the machine gave out (16.7 GB in 60 s).
TEST_F(ToolTest, DataFilesWithoutEndAreRefusedAtTheirLimit) {
  // /dev/zero never reports an end, so only a limit on the bytes read can stop the tool. The link
  // gives it a name that $include can use.
  fs::create_symlink("/dev/zero", dir.file("zero.lang"));
  dir.write("inc.lang", "$include=zero.lang\n$keywords(kwa)=if\n");
  fs::create_directories(dir.file("user-config/chromasyn"));
  struct Case {
    const char* args;  // separated by "|"
    int status;
    const char* message;  // the whole of standard error
  };
  const Case cases[] = {
      {"-s|/dev/zero|prog.mini", 3,
       "chromasyn: cannot load theme '/dev/zero' (/dev/zero: larger than 16 MiB, the most a data "
       "file may hold)\n"},
      {"--style-infile=/dev/zero|prog.mini", 1,
       "chromasyn: cannot read /dev/zero: larger than 16 MiB, the most a data file may hold\n"},
      // An include is left out and said so; the definition that includes it still colours.
      {"-S|inc.lang|prog.mini", 0,
       "chromasyn: zero.lang: not read: larger than 16 MiB, the most a data file may hold\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = tool(splitArgs(c.args));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.message);
  }
  // This comes after the table because the configuration file is read by each run that does not
  // turn it off. With the link in place earlier, the rows above would end with status 64 too.
  fs::create_symlink("/dev/zero", dir.file("user-config/chromasyn/config"));
  RunResult r = tool({"prog.mini"});
  EXPECT_EQ(r.status, 64);
  EXPECT_EQ(r.err, "chromasyn: cannot read " + dir.file("user-config/chromasyn/config") +
                       ": larger than 16 MiB, the most a data file may hold\n");
}

// Regression: SIGINT, SIGTERM or SIGHUP during a large conversion left the hidden temporary file
// behind. It is removed, the old document stays, and the run ends as the signal ends it.
TEST_F(ToolTest, SignalsRemoveTemporaryFilesAndEndTheRun) {
  std::string big;
  while (big.size() < (std::size_t{48} << 20)) big += kProgram;
  // At least 48 MiB of source keeps the conversion going long enough for a check every millisecond
  // to find the temporary file while it exists.
  dir.write("big.mini", big);
  // Counts the names that start with "big.html.~". The same function tells runTool when to send
  // the signal, which is while the document is being written, and afterwards shows that nothing
  // was left.
  auto temporaries = [this] {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      found += entry.path().filename().string().rfind("big.html.~", 0) == 0 ? 1 : 0;
    }
    return found;
  };
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    // Written anew for each signal, so that the last check of one round does not depend on the
    // round before.
    dir.write("big.html", "old document");
    RunResult r =
        runTool(dir.path(), {"--data-dir=" + dir.file("data"), "big.mini", "-o", "big.html"}, "",
                "", {}, signal, [&] { return temporaries() > 0; });
    // 130 for SIGINT (2), 143 for SIGTERM (15) and 129 for SIGHUP (1). A conversion that finished
    // before the signal came would give 0 and fail here.
    EXPECT_EQ(r.status, 128 + signal);
    EXPECT_EQ(temporaries(), 0);
    EXPECT_EQ(readFile(dir.file("big.html")), "old document");
  }
}

// Regression: files a run writes could land on its inputs or on each other, reported as
// success: --link-style naming the input replaced it with CSS, a style file or index on a
// document, one input's document on another input of the batch. Nothing is written then.
TEST_F(ToolTest, NoFileTheRunWritesIsAnInputOrAnotherOutput) {
  dir.write("prog.mini.html", "an input that looks like a document");
  // The document of an input called `index` is index.html, the very name that --index gives the
  // index.
  dir.write("index", kProgram);
  // Both names lead to prog.mini, one as a symbolic link and one as a second name of the same
  // file. Comparing paths as text would miss them, and the hard link cannot be resolved to another
  // path at all.
  fs::create_symlink("prog.mini", dir.file("link.html"));
  fs::create_hard_link(dir.file("prog.mini"), dir.file("hard.html"));
  fs::create_directories(dir.file("sub"));
  struct Case {
    const char* args;  // separated by "|"
    const char* message;
  };
  const Case cases[] = {
      {"prog.mini|-o|x.html|--link-style=prog.mini",
       "writing prog.mini would overwrite the input prog.mini"},
      {"prog.mini|-o|x.html|--link-style=x.html",
       "the document of prog.mini and the style file would both be written to x.html"},
      {"prog.mini|-o|sub/x.html|--link-style=x.html",
       "the document of prog.mini and the style file would both be written to sub/x.html"},
      {"-d|out|--index|prog.mini|index",
       "the document of index and the index would both be written to out/index.html"},
      {"-d|.|prog.mini|prog.mini.html",
       "writing ./prog.mini.html would overwrite the input prog.mini.html"},
      {"prog.mini|-o|link.html", "writing link.html would overwrite its input"},
      {"prog.mini|-o|hard.html", "writing hard.html would overwrite its input"},
      {"prog.mini|-o|sub/../prog.mini", "writing sub/../prog.mini would overwrite its input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = tool(splitArgs(c.args));
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.err, std::string("chromasyn: ") + c.message + "\n");
    // Neither name may exist after any row: the refusal has to come before the first file or
    // folder is made, not after some of the work is done.
    EXPECT_FALSE(fs::exists(dir.file("x.html")));
    EXPECT_FALSE(fs::exists(dir.file("out")));
  }
  EXPECT_EQ(readFile(dir.file("prog.mini")), kProgram);
  EXPECT_EQ(readFile(dir.file("prog.mini.html")), "an input that looks like a document");

  // Standard input is an input too, and a file standard output goes to is written.
  const std::string tool = std::string(CHROMASYN_TOOL) + " --data-dir=" + dir.file("data");
  // The shell is needed to connect the file to a standard stream. The second command appends,
  // because a plain > would empty prog.mini before the tool starts; with >> the file still holds
  // its text, and anything the tool wrote would show as a change.
  for (const std::string& run :
       {tool + " -S mini -o prog.mini < prog.mini", tool + " prog.mini >> prog.mini"}) {
    SCOPED_TRACE(run);
    // std::system gives a wait status, not an exit code, so it has to be taken apart before it is
    // compared with 64.
    const int status = std::system(("cd '" + dir.path() + "' && " + run + " 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 64) << status;
    EXPECT_EQ(readFile(dir.file("prog.mini")), kProgram);
  }
}

TEST_F(ToolTest, FullStandardOutputIsAWriteError) {
  // Linux lets /dev/full be opened for writing but fails each write for want of space. The error
  // therefore appears only while the document is written or flushed, and a tool that checked
  // nothing after opening would report success.
  RunResult r = tool({"prog.mini"}, "", "/dev/full");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "chromasyn: cannot write standard output\n");
}

// Progress goes to a terminal only: under a pseudo-terminal it shows, into a file it does not.
TEST_F(ToolTest, ProgressOnlyOnATerminal) {
  if (std::system("command -v script > /dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
  // script runs the command on a pseudo-terminal: -q drops its own messages, -e passes on the
  // command's exit status, without which the check for 0 would say nothing about the tool, and -c
  // takes the command. Its typescript goes to /dev/null, and what the terminal showed goes to
  // terminal.log.
  std::string command = std::string("cd '") + dir.path() + "' && script -qec \"'" + CHROMASYN_TOOL +
                        "' --data-dir=data -d out";
  std::vector<std::string> inputs;
  for (int i = 0; i < 8; ++i) {
    inputs.push_back("p" + std::to_string(i) + ".mini");
    dir.write(inputs.back(), kProgram);
    command += " " + inputs.back();
  }
  command += "\" /dev/null > terminal.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(contains(readFile(dir.file("terminal.log")), "chromasyn: 8/8 files"));

  // The same inputs again, now through runTool, which connects standard error to a file. The empty
  // result shows that the progress line is left out there.
  inputs.insert(inputs.begin(), {"-d", "out2"});
  RunResult piped = tool(inputs);
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, "");
}

TEST_F(ToolTest, FailedInputDoesNotStopTheBatch) {
  // The missing input stands first, so prog.mini is converted only if the run goes on after a
  // failure. The listing also shows that no empty document was left for gone.mini.
  RunResult r = tool({"-d", "out", "gone.mini", "prog.mini"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "chromasyn: cannot read gone.mini: No such file or directory\n");
  EXPECT_EQ(listing(dir.file("out")), std::vector<std::string>{"prog.mini.html"});
}

TEST_F(ToolTest, LinkedStyleFileIsWrittenBesideTheDocuments) {
  RunResult r = tool({"--link-style=look.css", "-d", "out", "prog.mini"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The style file lands in the folder of the documents, not in the working folder, so the bare
  // name in the link leads to it from there.
  std::string css = readFile(dir.file("out/look.css"));
  EXPECT_TRUE(
      contains(css, "Style definition file generated by chromasyn " + std::string(kCoreVersion)))
      << css;
  EXPECT_TRUE(contains(css, ".hl.kwa")) << css;
  EXPECT_TRUE(contains(readFile(dir.file("out/prog.mini.html")), "href=\"look.css\""));
}

TEST_F(ToolTest, Listings) {
  RunResult langs = tool({"--list-langs"});
  EXPECT_EQ(langs.status, 0);
  // The suffixes in the last column come from filetypes.conf and the descriptions from the
  // definitions. `text` is listed although the data folder holds no definition for it.
  EXPECT_EQ(langs.out,
            "caseless        Case-insensitive test language  cl\n"
            "mini            Mini test language              mini mn\n"
            "text            Plain text, not coloured\n");
  EXPECT_EQ(tool({"--list-themes"}).out, "notepad_pp\nother\n");
  EXPECT_EQ(tool({"--list-schemes"}).out, "allman\n");
}

// The program reads the user's folders from the environment.
TEST_F(ToolTest, UserDataAndDefaultsFromTheEnvironment) {
  fs::create_directories(dir.file("user-data/chromasyn/langDefs"));
  fs::create_directories(dir.file("user-config/chromasyn"));
  dir.write("user-data/chromasyn/langDefs/own.lang", "$description=Own\n$keywords(kwb)=own\n");
  dir.write("user-data/chromasyn/filetypes.conf", "$ext(own)=own\n");
  // An option in the configuration file acts as if it had been given on the command line: the
  // document is a fragment without a title. The run with --no-config has its title again, yet
  // still finds the language in the user's data folder.
  dir.write("user-config/chromasyn/config", "--fragment\n");
  dir.write("prog.own", "own\n");
  RunResult r = tool({"prog.own"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "<span class=\"hl kwb\">own</span>\n");
  EXPECT_TRUE(contains(tool({"--no-config", "prog.own"}).out, "<title>prog.own</title>"));
}

// Documents appear whole or not at all, so a tree run stopped at any moment leaves no document
// cut short (a killed run may leave its temporary files); a run over the same tree afterwards
// completes it.
TEST_F(ToolTest, AStoppedTreeRunLeavesEveryDocumentWhole) {
  std::string text;
  for (int k = 0; k < 400; ++k) text += kProgram;
  fs::create_directories(dir.file("tree"));
  for (int i = 0; i < 300; ++i) dir.write("tree/f" + std::to_string(i) + ".mini", text);
  // SIGKILL cannot be caught, so no clean-up code runs. The documents must be whole because of how
  // they are written, not because a signal handler tidies up.
  for (int stopSignal : {SIGINT, SIGKILL}) {
    SCOPED_TRACE(stopSignal);
    fs::remove_all(dir.file("out"));
    RunResult stopped = runTool(
        dir.path(), {"--data-dir=" + dir.file("data"), "-j", "2", "-r", "tree", "-d", "out"}, "",
        "", std::chrono::milliseconds(40), stopSignal);
    int documents = 0;
    // After 40 milliseconds the run may not have made the folder yet, may be part-way or may even
    // be done. The checks hold in each case, so the test does not depend on the machine's speed.
    if (fs::exists(dir.file("out"))) {
      for (const auto& entry : fs::directory_iterator(dir.file("out"))) {
        const std::string name = entry.path().filename();
        // Names without .html at the end, such as temporary files of a killed run, are not
        // documents and are passed over.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".html") != 0) continue;
        ++documents;
        const std::string bytes = readFile(entry.path());
        // This text closes a finished HTML document, so one that was cut short would lack it.
        EXPECT_TRUE(contains(bytes, "</html>\n<!--HTML generated by chromasyn")) << name;
      }
    }
    RunResult completed = tool({"-r", "tree", "-d", "out"});
    EXPECT_EQ(completed.status, 0) << completed.err;
    // The second run reports all 300 files as written, whatever the stopped run had already
    // finished, and it makes index.html without being given --index.
    EXPECT_EQ(completed.err, "chromasyn: 300 files below the tree: 300 written\n");
    EXPECT_TRUE(fs::exists(dir.file("out/index.html"))) << "stopped after " << documents;
  }
}

}  // namespace
