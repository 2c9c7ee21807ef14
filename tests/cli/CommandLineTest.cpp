/*
 * Checks the command-line parser, the help text, the man page and the output suffixes of the
 * command-line tool. The parser tests are tables: a row's arguments go through parseCommandLine,
 * and either the resulting options are put to the row's check or the error text is compared word
 * for word. The help and man page tests are chained, since the option names looked up in the page
 * are taken from helpText(). Rows share no state, so they can be added or reordered freely, but
 * changing the wording of a message means changing its row here too.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace chromasyn::cli {
namespace {

// Cuts at runs of whitespace and knows no quoting, so "-O rtf" becomes two arguments and ""
// becomes none. A value that holds a blank cannot be written in a table that uses this; such rows
// need a ready-made vector of arguments.
std::vector<std::string> split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Each row pairs one spelling with a test of the options it must produce. Short options may be
// bundled, and one that takes a value ends the bundle with the rest of the word: "-lt8" is -l
// followed by -t with the value 8. A value may also be the next word, as in "-O rtf" or
// "--out-format html32".
TEST(CommandLine, SpellingsOfValuesAndFlags) {
  struct Case {
    const char* args;
    // A lambda without captures converts to this plain function pointer, so a check can look at
    // nothing but the options passed to it.
    bool (*check)(const CliOptions&);
  };
  const Case cases[] = {
      {"-O rtf", [](const CliOptions& o) { return o.format == Rtf; }},
      {"-Olatex", [](const CliOptions& o) { return o.format == Latex; }},
      {"--out-format=xterm256", [](const CliOptions& o) { return o.format == Xterm256; }},
      {"--out-format html32", [](const CliOptions& o) { return o.format == Html32; }},
      {"-lf", [](const CliOptions& o) { return o.lineNumbers && o.fragment; }},
      {"-lt8", [](const CliOptions& o) { return o.lineNumbers && o.tabWidth == 8; }},
      {"-t 0", [](const CliOptions& o) { return o.tabWidth == 0; }},
      {"-W", [](const CliOptions& o) { return o.wrap == Smart; }},
      {"-V", [](const CliOptions& o) { return o.wrap == Simple; }},
      {"--title=a=b", [](const CliOptions& o) { return o.title == "a=b"; }},
      {"--encoding=none",
       [](const CliOptions& o) { return o.encodingGiven && o.encoding == "none"; }},
      {"--mark-line=3:look --mark-line 7",
       [](const CliOptions& o) {
         // The size is tested first, and && stops there when it is wrong, so the indexes that
         // follow stay within the vector. Repeated --mark-line options add up in the order given,
         // and one without a colon gets an empty title.
         return o.markedLines.size() == 2 && o.markedLines[0].first == 3 &&
                o.markedLines[0].second == "look" && o.markedLines[1].first == 7 &&
                o.markedLines[1].second.empty();
       }},
      {"--mark-line=4:a:b", [](const CliOptions& o) { return o.markedLines[0].second == "a:b"; }},
      {"--keyword-case=capitalize",
       [](const CliOptions& o) { return o.keywordCase == Capitalize; }},
      {"--page-size letter", [](const CliOptions& o) { return o.pageSize == "letter"; }},
      {"-j 3", [](const CliOptions& o) { return o.jobs == 3; }},
      {"a.c - -- -b.c",
       [](const CliOptions& o) {
         // A lone "-" counts as an input. "--" is dropped and ends the options, which is why
         // "-b.c" after it is an input and not a bundle of flags.
         return o.inputs == std::vector<std::string>{"a.c", "-", "-b.c"};
       }},
      {"--list-langs", [](const CliOptions& o) { return o.action == CliOptions::ListLangs; }},
      {"-h", [](const CliOptions& o) { return o.action == CliOptions::Help; }},
      {"",
       [](const CliOptions& o) {
         // The plug-in's configuration.
         return o.format == Html && o.style == "notepad_pp" && o.tabWidth == 4 && o.wrap == None &&
                o.lineLength == 80 && !o.encodingGiven && o.linkStyle.empty() && o.inputs.empty();
       }},
  };
  for (const Case& c : cases) {
    // The expectations below read the same for each row, so the trace is what tells which
    // arguments failed.
    SCOPED_TRACE(c.args);
    ParseResult r = parseCommandLine(split(c.args));
    // A failed parse leaves the test here, before a check can index into a list of marked lines
    // that was not filled.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(c.check(r.options));
  }
}

// The message has to point at the exact culprit: for "-lq" it names '-q', not the whole bundle,
// because -l was fine. A bad value is reported under the long name even when the short one was
// typed, so "-j 0" complains about --jobs.
TEST(CommandLine, UsageErrorsNameTheProblem) {
  struct Case {
    const char* args;
    const char* error;
  };
  // Several rows sit just outside a range or a spelling: 0 is too small for --line-length, which
  // starts at 1, while -t accepts 0 and refuses -1. The "-1" after -t is taken as its value
  // although it starts with a dash. "4x" shows that a number must use up the whole value, and
  // "UPPER" and "A4" that names are matched with their case.
  const Case cases[] = {
      {"-O htm",
       "unknown output format 'htm' (known: html, xhtml, rtf, latex, tex, xml, ansi, "
       "xterm256, truecolor, html32)"},
      {"--colour", "unknown option '--colour' (see --help)"},
      {"-x", "unknown option '-x' (see --help)"},
      {"-lq", "unknown option '-q' (see --help)"},
      {"--output", "option '--output' needs a value (FILE)"},
      {"--fragment=yes", "option '--fragment' takes no value"},
      {"-t -1", "bad value '-1' for --tab-width (expected a whole number from 0 to 100)"},
      {"--tab-width=4x", "bad value '4x' for --tab-width (expected a whole number from 0 to 100)"},
      {"--line-length=0",
       "bad value '0' for --line-length (expected a whole number from 1 to 1000000)"},
      {"-j 0", "bad value '0' for --jobs (expected a whole number from 1 to 1024)"},
      {"--line-number-start=99999999999",
       "bad value '99999999999' for --line-number-start (expected a whole number from 0 to "
       "1000000000)"},
      {"--mark-line=x:y",
       "bad value 'x:y' for --mark-line (expected a line number, optionally followed by :TITLE)"},
      {"--keyword-case=UPPER",
       "bad value 'UPPER' for --keyword-case (expected upper, lower or capitalize)"},
      {"--page-size=A4",
       "bad value 'A4' for --page-size (expected a3, a4, a5, b4, b5, b6, letter or legal)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // An expectation that does not stop the test, so one run shows all the messages that differ.
    EXPECT_EQ(parseCommandLine(split(c.args)).error, c.error);
  }
}

// Values that a format writes into its markup as they are must fit their place there.
// Regressions: a class name added an event attribute to every span, a font or font size closed
// the style element and opened a script or added \\input to LaTeX, an encoding went raw into the
// XML declaration.
TEST(CommandLine, ValuesThatWouldAddMarkupAreRefused) {
  struct Case {
    // Ready-made arguments instead of a line for split(), because values such as "DejaVu Sans
    // Mono" contain blanks.
    std::vector<std::string> args;
    const char* error;  // "" when the values fit
  };
  // What is allowed depends on the output format, so most refusals have an accepted counterpart.
  // The font size "10.5" passes for the default HTML, while LaTeX takes a size command such as
  // "small". A blank in --link-style passes for HTML, while TeX refuses a value with characters
  // beyond its list.
  const Case cases[] = {
      {{"--class-name=hl\" onmouseover=\"alert(1)"},
       "bad value 'hl\" onmouseover=\"alert(1)' for --class-name (expected a CSS class name: "
       "letters, digits, '-' and '_', starting with a letter)"},
      {{"--class-name=code-1_x"}, ""},
      {{"--font=x';}</style><script>"},
       "bad value 'x';}</style><script>' for --font (expected a font name of letters, digits, "
       "blanks, '-', '_' and '.')"},
      {{"--font=DejaVu Sans Mono"}, ""},
      {{"-O", "rtf", "--font=Courier;}}"},
       "bad value 'Courier;}}' for --font (expected a font "
       "name of letters, digits, blanks, '-', '_' and '.')"},
      {{"-O", "latex", "--font=ttfamily\\input{/etc/passwd}"},
       "bad value 'ttfamily\\input{/etc/passwd}' for --font (expected one of ttfamily, sffamily, "
       "rmfamily, itshape, slshape, scshape, upshape, bfseries, mdseries, normalfont)"},
      // A command name alone could be any command.
      {{"-O", "tex", "--font=input"},
       "bad value 'input' for --font (expected one of tt, rm, it, sl, bf, tentt, tenrm, sevenrm, "
       "fiverm, tenbf, sevenbf, fivebf, tensl, tenit)"},
      {{"-O", "latex", "--font=sffamily", "--font-size=small"}, ""},
      {{"-O", "xml", "--font=A \"B\""}, ""},  // escaped there
      {{"--font-size=10;}</style>"},
       "bad value '10;}</style>' for --font-size (expected a number of points)"},
      {{"--font-size=10.5"}, ""},
      {{"-O", "latex", "--font-size=write"},
       "bad value 'write' for --font-size (expected one of tiny, scriptsize, footnotesize, small, "
       "normalsize, large, Large, LARGE, huge, Huge)"},
      {{"-O", "xhtml", "--encoding=UTF-8\"?><!DOCTYPE x>"},
       "bad value 'UTF-8\"?><!DOCTYPE x>' for --encoding (expected an encoding name such as UTF-8 "
       "or ISO-8859-1)"},
      {{"--encoding=windows-1252"}, ""},
      {{"-O", "tex", "--link-style=a}\\input x"},
       "bad value 'a}\\input x' for --link-style (expected a file name of letters, digits, '.', "
       "'_', '-' and '/', which TeX can read)"},
      {{"-O", "html", "--link-style=my style.css"}, ""},  // escaped there
  };
  for (const Case& c : cases) {
    // The last argument holds the value under test, after any -O that sets the format. A row
    // therefore needs at least one argument, as back() on an empty vector is undefined.
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(parseCommandLine(c.args).error, c.error);
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  // The list below is kept by hand and holds the short form, the long form and the placeholder
  // exactly as the help prints them. A new option needs an entry here, and a renamed placeholder
  // such as FMT breaks its entry.
  std::string help = helpText();
  for (const char* option : {"-O, --out-format=FMT",
                             "-o, --output=FILE",
                             "-d, --outdir=DIR",
                             "--index",
                             "-S, --syntax=LANG",
                             "-s, --style=THEME",
                             "--data-dir=DIR",
                             "--link-style=FILE",
                             "--style-infile=FILE",
                             "-f, --fragment",
                             "-T, --title=TEXT",
                             "--encoding=NAME",
                             "--font=NAME",
                             "--font-size=SIZE",
                             "-l, --line-numbers",
                             "--line-number-start=N",
                             "--line-number-width=N",
                             "--line-number-zeroes",
                             "-W, --wrap",
                             "-V, --wrap-simple",
                             "--line-length=N",
                             "-t, --tab-width=N",
                             "--max-lines=N",
                             "--mark-line=N[:TITLE]",
                             "--keyword-case=CASE",
                             "--validate-input",
                             "--no-directives",
                             "--inline-css",
                             "--ordered-list",
                             "--anchors",
                             "--anchor-prefix=TEXT",
                             "--class-name=NAME",
                             "--enclose-pre",
                             "--quote-dq",
                             "--shorthand-off",
                             "--page-size=NAME",
                             "--reformat=SCHEME",
                             "-j, --jobs=N",
                             "--list-langs",
                             "--list-themes",
                             "--list-schemes",
                             "--version",
                             "-h, --help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

// The man page is written by hand; every option of the help must be in it.
TEST(CommandLine, ManPageCoversEveryOption) {
  std::string page =
      chromasyn::test::readFile(chromasyn::test::sourceDir() + "/cli/chromasyn.1.in");
  // With an empty page each lookup below would fail, so the test stops here with a single failure
  // instead of one per option.
  ASSERT_FALSE(page.empty());
  std::string help = helpText();
  // The group captures the name without its leading dashes and ends at the first character outside
  // the set: "--mark-line=N[:TITLE]" gives "mark-line".
  std::regex option("--([a-z0-9-]+)");
  // The iterator refers to both the help string and the regex without copying them, so the two
  // must be named variables that outlive the loop. The default-constructed `end` marks the end of
  // the matches.
  for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) {
    std::string name = (*it)[1];
    std::string roff;
    // The page source writes a dash as \- so that it is not typeset as a hyphen. The name has to
    // be spelled the same way before the search: "--tab-width" becomes "\-\-tab\-width".
    for (char c : "--" + name) roff += c == '-' ? "\\-" : std::string(1, c);
    EXPECT_NE(page.find(roff), std::string::npos) << roff;
  }
}

// The suffix does not identify the format: Latex and Tex share ".tex", and Ansi and Truecolor
// share ".ansi".
TEST(CommandLine, OutputSuffixes) {
  struct Case {
    OutputFormat format;
    const char* suffix;
  };
  const Case cases[] = {{Html, ".html"},     {XHtml, ".xhtml"},   {Rtf, ".rtf"},
                        {Latex, ".tex"},     {Tex, ".tex"},       {Xml, ".xml"},
                        {Ansi, ".ansi"},     {Xterm256, ".html"}, {Html32, ".html"},
                        {Truecolor, ".ansi"}};
  // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  for (const Case& c : cases) EXPECT_STREQ(outputSuffix(c.format), c.suffix) << c.format;
}

}  // namespace
}  // namespace chromasyn::cli
