#include "IgnoreRules.h"

#include <gtest/gtest.h>

#include <string>

namespace chromasyn::cli {
namespace {

using Verdict = IgnoreRules::Verdict;

TEST(IgnoreRules, MatchAsGitDoes) {
  const struct {
    const char* rules;
    const char* path;
    bool folder;
    Verdict expected;
  } cases[] = {
      // A name without "/" matches at any depth, files and folders alike.
      {"*.o\n", "main.o", false, Verdict::Ignore},
      {"*.o\n", "src/deep/main.o", false, Verdict::Ignore},
      {"*.o\n", "main.c", false, Verdict::None},
      {"build\n", "sub/build", true, Verdict::Ignore},
      // "*" and "?" stop at "/"; a leading or middle "/" anchors to the file's folder.
      {"/build\n", "build", true, Verdict::Ignore},
      {"/build\n", "sub/build", true, Verdict::None},
      {"doc/*.txt\n", "doc/a.txt", false, Verdict::Ignore},
      {"doc/*.txt\n", "doc/sub/a.txt", false, Verdict::None},
      {"doc/*.txt\n", "x/doc/a.txt", false, Verdict::None},
      {"a?c\n", "abc", false, Verdict::Ignore},
      {"a?c\n", "a/c", false, Verdict::None},
      // A trailing "/" matches folders only.
      {"logs/\n", "logs", true, Verdict::Ignore},
      {"logs/\n", "logs", false, Verdict::None},
      // "**" across folders.
      {"**/gen\n", "gen", true, Verdict::Ignore},
      {"**/gen\n", "a/b/gen", true, Verdict::Ignore},
      {"out/**\n", "out/a/b.c", false, Verdict::Ignore},
      {"out/**\n", "out", true, Verdict::None},
      {"a/**/z\n", "a/z", false, Verdict::Ignore},
      {"a/**/z\n", "a/b/c/z", false, Verdict::Ignore},
      {"a**b\n", "axxb", false, Verdict::Ignore},  // not alone between slashes: two stars
      {"a**b\n", "ax/b", false, Verdict::None},
      // Classes, escapes, negation: the last matching line wins.
      {"[abc].c\n", "b.c", false, Verdict::Ignore},
      {"[!abc].c\n", "b.c", false, Verdict::None},
      {"[a-c0-9].c\n", "7.c", false, Verdict::Ignore},
      {"[]].c\n", "].c", false, Verdict::Ignore},
      {"[x\n", "[x", false, Verdict::Ignore},  // an unclosed class is a plain "["
      {"\\#keep\n", "#keep", false, Verdict::Ignore},
      {"\\!bang\n", "!bang", false, Verdict::Ignore},
      {"*.h\n!keep.h\n", "keep.h", false, Verdict::Include},
      {"!keep.h\n*.h\n", "keep.h", false, Verdict::Ignore},
      // Comments, blank lines, CR LF and trailing blanks; an escaped blank stays.
      {"# *.c\n\n   \n", "a.c", false, Verdict::None},
      {"*.c \t\r\n", "a.c", false, Verdict::Ignore},
      {"a\\ \n", "a ", false, Verdict::Ignore},
      {"a\\ \n", "a", false, Verdict::None},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(std::to_string(i) + ": " + c.rules + " / " + c.path);
    EXPECT_EQ(IgnoreRules(c.rules).match(c.path, c.folder), c.expected);
  }
}

// A pattern made to backtrack takes time proportional to its length times the path's.
TEST(IgnoreRules, StarsDoNotBacktrackWithoutBound) {
  std::string pattern;
  for (int i = 0; i < 60; ++i) pattern += "*a";
  pattern += "b\n";
  const std::string name(3000, 'a');
  EXPECT_EQ(IgnoreRules(pattern).match(name, false), Verdict::None);
}

}  // namespace
}  // namespace chromasyn::cli
