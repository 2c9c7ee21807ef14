// A new user's first minutes with the tool, on a terminal (a pseudo-terminal that answers as a
// terminal emulator does), in a pipe and with the names people type, with the shipped data.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "PseudoTerminal.h"
#include "TerminalColours.h"
#include "TestSupport.h"

namespace chromasyn::test {
namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

constexpr char kBlackReply[] = "\x1b]11;rgb:0000/0000/0000\x1b\\";
constexpr char kWhiteReply[] = "\x1b]11;rgb:ffff/ffff/ffff\x07";
// The default text colour of each terminal theme, as a 256-colour sequence.
constexpr char kDarkThemeText[] = "\x1b[38;5;188m";
constexpr char kLightThemeText[] = "\x1b[38;5;234m";

class FirstContactTest : public ::testing::Test {
 protected:
  TerminalSession session(std::vector<std::string> args) const {
    TerminalSession s;
    args.insert(args.begin(), "--data-dir=" + sourceDir() + "/data");
    s.args = args;
    s.cwd = dir.path();
    s.environment = {"HOME=" + dir.path(), "XDG_DATA_HOME=" + dir.file("none"),
                     "XDG_CONFIG_HOME=" + dir.file("none")};
    s.backgroundReply = kBlackReply;
    return s;
  }

  TerminalResult run(const TerminalSession& s) const {
    TerminalResult r = runInTerminal(CHROMASYN_TOOL, s);
    EXPECT_TRUE(r.finished);
    return r;
  }

  TerminalResult run(std::vector<std::string> args) const { return run(session(std::move(args))); }

  static std::string sample(const char* name) { return sourceDir() + "/tests/samples/" + name; }

  TempDir dir;
};

// Observation 1: on a black terminal the code must not vanish.
TEST_F(FirstContactTest, ReadableOnADarkTerminal) {
  for (const char* format : {"xterm256", "truecolor", "ansi"}) {
    SCOPED_TRACE(format);
    TerminalResult r = run({"-O", format, "-l", sample("sample.py")});
    EXPECT_EQ(r.status, 0);
    std::size_t checked = 0;
    for (const ColouredText& run : colouredRuns(r.screen, kWhite, kBlack)) {
      if (run.text.find_first_not_of(" \r\n") == std::string::npos) continue;
      ++checked;
      EXPECT_GE(contrastRatio(run.foreground, run.background), 4.5)
          << "\"" << run.text << "\" in " << run.sequence;
    }
    EXPECT_GT(checked, 100u);
  }
  // The line numbers of ANSI text are no longer black, in a file either.
  EXPECT_FALSE(contains(run({"-O", "ansi", "-l", sample("sample.py")}).screen, "\x1b[00;30m"));
  TerminalSession toFile = session({"-O", "ansi", "-l", sample("sample.py")});
  toFile.outputToFile = true;
  const TerminalResult file = run(toFile);
  EXPECT_TRUE(contains(file.output, "\x1b[00;90m    1 \x1b[m"));
  EXPECT_FALSE(contains(file.output, "\x1b[00;30m"));
}

// Observation 1: without -O a terminal gets terminal colours; a file or pipe still gets HTML.
TEST_F(FirstContactTest, TerminalColoursOnATerminalHtmlElsewhere) {
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    std::vector<std::string> args;
    const char* expected;  // in the screen
    const char* absent;
  };
  const Case cases[] = {
      {"256 colours", {}, {}, "\x1b[38;5;", "<html"},
      {"24-bit colours", {"COLORTERM=truecolor"}, {}, "\x1b[38;2;", "\x1b[38;5;"},
      {"24-bit colours", {"COLORTERM=24bit"}, {}, "\x1b[38;2;", "<html"},
      {"no colour", {"NO_COLOR=1"}, {}, "import re", "\x1b["},
      {"colour asked for", {"NO_COLOR=1"}, {"-O", "xterm256"}, "\x1b[38;5;", "<html"},
      {"HTML asked for", {"COLORTERM=truecolor"}, {"-O", "html"}, "<html>", "\x1b[38;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.args;
    args.push_back(sample("sample.py"));
    TerminalSession s = session(args);
    s.environment.insert(s.environment.end(), c.environment.begin(), c.environment.end());
    TerminalResult r = run(s);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.screen, c.expected));
    EXPECT_FALSE(contains(r.screen, c.absent));
  }
  // Into a file, whatever the terminal says, the plug-in's HTML.
  TerminalSession s = session({sample("sample.py")});
  s.environment.insert(s.environment.end(), {"COLORTERM=truecolor", "COLORFGBG=0;15"});
  s.outputToFile = true;
  const TerminalResult file = run(s);
  TerminalSession html = session({"-O", "html", sample("sample.py")});
  html.outputToFile = true;
  EXPECT_EQ(file.output, run(html).output);
  EXPECT_TRUE(contains(file.output, "<title>sample.py</title>"));
  EXPECT_FALSE(contains(file.screen, "\x1b]11;"));  // and the terminal is not asked
}

