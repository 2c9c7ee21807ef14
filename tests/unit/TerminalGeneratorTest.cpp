#include "generators/AnsiGenerator.h"
#include "generators/TruecolorGenerator.h"
#include "generators/Xterm256Generator.h"

#include <gtest/gtest.h>

#include <string>

#include "FormatText.h"
#include "TestSupport.h"
#include "VisibleText.h"

namespace chromasyn {
namespace {

using test::fixtureGenerator;

const char kSample[] = "#include \"x.h\"\nint a = 1; // one\n/* two */ printf(\"t\\n\");\n";

TEST(AnsiGenerator, WholeDocument) {
  auto generator = fixtureGenerator(Ansi);
  EXPECT_EQ(
      generator->generateString(kSample),
      "\x1b[00;35m#include\x1b[m \x1b[00;31m\"x.h\"\x1b[m\x1b[00;35m\x1b[m\n"
      "\x1b[00;33mint\x1b[m a \x1b[00;00m=\x1b[m \x1b[00;34m1\x1b[m\x1b[00;00m;\x1b[m "
      "\x1b[00;34m// one\x1b[m\n"
      "\x1b[00;34m/* two */\x1b[m \x1b[00;32mprintf\x1b[m\x1b[00;00m(\x1b[m\x1b[00;31m\"t\x1b[m"
      "\x1b[00;35m\\n\x1b[m\x1b[00;31m\"\x1b[m\x1b[00;00m);\x1b[m\n");
}

TEST(AnsiGenerator, KeywordClassesAfterTheFirstAreGreen) {
  test::TempDir dir;
  const std::string language =
      dir.write("k.lang", "$keywords(a)=one\n$keywords(b)=two\n$keywords(c)=three\n");
  auto generator = fixtureGenerator(Ansi, "");
  generator->loadLanguage(language);
  EXPECT_EQ(generator->generateString("one two three"),
            "\x1b[00;33mone\x1b[m \x1b[00;32mtwo\x1b[m \x1b[00;32mthree\x1b[m\n");
}

// Line numbers are grey: the black of old vanished on a dark terminal.
TEST(AnsiGenerator, LineNumbersFragmentsAndPlainBytes) {
  auto generator = fixtureGenerator(Ansi);
  generator->setPrintLineNumbers(true, 1);
  const std::string numbered = generator->generateString("a\tb \xe4\n");
  EXPECT_EQ(numbered, "\x1b[00;90m    1 \x1b[ma\tb \xe4\n");
  generator->setFragment(true);
  EXPECT_EQ(generator->generateString("a\tb \xe4\n"), numbered);
}

// Each palette, over one token of every kind, a keyword of the first and of a later class, and
// the three diff classes; line numbers on.
TEST(AnsiGenerator, Palettes) {
  test::TempDir dir;
  const std::string language = dir.write(
      "p.lang",
      "$keywords(kwa)=if\n$keywords(kwb)=int\n$keywords(added)=add\n$keywords(removed)=del\n"
      "$keywords(hunk)=at\n$stringdelimiters=\"\n$sl_comment=//\n$escchar=regex(\\\\.)\n"
      "$directive=#\n$symbols=;\n");
  const char* input = "#d\nif int add del at;\"s\\n\" 1 // c\n";
  struct Case {
    AnsiPalette palette;
    const char* expected;
  };
  const Case cases[] = {
      {AnsiPalette::Classic,
       "\x1b[00;90m    1 \x1b[m\x1b[00;35m#d\x1b[m\n"
       "\x1b[00;90m    2 \x1b[m\x1b[00;33mif\x1b[m \x1b[00;32mint\x1b[m \x1b[00;32madd\x1b[m "
       "\x1b[00;31mdel\x1b[m \x1b[00;36mat\x1b[m\x1b[00;00m;\x1b[m\x1b[00;31m\"s\x1b[m"
       "\x1b[00;35m\\n\x1b[m\x1b[00;31m\"\x1b[m \x1b[00;34m1\x1b[m \x1b[00;34m// c\x1b[m\n"},
      {AnsiPalette::Dark,
       "\x1b[00;90m    1 \x1b[m\x1b[00;95m#d\x1b[m\n"
       "\x1b[00;90m    2 \x1b[m\x1b[00;33mif\x1b[m \x1b[00;32mint\x1b[m \x1b[00;32madd\x1b[m "
       "\x1b[00;91mdel\x1b[m \x1b[00;36mat\x1b[m\x1b[00;00m;\x1b[m\x1b[00;91m\"s\x1b[m"
       "\x1b[00;95m\\n\x1b[m\x1b[00;91m\"\x1b[m \x1b[00;36m1\x1b[m \x1b[00;36m// c\x1b[m\n"},
      {AnsiPalette::Light,
       "\x1b[00;30m    1 \x1b[m\x1b[00;35m#d\x1b[m\n"
       "\x1b[00;30m    2 \x1b[m\x1b[00;01;34mif\x1b[m \x1b[00;35mint\x1b[m \x1b[00;30;42madd\x1b[m "
       "\x1b[00;31mdel\x1b[m \x1b[00;35mat\x1b[m\x1b[00;00m;\x1b[m\x1b[00;31m\"s\x1b[m"
       "\x1b[00;35m\\n\x1b[m\x1b[00;31m\"\x1b[m \x1b[00;34m1\x1b[m \x1b[00;34m// c\x1b[m\n"},
      {AnsiPalette::None, "    1 #d\n    2 if int add del at;\"s\\n\" 1 // c\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.palette));
    auto generator = fixtureGenerator(Ansi, "");
    generator->setAnsiPalette(c.palette);
    generator->loadLanguage(language);
    generator->setPrintLineNumbers(true, 1);
    EXPECT_EQ(generator->generateString(input), c.expected);
  }
  // A palette set after the language takes effect on its keyword classes too.
  auto generator = fixtureGenerator(Ansi, "");
  generator->loadLanguage(language);
  generator->setAnsiPalette(AnsiPalette::None);
  EXPECT_EQ(generator->generateString("if del"), "if del\n");
}

TEST(TruecolorGenerator, ExactColoursAndAttributes) {
  auto generator = fixtureGenerator(Truecolor);
  generator->setPrintLineNumbers(true, 1);
  EXPECT_EQ(generator->generateString("int x = 1; printf(\"s\"); // c\n"),
            "\x1b[38;2;0;0;0m\x1b[m\x1b[38;2;85;85;85m    1 \x1b[m\x1b[1;38;2;0;0;128mint\x1b[m "
            "\x1b[38;2;0;0;0mx\x1b[m \x1b[38;2;255;128;0m=\x1b[m \x1b[38;2;0;0;0m\x1b[m"
            "\x1b[1;38;2;0;0;255m1\x1b[m\x1b[38;2;0;0;0m\x1b[m\x1b[38;2;255;128;0m;\x1b[m "
            "\x1b[38;2;0;0;0m\x1b[m\x1b[3;4;38;2;128;0;128mprintf\x1b[m\x1b[38;2;0;0;0m\x1b[m"
            "\x1b[38;2;255;128;0m(\x1b[m\x1b[38;2;0;0;0m\x1b[m\x1b[38;2;255;0;0m\"s\"\x1b[m"
            "\x1b[38;2;0;0;0m\x1b[m\x1b[38;2;255;128;0m);\x1b[m \x1b[38;2;0;0;0m\x1b[m"
            "\x1b[3;38;2;128;128;128m// c\x1b[m\x1b[38;2;0;0;0m\x1b[m\n");
}

// A source file must not be able to drive the terminal that shows it: control characters from
// the input, inside tokens or between them, are written in a visible form.
TEST(TerminalEscapeInjection, ControlBytesAreShownNotExecuted) {
  struct Case {
    const char* input;
    const char* expected;  // visible text, sequences of the generator removed
  };
  const Case cases[] = {
      {"a\x1b[2Jb", "a^[[2Jb"},
      {"// \x1b]0;title\x07", "// ^[]0;title^G"},
      {"x\ry", "x^My"},        // a carriage return inside the line, between tokens
      {"\"\x1b\"", "\"^[\""},  // inside a string
      {"a\fb\x7f", "a^Lb^?"},
      {"\ta\t", "\ta"},  // tabs pass, the trailing one is trimmed
      // C1 controls: a string that would set the title of an 8-bit terminal, a raw CSI, and the
      // same characters in UTF-8.
      {"\"\x9d"
       "0;t\x9c\"",
       "\"<U+009D>0;t<U+009C>\""},
      {"a\x9b"
       "2Jb",
       "a<U+009B>2Jb"},
      {"// \xc2\x9b"
       "31m",
       "// <U+009B>31m"},
      // Directional controls would show the code in an order other than its bytes.
      {"if (a) { /* \xe2\x80\xae } \xe2\x81\xa6 */", "if (a) { /* <U+202E> } <U+2066> */"},
      {"s = \"\xe2\x80\xab\xe2\x81\xa9\"", "s = \"<U+202B><U+2069>\""},
      // Letters, dashes and a Latin-1 byte pass.
      {"\xc3\xa4 \xe2\x80\x94 \xe4", "\xc3\xa4 \xe2\x80\x94 \xe4"},
  };
  for (OutputFormat format : {Ansi, Xterm256, Truecolor}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(format) + " " + c.input);
      auto generator = fixtureGenerator(format);
      const std::string document = generator->generateString(c.input);
      EXPECT_EQ(test::visibleText(format, document), std::string(c.expected) + "\n");
      // Nothing but the generator's own colour sequences.
      EXPECT_EQ(test::obeyedByATerminal(document), "");
    }
  }
}

// A directive's text is never markup on a terminal: its control characters are shown, so that a
// comment can neither drive the terminal nor write the clipboard (OSC 52); its line feeds stay.
TEST(TerminalEscapeInjection, DirectiveTextIsShownNotExecuted) {
  for (OutputFormat format : {Ansi, Xterm256, Truecolor}) {
    SCOPED_TRACE(format);
    auto generator = fixtureGenerator(format);
    const std::string document = generator->generateString(
        "// @chromasyn \x1b]52;c;ZXZpbA==\x07$nl\xc2\x9b"
        "2J\xe2\x80\xae\nx");
    EXPECT_EQ(test::visibleText(format, document), "^[]52;c;ZXZpbA==^G\n<U+009B>2J<U+202E>x\n");
    EXPECT_EQ(test::obeyedByATerminal(document), "");
  }
}

TEST(Xterm256Generator, WholeDocument) {
  auto generator = fixtureGenerator(Xterm256);
  EXPECT_EQ(generator->generateString(kSample),
            "\x1b[38;5;0m\x1b[m\x1b[38;5;28m#include\x1b[m \x1b[38;5;10m\"x.h\"\x1b[m"
            "\x1b[38;5;28m\x1b[m\n"
            "\x1b[38;5;0m\x1b[m\x1b[38;5;18mint\x1b[m \x1b[38;5;0ma\x1b[m \x1b[38;5;208m=\x1b[m "
            "\x1b[38;5;0m\x1b[m\x1b[38;5;21m1\x1b[m\x1b[38;5;0m\x1b[m\x1b[38;5;208m;\x1b[m "
            "\x1b[38;5;0m\x1b[m\x1b[38;5;244m// one\x1b[m\n"
            "\x1b[38;5;0m\x1b[m\x1b[38;5;244m/* two */\x1b[m\x1b[38;5;0m\x1b[m "
            "\x1b[38;5;90mprintf\x1b[m\x1b[38;5;0m\x1b[m\x1b[38;5;208m(\x1b[m\x1b[38;5;0m\x1b[m"
            "\x1b[38;5;9m\"t\x1b[m\x1b[38;5;13m\\n\x1b[m\x1b[38;5;9m\"\x1b[m\x1b[38;5;0m\x1b[m"
            "\x1b[38;5;208m);\x1b[m\x1b[38;5;0m\x1b[m\n");
}

TEST(Xterm256Generator, ColoursFromTheTheme) {
  test::TempDir dir;
  const std::string theme =
      dir.write("t.style",
                "$defaultcolour=#ffffff\n$number=#ff0000 bold\n$string=#ff0000\n"
                "$symbol=100 0 0\n$line=#ff8000\n");  // "100" is 256: its low eight bits count
  auto generator = createGenerator(Xterm256);
  generator->loadTheme(theme);
  generator->loadLanguage(test::generatorFixture("mini.lang"));
  generator->setPrintLineNumbers(true, 1);
  generator->setFragment(true);
  EXPECT_EQ(generator->generateString("x;1\"s\""),
            "\x1b[38;5;15m\x1b[38;5;208m    1 \x1b[mx\x1b[m\x1b[38;5;0m;\x1b[m\x1b[38;5;15m\x1b[m"
            "\x1b[38;5;9m1\x1b[m\x1b[38;5;15m\x1b[m\x1b[38;5;9m\"s\"\x1b[m\x1b[38;5;15m\x1b[m\n");
}

TEST(Xterm256Generator, KeywordClassOutsideTheThemeTakesTheStandardColour) {
  test::TempDir dir;
  const std::string language = dir.write("k.lang", "$keywords(kwa)=int\n$keywords(zzz)=long\n");
  auto generator = fixtureGenerator(Xterm256, "");
  generator->loadLanguage(language);
  EXPECT_EQ(generator->generateString("int long"),
            "\x1b[38;5;0m\x1b[m\x1b[38;5;18mint\x1b[m \x1b[38;5;0m\x1b[m\x1b[38;5;0mlong\x1b[m"
            "\x1b[38;5;0m\x1b[m\n");
}

}  // namespace
}  // namespace chromasyn
