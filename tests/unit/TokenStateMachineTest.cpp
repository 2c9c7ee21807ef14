// The tokenizer and the state machine, seen through the format-independent dump of
// DumpGenerator: "kwa{int}" is a keyword run of class kwa, "str{...}" a string run and so on;
// plain text stands bare.
#include <gtest/gtest.h>

#include <string>

#include "DumpGenerator.h"
#include "TestSupport.h"

namespace chromasyn::test {
namespace {

struct Case {
  const char* input;
  const char* expected;
};

std::string tinyLang() { return sourceDir() + "/tests/fixtures/engine/tiny.lang"; }

void runCases(const std::string& lang, const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(testing::Message() << "row " << (c - begin) << ": " << c->input);
    EXPECT_EQ(dump(lang, c->input), c->expected);
  }
}

TEST(TokenStateMachine, RunsOfEachState) {
  const Case cases[] = {
      {"int x=10;", "kwa{int} xsym{=}num{10}sym{;}\n"},
      // Whitespace between two tokens of a run stays inside, after the last one it follows it.
      {"int if x", "kwa{int if} x\n"},
      {"void int", "kwb{void} kwa{int}\n"},
      {"1 2;", "num{1 2}sym{;}\n"},
      {"a = -1", "a sym{= -}num{1}\n"},
      {"x; // note", "xsym{;} slc{// note}\n"},
      {"/* a */ b", "com{/* a */} b\n"},
      {"\"a'b\" 'c\"d'", "str{\"a'b\"} str{'c\"d'}\n"},
      {"\"a\\tb\"", "str{\"a}esc{\\t}str{b\"}\n"},
      // Outside strings an escape is plain text unless the language allows it.
      {"\\n x", "\\n x\n"},
      // The raw-string prefix keeps escapes as string text.
      {"R\"a\\tb\"", "Rstr{\"a\\tb\"}\n"},
      {"#include \"a.h\"", "dir{#include} dstr{\"a.h\"}dir{}\n"},
      {"#x // c\nint", "dir{#x} slc{// c}\ndir{}kwa{int}\n"},
      // Characters nothing claims are one-character plain tokens; bytes pass unchanged.
      {"$ \x7f \xe4", "$ \x7f \xe4\n"},
      {"", "\n"},
      {"a\n", "a\n"},
      {"a\r\nb  \r\n", "a\nb\n"},
      // Lines end at line feeds only: a carriage return inside a line is whitespace.
      {"a\rint\r", "a\rkwa{int}\n"},
  };
  runCases(tinyLang(), std::begin(cases), std::end(cases));
}

TEST(TokenStateMachine, ByteZeroEndsTheInput) {
  EXPECT_EQ(dump(tinyLang(), std::string("a\0b\nc", 5)), "a\n");
  // Also inside a token that a pattern would otherwise take whole.
  TempDir dir;
  std::string lang = dir.write("p.lang", "$sl_comment=regex(//.*)\n");
  EXPECT_EQ(dump(lang, std::string("x // ab\0cd\ne", 13)), "x slc{// ab}\n");
  // A comment directive inserts nothing behind it, and the input still ends there.
  EXPECT_EQ(dump(tinyLang(), std::string("// @chromasyn a\0b\nc", 19)), "a\n");
  EXPECT_EQ(dump(tinyLang(), std::string("// x\0 @chromasyn a\nc", 20)), "slc{// x}\n");
}

TEST(TokenStateMachine, RunsAcrossLines) {
  const Case cases[] = {
      // Runs of simple kinds never continue over a line end.
      {"1\n2", "num{1}\nnum{2}\n"},
      {"int\nint", "kwa{int}\nkwa{int}\n"},
      // Strings and block comments reopen their markup after the line break.
      {"\"ab\ncd\"", "str{\"ab}\nstr{cd\"}\n"},
      {"/* a\n b */ c", "com{/* a}\ncom{ b */} c\n"},
      // Unterminated runs close at the end of the input.
      {"\"ab\ncd", "str{\"ab}\nstr{cd}\n"},
      {"/* a\n", "com{/* a}\n"},
      // A directive continues when its line ends in the continuation symbol (trailing blanks
      // are trimmed first).
      {"#define X \\  \n  1\nint", "dir{#define X \\}\ndir{  1}\nkwa{int}\n"},
      {"#define X\nint", "dir{#define X}\nkwa{int}\n"},
      // The last character of the latest non-empty line decides, so an empty line keeps a
      // directive going.
      {"#a \\\n\nb\nc", "dir{#a \\}\ndir{}\ndir{b}\nc\n"},
      // A line break that ends a nested run's line goes between its closing and reopening
      // markup, also when the next line opens a nested run at once.
      {"#a \\\n/* c */ b\nint", "dir{#a \\}\ndir{}com{/* c */}dir{ b}\nkwa{int}\n"},
      {"\"a\n\\tb\"", "str{\"a}\nstr{}esc{\\t}str{b\"}\n"},
      {"\"a\\t\nb\"", "str{\"a}esc{\\t}\nstr{b\"}\n"},
  };
  runCases(tinyLang(), std::begin(cases), std::end(cases));
}

TEST(TokenStateMachine, LineBreaksInRunsWithLineNumbers) {
  const Case cases[] = {
      {"#a \\\n/* c */ b\nint",
       "line{1 }dir{#a \\}\nline{2 }dir{}com{/* c */}dir{ b}\nline{3 }kwa{int}\n"},
      {"\"a\n\\tb\"", "line{1 }str{\"a}\nline{2 }str{}esc{\\t}str{b\"}\n"},
      {"/* a\n\n b */", "line{1 }com{/* a}\nline{2 }com{}\nline{3 }com{ b */}\n"},
      // Nothing is numbered when the input has no line.
      {"", "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(dump(tinyLang(), c.input,
                   [](DumpGenerator& g) {
                     g.setPrintLineNumbers(true, 1);
                     g.setLineNumberWidth(1);
                   }),
              c.expected);
  }
}