// The theme follows the terminal's background: COLORFGBG, else the terminal's answer to OSC 11,
// else dark. The answer is never echoed nor left for the shell.
TEST_F(FirstContactTest, ThemeForTheTerminalsBackground) {
  struct Case {
    const char* what;
    const char* colorFgBg;  // "" unset
    const char* reply;      // the answer to OSC 11; "" none
    bool attributes;        // the terminal answers the device-attributes request
    std::vector<std::string> args;
    const char* expected;
    bool asks;  // the terminal is asked
  };
  const Case cases[] = {
      {"black answer", "", kBlackReply, true, {}, kDarkThemeText, true},
      {"white answer", "", kWhiteReply, true, {}, kLightThemeText, true},
      {"light grey answer",
       "",
       "\x1b]11;rgb:dddd/dddd/dddd\x1b\\",
       true,
       {},
       kLightThemeText,
       true},
      {"short channels", "", "\x1b]11;rgb:f/f/f\x1b\\", true, {}, kLightThemeText, true},
      {"no OSC 11", "", "", true, {}, kDarkThemeText, true},
      {"no answer at all", "", "", false, {}, kDarkThemeText, true},
      {"COLORFGBG light", "0;15", kBlackReply, true, {}, kLightThemeText, false},
      {"COLORFGBG dark", "15;default;0", kWhiteReply, true, {}, kDarkThemeText, false},
      {"COLORFGBG unclear", "default;default", kWhiteReply, true, {}, kLightThemeText, true},
      {"a theme given", "", kWhiteReply, true, {"-s", "midnight"}, "\x1b[38;5;7m", false},
      {"ANSI on white", "", kWhiteReply, true, {"-O", "ansi"}, "\x1b[00;01;34mimport", true},
      {"ANSI on black", "", kBlackReply, true, {"-O", "ansi"}, "\x1b[00;33mimport", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.args;
    args.push_back(sample("sample.py"));
    TerminalSession s = session(args);
    if (*c.colorFgBg) s.environment.push_back(std::string("COLORFGBG=") + c.colorFgBg);
    s.backgroundReply = c.reply;
    s.answersAttributes = c.attributes;
    TerminalResult r = run(s);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.screen, c.expected));
    EXPECT_EQ(contains(r.screen, "\x1b]11;?"), c.asks);
    EXPECT_FALSE(contains(r.screen, "rgb:"));  // the answer was not echoed
    EXPECT_FALSE(contains(r.screen, "62;22c"));
    EXPECT_EQ(r.unread, 0u);  // nor left for the shell
    EXPECT_TRUE(r.echoes);    // and the terminal is as it was
  }
}

// Observation 2: standard input, pipes and files without a suffix find their language.
TEST_F(FirstContactTest, LanguageFromContentAndUsualNames) {
  const std::string gitShow =
      "commit 3b18e51a9c4f2d3b18e51a9c4f2d3b18e51a9c4f\nAuthor: A U Thor <a@example.org>\n\n"
      "    Count from one\n\n"
      "diff --git a/main.c b/main.c\n--- a/main.c\n+++ b/main.c\n@@ -1 +1 @@\n"
      "-int count = 0;\n+int count = 1;\n";
  struct Case {
    const char* what;
    std::string input;  // standard input; "" for the file below
    const char* file;   // written with `content` and converted
    std::string content;
    const char* expected;
  };
  const std::string python = "#!/usr/bin/env python3\nimport os\n";
  const Case cases[] = {
      {"git show | chromasyn", gitShow, "", "", "\x1b[00;32m+int count = 1;"},
      {"#! python on standard input", python, "", "", "\x1b[00;33mimport"},
      {"#! behind a byte-order mark", "\xEF\xBB\xBF" + python, "", "", "\x1b[00;33mimport"},
      {"#! with env options", "#!/usr/bin/env -S python3 -u\nimport os\n", "", "",
       "\x1b[00;33mimport"},
      {"XML", "", "page", "<?xml version=\"1.0\"?>\n<a b=\"c\"/>\n", "\x1b[00;31m\"c\""},
      {"PHP", "", "index", "<?php\necho \"hi\";\n", "\x1b[00;31m\"hi\""},
      {"diff", "", "change", "diff --git a/x b/x\n-old\n+new\n", "\x1b[00;31m-old"},
      {"upper-case suffix", "", "UPPER.PY", "import os\n", "\x1b[00;33mimport"},
      {"backup", "", "f.py.bak", "import os\n", "\x1b[00;33mimport"},
      {"original", "", "x.c.orig", "int x;\n", "\x1b[00;32mint"},
      {"template", "", "config.h.in", "#define X 1\n", "\x1b[00;35m#define"},
      {"modeline", "", "script", "# vim: set ft=python:\nimport os\n", "\x1b[00;33mimport"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalSession s = session({"-O", "ansi"});
    if (*c.file) {
      s.args.push_back(dir.write(c.file, c.content));
    } else {
      s.input = c.input;
    }
    s.outputToFile = true;
    TerminalResult r = run(s);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.output, c.expected)) << r.output;
    EXPECT_EQ(r.screen, "");  // no notice
  }
  TerminalSession unknown = session({"-O", "ansi"});
  unknown.input = "just some words\n";
  unknown.outputToFile = true;
  EXPECT_EQ(run(unknown).screen,
            "chromasyn: no language recognised for standard input (by a modeline, its #! line or "
            "its content); writing it uncoloured (choose one with -S LANG)\r\n");
}

