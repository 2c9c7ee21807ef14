// Strings and comments whose end is taken from their start: the closer template, and what the
// state machine makes of openers, bodies and closers (through the dump of DumpGenerator).
#include <gtest/gtest.h>

#include <string>

#include "DumpGenerator.h"
#include "TestSupport.h"
#include "language/Enclosure.h"

namespace chromasyn::test {
namespace {

struct Case {
  const char* input;
  const char* expected;
};

std::string enclosureLang() { return sourceDir() + "/tests/fixtures/engine/enclosures.lang"; }

TEST(Enclosure, FillPutsTheOpenersGroupsIntoTheTemplate) {
  const std::string_view groups[Enclosure::kMaxGroups + 1] = {"", "==", "a.b", "{[", "",
                                                              "", "",   "",    "",   ""};
  const Case cases[] = {
      {"\\]\\1\\]", "\\]\\=\\=\\]"},
      // Quoted so that it matches literally, also inside a character class.
      {"[^\\2]", "[^a\\.b]"},
      {"\\L1 \\L2 \\L4", "2 3 0"},
      // Backwards, every bracket turned round.
      {"\\P3", "\\]\\}"},
      // A group that did not take part is empty.
      {"x\\4y", "xy"},
      // Other escapes stay, "\\" included: "\\1" is a backslash and a 1.
      {"\\\\1\\d\\g{1}\\Lx\\", "\\\\1\\d\\g{1}\\Lx\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string pattern;
    EXPECT_TRUE(Enclosure::fill(c.input, groups, pattern));
    EXPECT_EQ(pattern, c.expected);
  }
  const std::string tooLong(Enclosure::kMaxGroupLength + 1, 'x');
  const std::string_view longGroup[Enclosure::kMaxGroups + 1] = {"", tooLong};
  std::string pattern;
  EXPECT_TRUE(Enclosure::fill("plain", longGroup, pattern));
  EXPECT_FALSE(Enclosure::fill("\\L1", longGroup, pattern));
}

TEST(Enclosure, BodiesEndAtTheCloserTheirOpenerMade) {
  const Case cases[] = {
      {"a = [==[ x ]] \"y\" ]=] ]==] b", "a sym{=} str{[==[ x ]] \"y\" ]=] ]==]} b\n"},
      {"[=[ a\nb ]=] c", "str{[=[ a}\nstr{b ]=]} c\n"},
      {"--[[ a ]] int", "com{--[[ a ]]} kwa{int}\n"},
      {"--[==[\n]]\n]==] int", "com{--[==[}\ncom{]]}\ncom{]==]} kwa{int}\n"},
      // Raw: no escapes, and no token runs across the closer (the escape "\]" would).
      {"[[a\\tb\\]] int", "str{[[a\\tb\\]]} kwa{int}\n"},
      // Other strings' delimiters inside are text, closing ones of pairs too.
      {"[[ \" ' |} ]] int", "str{[[ \" ' |} ]]} kwa{int}\n"},
      {"[[ a\nint", "str{[[ a}\nstr{int}\n"},
      {"%{a {b} c} d", "str{%{a {b} c}} d\n"},
      {"%{a {\n} b} c", "str{%{a {}\nstr{} b}} c\n"},
      {"q<a>b q(c)d q|e|f", "str{q<a>}b str{q(c)}d str{q|e|}f\n"},
      // An opener is code: inside strings and comments it is text.
      {"\"[[\" int", "str{\"[[\"} kwa{int}\n"},
      {"// [[\nint", "slc{// [[}\nkwa{int}\n"},
      {"/* <<A */\nint", "com{/* <<A */}\nkwa{int}\n"},
      {"#define X [[a]]", "dir{#define X} dstr{[[a]]}dir{}\n"},
      // Plain text: nothing inside it is read, and it has no markup of its own.
      {"__DATA__\n\"a\" \\t // [[\n__END__\nint", "__DATA__\n\"a\" \\t // [[\n__END__\nkwa{int}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(dump(enclosureLang(), c.input), c.expected);
  }
}

TEST(Enclosure, HeredocBodiesStartOnTheNextLine) {
  const Case cases[] = {
      // The rest of the opener's line is code.
      {"x <<END; y // c\nbody \"q\" \\t\nEND\nint",
       "x str{<<END}sym{;} y slc{// c}\nstr{body \"q\"} esc{\\t}\nstr{END}\nkwa{int}\n"},
      {"<<'END'\na\\tb\nEND", "str{<<'END'}\nstr{a\\tb}\nstr{END}\n"},
      // The terminator stands alone on its line, or after blanks for <<-.
      {"<<A\n A\nA\nint", "str{<<A}\nstr{ A}\nstr{A}\nkwa{int}\n"},
      {"<<-A\n x\n  A\nint", "str{<<-A}\nstr{ x}\nstr{  A}\nkwa{int}\n"},
      {"<<A\nA\nint", "str{<<A}\nstr{A}\nkwa{int}\n"},
      // Two heredocs on one line: their bodies follow one another.
      {"<<A <<B\n1\nA\n2\nB\nint", "str{<<A} str{<<B}\nstr{1}\nstr{A}\nstr{2}\nstr{B}\nkwa{int}\n"},
      {"<<A\nx", "str{<<A}\nstr{x}\n"},
      {"<<A", "str{<<A}\n"},
      // A body ended by a line no more indented than the key: that line is code again.
      {"k: |\n  a // b\n\n  c\nd = 1",
       "k: str{|}\nstr{  a // b}\nstr{}\nstr{  c}\nd sym{=} num{1}\n"},
      {" k: |\n  a\n b = 1", " k: str{|}\nstr{  a}\n b sym{=} num{1}\n"},
      {"k: |\nd\n  e", "k: str{|}\nd\n  e\n"},
      {"k: |\n  a", "k: str{|}\nstr{  a}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(dump(enclosureLang(), c.input), c.expected);
  }
}

TEST(Enclosure, CodeRegionsInsideStringsHoldStringsOfTheirOwn) {
  const Case cases[] = {
      {"`a $(int \"`)\" (x)) b` int",
       "str{`a $(}kwa{int} str{\"`)\"} sym{(}xsym{)}str{) b`} kwa{int}\n"},
      // Inside the region's strings, regions open again.
      {"`$(f(`$(g())`))` int", "str{`$(}fsym{(}str{`$(}gsym{()}str{)`}sym{)}str{)`} kwa{int}\n"},
      {"`$(\n  int \"x\"\n)` int", "str{`$(}\n  kwa{int} str{\"x\"}\nstr{)`} kwa{int}\n"},
      // Only the strings that host a region open one.
      {"\"$(int)\" `$` int", "str{\"$(int)\"} str{`$`} kwa{int}\n"},
      {"`$(int", "str{`$(}kwa{int}str{}\n"},
      // The closer of a region is not looked for inside its strings and comments.
      {"`$(f ')' /* ) */ \"x)\n)\" )` int",
       "str{`$(}f str{')'} com{/* ) */} str{\"x)}\nstr{)\"} str{)`} kwa{int}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(dump(enclosureLang(), c.input), c.expected);
  }
}

// A region of code changes which openers are read inside it: |...| strings only there, and no
// --[[ comments. Its opening and closing tokens are plain text.
TEST(Enclosure, CodeRegionsChooseTheOpenersReadInside) {
  const Case cases[] = {
      {"<q>|a /* b| --[[x]] int</q> |c| --[[y]]",
       "sym{<}q>str{|a /* b|} sym{--}str{[[x]]} kwa{int}<sym{/}qsym{>} |c| com{--[[y]]}\n"},
      // Its closer is not looked for inside its strings.
      {"<q>\n\"</q>\" |</q>|\n</q> |d|",
       "sym{<}q>\nstr{\"</q>\"} str{|</q>|}\n<sym{/}qsym{>} |d|\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(dump(enclosureLang(), c.input), c.expected);
  }
}

// A region's closer is searched again behind each string of its code; a result from an earlier
// start stands only where the later search cannot find another: not for a closer that reads
// where its search starts (\G), nor for a match tried before the string's end that \K moves
// behind it.
TEST(Enclosure, ClosersThatReadTheSearchStartAreSearchedAgain) {
  TempDir dir;
  const std::string lang = dir.write("start.lang",
                                     "$stringdelimiters='\n"
                                     "$symbols=( ) < >\n"
                                     "$code_open(g)=regex(<g>)\n"
                                     "$close(g)=regex(\\G\\))\n"
                                     "$code_open(k)=regex(<k>)\n"
                                     "$close(k)=regex(a.*\\K\\))\n"
                                     "$code_open(p)=regex(<p>)\n"
                                     "$close(p)=regex(\\))\n");
  const Case cases[] = {
      // Only right behind the string: the search from the opener's end finds nothing.
      {"<g>'a') )", "<g>str{'a'}) sym{)}\n"},
      {"<g>'a' ) )", "<g>str{'a'} sym{) )}\n"},
      // From the opener the match starts at "a"; from the string's end there is no "a" left.
      {"<k>'a')) )", "<k>str{'a'}sym{)) )}\n"},
      {"<k>'a' a)) )", "<k>str{'a'} asym{))} )\n"},
      // A plain closer found far behind the strings is the same match whichever start.
      {"<p>'a' 'b' ( ) )", "<p>str{'a'} str{'b'} sym{(} ) sym{)}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(dump(lang, c.input), c.expected);
  }
}

// Formats that mask whitespace read every token the long way; the runs must be the same.
TEST(Enclosure, MaskedWhitespaceGivesTheSameRuns) {
  const Case cases[] = {
      {"[[ a\n|} ]] b", "str{[[_a}\nstr{|}_]]}_b\n"},
      {"<<A x\nA\nint", "str{<<A}_x\nstr{A}\nkwa{int}\n"},
      {"k: |\n  a\nd", "k:_str{|}\nstr{[__]a}\nd\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(
        dump(
            enclosureLang(), c.input, [](DumpGenerator&) {}, WhitespaceDump::MaskedInsideRuns),
        c.expected);
  }
}

}  // namespace
}  // namespace chromasyn::test