TEST(TokenStateMachine, LanguageFlagsAndPatterns) {
  TempDir dir;
  struct LangCase {
    const char* lang;
    const char* input;
    const char* expected;
  };
  const LangCase cases[] = {
      // Nested comments.
      {"$ml_comment=/* */\n$allownestedcomments=true\n", "/* a /* b */ c */ d",
       "com{/* a /* b */ c */} d\n"},
      {"$ml_comment=/* */\n$allownestedcomments=false\n", "/* a /* b */ c */ d",
       "com{/* a /* b */} c */ d\n"},
      // Only an opener of the comment's own pair adds a level.
      {"$ml_comment=/* */ /+ +/\n$allownestedcomments=true\n", "/* a /+ b +/ c */ d",
       "com{/* a /+ b +/ c */} d\n"},
      // Nesting for the listed pairs only, as in D.
      {"$ml_comment=/* */ /+ +/\n$allownestedcomments=/+\n", "/+ a /+ b +/ c +/ d /* e /* f */ g",
       "com{/+ a /+ b +/ c +/} d com{/* e /* f */} g\n"},
      // A closing delimiter of another pair does not end the comment.
      {"$ml_comment=/* */ (* *)\n$allownestedcomments=false\n", "(* a */ b *) c",
       "com{(* a */ b *)} c\n"},
      // A pair without a closing word ends at the next occurrence of its opener.
      {"$ml_comment=%%\n$allownestedcomments=false\n", "%% a %% b", "com{%% a %%} b\n"},
      // Strings with different delimiters.
      {"$string_unequal=<< >>\n", "a << b \" c >> d", "a str{<< b \" c >>} d\n"},
      // Case-insensitive keywords, listed in lower case, match in any case.
      {"$ignorecase=true\n$keywords(kwa)=while\n", "While wHILE x", "kwa{While wHILE} x\n"},
      // A keyword pattern gives its class unless the word is listed.
      {"$keywords(kwa)=foo\n$keywords(kwb)=regex(f\\w+)\n$keywords(kwc)=\n", "foo fab",
       "kwa{foo} kwb{fab}\n"},
      // A pattern match at a column wins over a delimiter there.
      {"$symbols=+\n$sl_comment=regex(\\+\\+.*)\n", "a ++ b + c", "a slc{++ b + c}\n"},
      // Of two rules matching at one column the first listed wins, whatever the lengths.
      {"$symbols=regex(ab)\n$keywords(kwa)=regex(abcd)\n", "abcd", "sym{ab}cd\n"},
      // The capture group chooses the token; a match whose group did not take part is left out.
      {"$symbols=regex(=(>)?,1)\n", "=> =", "=sym{>} =\n"},
      // The first listed delimiter wins, not the longest.
      {"$symbols=- -> >\n", "a->b", "asym{->}b\n"},
      {"$symbols=-> - >\n", "a->b", "asym{->}b\n"},
      // Colouring disabled: raw lines, escaped, without markup or trimming.
      {"$disablehighlighting=true\n$keywords(kwa)=int\n", "int x\t \nb", "int x\t \nb\n"},
      // Extended escapes are runs of their own outside strings.
      {"$escchar=regex(\\\\.)\n$allowextescape=true\n", "a \\n b", "a esc{\\n} b\n"},
      // Regression: digits inside a delimiter word read as the engine's own kinds (line end, end
      // of input, whitespace) cut the input short or lost the text; they mean no kind.
      {"$symbols=<102 -101 *103 +\n", "x <102 -101 *103 y", "x <102 -101 *103 y\n"},
      // An empty match of a pattern claims nothing: the character stays.
      {"$symbols=regex(;*)\n", "a;b", "asym{;}b\n"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const LangCase& c = cases[i];
    SCOPED_TRACE(testing::Message() << "row " << i << ": " << c.input);
    std::string lang = dir.write("lang" + std::to_string(i) + ".lang", c.lang);
    EXPECT_EQ(dump(lang, c.input), c.expected);
  }
}

TEST(TokenStateMachine, KeywordCaseAppliesToCaseInsensitiveLanguagesOnly) {
  TempDir dir;
  std::string insensitive = dir.write("i.lang", "$ignorecase=true\n$keywords(kwa)=while\n");
  std::string sensitive = dir.write("s.lang", "$keywords(kwa)=While\n");
  auto upper = [](DumpGenerator& g) { g.setKeywordCase(Upper); };
  EXPECT_EQ(dump(insensitive, "While x", upper), "kwa{WHILE} x\n");
  EXPECT_EQ(dump(sensitive, "While x", upper), "kwa{While} x\n");
  EXPECT_EQ(dump(insensitive, "wHILE", [](DumpGenerator& g) { g.setKeywordCase(Capitalize); }),
            "kwa{While}\n");
}

TEST(TokenStateMachine, MaskedWhitespace) {
  const Case closeAround[] = {
      {"int  if", "kwa{int}[__]kwa{if}\n"},
      {"int if", "kwa{int_if}\n"},
      // Plain text has markup too (empty here), closed and reopened around the run.
      {"a   b", "a[___]b\n"},
  };
  for (const Case& c : closeAround) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(dump(
                  tinyLang(), c.input, [](DumpGenerator&) {}, WhitespaceDump::MaskedOutsideRuns),
              c.expected);
  }
  EXPECT_EQ(dump(
                tinyLang(), "int  if", [](DumpGenerator&) {}, WhitespaceDump::MaskedInsideRuns),
            "kwa{int[__]if}\n");
}