// Observation 3: the names people type, and the nearest names for the misspelt ones.
TEST_F(FirstContactTest, NamesPeopleType) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* screen;  // part of what the terminal shows
  };
  const std::string js = dir.write("in.js", "function f() { return 1; }\n");
  const Case cases[] = {
      {{"-S", "javascript", js}, 0, "\x1b[00;33mfunction"},
      {{"-S", "node", js}, 0, "\x1b[00;33mfunction"},
      {{"-S", "shell", js}, 0, "\x1b[00;33mfunction"},
      {{"-S", "bash", js}, 0, "\x1b[00;33mfunction"},
      {{"-S", "golang", js}, 0, "\x1b[00;33mreturn"},
      {{"-S", "makefile", js}, 0, "return \x1b[00;34m1"},
      {{"-S", "text", js}, 0, "function f() { return 1; }"},
      {{"-S", "Python", js}, 0, "\x1b[00;33mreturn"},
      {{"-S", "JS", js}, 0, "\x1b[00;33mfunction"},
      {{"-s", "Midnight", js}, 0, "function"},
      {{"-S", "pyhton", js},
       64,
       "unknown language 'pyhton' (did you mean python? see --list-langs)"},
      {{"-s", "midnigt", js},
       3,
       "unknown theme 'midnigt' (did you mean midnight? see --list-themes)"},
      {{"--line-numbrs", js},
       64,
       "unknown option '--line-numbrs' (did you mean --line-numbers? see --help)"},
      {{"--list-langs"}, 0, "(also: golang)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-O", "ansi"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args[c.args.size() > 1 ? 1 : 0]);
    TerminalSession s = session(args);
    s.outputToFile = true;
    TerminalResult r = run(s);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(contains(r.output + r.screen, c.screen)) << r.output << r.screen;
    if (c.status == 0) {
      EXPECT_EQ(r.screen, "");
    }
  }
  // "text" is the uncoloured language: no colour at all.
  TerminalSession text = session({"-O", "ansi", "-S", "text", js});
  text.outputToFile = true;
  EXPECT_EQ(run(text).output, "function f() { return 1; }\n");
}

// Observation 4: added lines, removed lines and hunk headers in three colours.
TEST_F(FirstContactTest, DiffLinesInThreeColours) {
  // The sequence in force at the first run of text that starts with `text`.
  const auto sequenceBefore = [](const std::string& document, const std::string& text) {
    for (const ColouredText& run : colouredRuns(document, kWhite, kBlack)) {
      if (run.text.rfind(text, 0) == 0) return run.sequence;
    }
    return std::string("(not found)");
  };
  for (const char* format : {"ansi", "xterm256", "truecolor"}) {
    for (const char* reply : {kBlackReply, kWhiteReply}) {
      SCOPED_TRACE(std::string(format) + (reply == kBlackReply ? " dark" : " light"));
      TerminalSession s = session({"-O", format, sample("sample.diff")});
      s.backgroundReply = reply;
      const std::string screen = run(s).screen;
      const std::string added = sequenceBefore(screen, "+int count = 1;");
      const std::string removed = sequenceBefore(screen, "-int count = 0;");
      const std::string hunk = sequenceBefore(screen, "@@ -1,5 +1,6 @@");
      EXPECT_NE(added, removed);
      EXPECT_NE(added, hunk);
      EXPECT_NE(removed, hunk);
    }
  }
  TerminalSession html = session({"-O", "html", sample("sample.diff")});
  html.outputToFile = true;
  const std::string page = run(html).output;
  std::smatch added, removed, hunk;
  ASSERT_TRUE(std::regex_search(page, added, std::regex(R"(\.hl\.added \{ color:(#\w+))")));
  ASSERT_TRUE(std::regex_search(page, removed, std::regex(R"(\.hl\.removed \{ color:(#\w+))")));
  ASSERT_TRUE(std::regex_search(page, hunk, std::regex(R"(\.hl\.hunk \{ color:(#\w+))")));
  EXPECT_EQ(added[1], "#008000");
  EXPECT_EQ(removed[1], "#c00000");
  EXPECT_EQ(hunk[1], "#0080c0");
  EXPECT_TRUE(contains(page, "<span class=\"hl added\">+int count = 1;</span>"));
  EXPECT_TRUE(contains(page, "<span class=\"hl removed\">-int count = 0;</span>"));
}

}  // namespace
}  // namespace chromasyn::test