TEST(TokenStateMachine, LineNumbering) {
  struct NumberCase {
    int start;
    int width;
    bool zeroes;
    const char* expected;
  };
  const NumberCase cases[] = {
      {1, 5, false, "line{    1 }a\nline{    2 }b\n"},
      {7, 5, true, "line{00007 }a\nline{00008 }b\n"},
      {123, 2, false, "line{123 }a\nline{124 }b\n"},
      {0, 3, true, "line{000 }a\nline{001 }b\n"},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(dump(tinyLang(), "a\nb",
                   [&](DumpGenerator& g) {
                     g.setPrintLineNumbers(true, c.start);
                     g.setLineNumberWidth(c.width);
                     g.setLineNumberZeroes(c.zeroes);
                   }),
              c.expected);
  }
}

TEST(TokenStateMachine, MaxLinesStopsTheInput) {
  EXPECT_EQ(dump(tinyLang(), "a\nb\nc\nd\ne", [](DumpGenerator& g) { g.setMaxLines(2); }),
            "a\nb\n");
  EXPECT_EQ(dump(tinyLang(), "a\nb", [](DumpGenerator& g) { g.setMaxLines(0); }), "\n");
  // Pieces of a wrapped line count as lines; the limit holds even when they pass it.
  EXPECT_EQ(dump(tinyLang(), "aaaa bbbb cccc\nx\ny",
                 [](DumpGenerator& g) {
                   g.setMaxLines(2);
                   g.setPreformatting(Simple, 5, 0);
                 }),
            "aaaa\nbbbb\ncccc\n");
}

TEST(TokenStateMachine, WrappedLinesKeepCommentsAndDirectivesOpen) {
  auto wrapAt10 = [](DumpGenerator& g) { g.setPreformatting(Simple, 10, 0); };
  const Case cases[] = {
      {"// aaaa bbbb cccc\nx", "slc{// aaaa}\nslc{bbbb cccc}\nx\n"},
      {"#aaaa bbbb cccc\nx", "dir{#aaaa bbbb}\ndir{cccc}\nx\n"},
      // A line that merely follows a wrapped one is not part of the comment.
      {"x // aaaa bbbb\n// c\nd", "x slc{// aaaa}\nslc{bbbb}\nslc{// c}\nd\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(dump(tinyLang(), c.input, wrapAt10), c.expected);
  }
  // Smart indentation lines continuations up behind the "=".
  EXPECT_EQ(dump(tinyLang(), "x = foo(aaaa, bbbb, cccc);",
                 [](DumpGenerator& g) { g.setPreformatting(Smart, 12, 0); }),
            "x sym{=} foosym{(}aaaasym{,}\n    bbbbsym{,}\n    ccccsym{);}\n");
}

TEST(TokenStateMachine, CommentDirectives) {
  const Case cases[] = {
      {"a\n// @chromasyn <hr>$nl\nb", "a\n<hr>\nb\n"},
      {"// @chromasyn File: $infile to $outfile", "File: stdin to stdout\n"},
      {"// @chromasyn $unknown!", "!\n"},
      {"x // see @chromasyn y\nz", "x yz\n"},
      {"// @chromasyn", "\n"},
      {"//@chromasyn$nl.", "\n.\n"},
      {"// @chromasyn $title|$theme|$font-face|$font-size|$encoding|$linenum",
       "Source file|THEME|Courier New|10|none|1\n"},
      // Only single-line comments carry directives.
      {"/* @chromasyn x */", "com{/* @chromasyn x */}\n"},
  };
  const std::string theme = sourceDir() + "/tests/fixtures/engine/tiny.style";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string expected = c.expected;
    std::size_t at = expected.find("THEME");
    if (at != std::string::npos) expected.replace(at, 5, theme);
    EXPECT_EQ(dump(tinyLang(), c.input), expected);
  }
}

// The switch for input that is not trusted: the comment is an ordinary comment again.
TEST(TokenStateMachine, CommentDirectivesSwitchedOff) {
  auto off = [](DumpGenerator& g) { g.setCommentDirectives(false); };
  EXPECT_EQ(dump(tinyLang(), "a\n// @chromasyn <script>$nl\nb", off),
            "a\nslc{// @chromasyn <script>$nl}\nb\n");
}

TEST(TokenStateMachine, CommentDirectiveLineLeavesTheNumbering) {
  EXPECT_EQ(dump(tinyLang(), "a\n// @chromasyn X\nb\nc",
                 [](DumpGenerator& g) {
                   g.setPrintLineNumbers(true, 1);
                   g.setLineNumberWidth(1);
                 }),
            "line{1 }a\nline{2 }Xb\nline{3 }c\n");
}

// The directive takes a line out of the numbering; a wrapped comment after it must still go on
// across its split.
TEST(TokenStateMachine, WrappedCommentAfterDirectiveStaysOpen) {
  EXPECT_EQ(dump(tinyLang(), "// @chromasyn X\nb\n// aaaa bbbb cccc dddd",
                 [](DumpGenerator& g) { g.setPreformatting(Simple, 16, 0); }),
            "Xb\nslc{// aaaa bbbb}\nslc{cccc dddd}\n");
}

TEST(TokenStateMachine, ConvertingTwiceGivesTheSameBytes) {
  DumpGenerator g;
  g.loadTheme(sourceDir() + "/tests/fixtures/engine/tiny.style");
  g.loadLanguage(tinyLang());
  g.setPrintLineNumbers(true, 1);
  g.setPreformatting(Simple, 6, 4);
  const std::string input = "int a = \"x\\ty\";\n\t/* aaaaaaaaaaaa\n */ b";
  const std::string first = g.generateString(input);
  EXPECT_EQ(g.generateString(input), first);
  EXPECT_NE(first.find("line{    1 }"), std::string::npos);
}

}  // namespace
}  // namespace chromasyn::test
