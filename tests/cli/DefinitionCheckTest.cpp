/*
 * Checks the checker for language definitions and themes, from its report text up to the exit
 * status of --check. Most tests write a small definition into a temporary folder, run
 * DefinitionCheck on its path and compare the whole report, so a missing, extra or reordered line
 * fails as much as a wrong word. The remaining tests hold the man page against the keys the
 * loaders know, run the checker over the shipped data and drive the tool itself in-process.
 */
#include "DefinitionCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "InProcessTool.h"
#include "TestSupport.h"
#include "language/LanguageRules.h"
#include "theme/Theme.h"

namespace chromasyn::cli {
namespace {

// One row of the language and theme tables. An empty report means that the content must pass
// without a remark, which guards against false alarms.
struct Case {
  const char* content;
  const char* report;  // with "F" for the file's path
};

// The report for `content` written to `name` in `dir`, with the path shown as "F".
std::string reportFor(const test::TempDir& dir, const std::string& name, const char* content) {
  // The report quotes the full path, which differs with the temporary folder, so it has to be
  // replaced before a fixed text can be compared.
  const std::string path = dir.write(name, content);
  std::string report = DefinitionCheck(path).report();
  // Searches from the start again after each replacement. The loop ends because every round
  // removes one occurrence and "F" cannot contain the path. Paths of other files, such as an
  // included one, stay as they are.
  for (std::string::size_type at; (at = report.find(path)) != std::string::npos;) {
    report.replace(at, path.size(), "F");
  }
  return report;
}

// The rows go from unknown keys through patterns and values to delimiters and enclosures. A
// problem is reported at the line of the key that has it, counted from 1; where two lines
// conflict, the later one is reported and the message names the earlier.
TEST(DefinitionCheck, FindsEachFaultOfALanguageDefinition) {
  // Offsets count within the pattern, without "regex(" and the last parenthesis. In regex(#(.*$)
  // that last parenthesis closes regex, leaving "#(.*$" with its group open, and the fault is
  // found at its end, offset 5. Likewise "[a-" is three characters long and fails at offset 3.
  const Case cases[] = {
      // Keys the loader does not know, with the nearest one it does.
      {"$keywrds(kwa)=if\n", "F:1: unknown key '$keywrds(kwa)'; did you mean '$keywords(kwa)'?\n"},
      {"$description=x\n$sl_coment=//\n",
       "F:2: unknown key '$sl_coment'; did you mean '$sl_comment'?\n"},
      {"$zzzqqq=1\n", "F:1: unknown key '$zzzqqq', ignored\n"},
      {"$symbols=( )\n$keywords(kwa)=if\n$symbols=;\n",
       "F:3: '$symbols' given again; only the first, on line 1, counts\n"},
      // Patterns that do not compile, with the pattern library's reason and offset.
      {"$sl_comment=regex(#(.*$)\n",
       "F:1: Regex failure ( #(.*$ ): missing closing parenthesis at offset 5\n"},
      {"$keywords(kwa)=regex([a-)\n",
       "F:1: Regex compilation failure ([a-): missing terminating ] for character class at offset "
       "3\n"},
      // Values the loader reads otherwise than they are written.
      {"$digit=[0-9]+\n",
       "F:1: $digit takes a pattern, regex(...); this value is ignored and the default applies\n"},
      {"$sl_comment=regex(#.*$) \n",
       "F:1: this value is read as words, not as a pattern: nothing may follow the closing "
       "parenthesis, not even a blank\n"},
      {"$ignorecase=yes\n", "F:1: 'yes' turns $ignorecase off; only 'true' turns it on\n"},
      {"$reformatting=true \n",
       "F:1: 'true ' is not 'true': nothing may follow it, not even a blank\n"},
      {"$rawstringprefix=Rr\n", "F:1: only the first character, 'R', of $rawstringprefix counts\n"},
      // Delimiter words the tokenizer would misread or never reach.
      {"$symbols=( 1 x2\n",
       "F:1: delimiter '1' of $symbols is never read: a word of digits only is taken for a kind "
       "number\n"
       "F:1: delimiter 'x2' of $symbols is misread: the digits after its first character are "
       "taken for its kind\n"},
      {"$sl_comment=-\n$ml_comment=--[ ]--\n",
       "F:2: delimiter '--[' of $ml_comment is never read as such: '-' of $sl_comment (line 1) "
       "comes first in the table and starts the same way\n"},
      {"$stringdelimiters=\"\n$symbols=; \"\n",
       "F:2: delimiter '\"' of $symbols is never read as such: '\"' of $stringdelimiters (line 1) "
       "comes first in the table and is the same word\n"},
      {"$ml_comment=/* */ ## ##\n",
       "F:1: a comment opened by '##' never ends: its closing word is read as another opening one "
       "(give the opening word alone for a comment that ends at its next one)\n"},
      // Enclosures: the keys of a name belong to its openers, and the closer is required.
      {"$string_open(x)=regex(a)\n$close(x)=regex(b)\n$raw(x)=yes\n$closer(x)=regex(c)\n"
       "$close(x)=regex(d)\n",
       "F:3: 'yes' turns $raw(x) off; only 'true' turns it on\n"
       "F:4: unknown key '$closer(x)'; did you mean '$close(x)'?\n"
       "F:5: '$close(x)' given again; only the first, on line 2, counts\n"},
      {"$heredoc(y)=true\n$string_open(z)=regex(a)\n",
       "F:1: '$heredoc(y)' does nothing: no opener $string_open(y), $comment_open(y) or "
       "$text_open(y) in this file\n"
       "F:2: No closer for $string_open(z): $close(z) is missing or wrong\n"},
      {"$ml_comment=/* */ /+ +/\n$allownestedcomments=/+\n", ""},
      {"$ml_comment=/* */\n$allownestedcomments=yes\n",
       "F:2: 'yes' turns $allownestedcomments off; only 'true' turns it on, or the opening words "
       "of $ml_comment\n"},
      // Equal words of one kind, and a string closed by its own opener, read as meant.
      {"$symbols== == ( (\n$string_unequal=''' ''' [[ ]]\n", ""},
      {"$description=Clean\n$keywords(kwa)=if else\n$kw_list(kwb)=int\n$sl_comment=//\n"
       "$ml_comment=/* */\n$digit=regex(\\d+)\n$ignorecase=TRUE\n",
       ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The index comes first because the content often spans several lines and is hard to find in
    // the table by its text alone.
    SCOPED_TRACE(std::to_string(i) + ": " + cases[i].content);
    // A new folder for each row, so no file of an earlier row can be picked up.
    test::TempDir dir;
    // DefinitionCheck is given nothing but a path, so the name has to carry the right extension:
    // ".lang" here and ".style" in the theme table.
    EXPECT_EQ(reportFor(dir, "x.lang", cases[i].content), cases[i].report);
  }
}

TEST(DefinitionCheck, FollowsTheIncludeChain) {
  test::TempDir dir;
  dir.write("base.lang", "$keywrds=x\n$sl_comment=regex(()\n$symbols=;\n");
  // Findings of the including file come first, then those of the included one under its own path
  // and line numbers. Only x.lang is shortened to "F", so base.lang is spelled out through
  // dir.file().
  EXPECT_EQ(reportFor(dir, "x.lang", "$symbols=( )\n$include=base.lang\n"),
            "F:1: the delimiter words of this file are never read: the file it includes brings "
            "its own delimiter table, which replaces this one\n" +
                dir.file("base.lang") + ":1: unknown key '$keywrds'; did you mean '$keywords'?\n" +
                dir.file("base.lang") +
                ":2: Regex failure ( ( ): missing closing parenthesis at "
                "offset 1\n");
  EXPECT_EQ(reportFor(dir, "y.lang", "$description=y\n$include=gone.lang\n"),
            "F:2: cannot read the included file '" + dir.file("gone.lang") + "'\n");
  // The file includes itself, so following includes without remembering the visited files would
  // never return.
  EXPECT_EQ(reportFor(dir, "self.lang", "$include=self.lang\n"), "") << "a cycle is cut";
}

// The same scheme as the language table, applied to colours, font attributes and sizes.
TEST(DefinitionCheck, FindsEachFaultOfATheme) {
  // Colour components are hexadecimal, so "100" means 256 and exceeds ff, which is 255. $kw_group
  // and $kw-group are spellings of one key, hence the second definition of group kwa counts as a
  // repeat. The last row collects unusual forms that must pass: a blank after '#', a component of
  // one digit and an empty $sl-comment, although an empty $symbol is reported.
  const Case cases[] = {
      {"$strng=#ff0000\n", "F:1: unknown key '$strng'; did you mean '$string'?\n"},
      {"$kw_grup(kwa)=#ff0000\n",
       "F:1: unknown key '$kw_grup(kwa)'; did you mean '$kw_group(kwa)'?\n"},
      {"$string=#fff\n",
       "F:1: $string: '#fff' is not a colour: write #rrggbb, six hexadecimal "
       "digits\n"},
      {"$string=red\n",
       "F:1: $string: 'red' is not a colour: write #rrggbb, or three hexadecimal "
       "numbers\n"},
      {"$number=#ff0000bold\n",
       "F:1: $number: the characters after the six digits of "
       "'#ff0000bold' are ignored (a blank missing?)\n"},
      {"$comment=#008000 Italic\n",
       "F:1: $comment: unknown word 'Italic' after the colour (did you mean 'italic'?)\n"},
      {"$bgcolour=#ffffff bold\n",
       "F:1: $bgcolour: 'bold' is ignored: this key takes a colour "
       "only\n"},
      {"$line=100 0 0\n", "F:1: $line: the colour component '100' is above ff\n"},
      {"$symbol=\n", "F:1: $symbol: no colour given: black is used\n"},
      {"$kw_group(kwa)=#ff0000\n$kw-group(kwa)=#00ff00\n",
       "F:2: group 'kwa' is defined again; the first, on line 1, counts\n"},
      {"$fontsize=big\n", "F:1: $fontsize: 'big' is not a size in points\n"},
      {"$fontsize=10\n$bgcolour=#ffffff\n$defaultcolour=# 000000\n$string=ff 80 0 bold italic\n"
       "$sl-comment=\n$kw_group(kwa)=#0000ff underline\n",
       ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::to_string(i) + ": " + cases[i].content);
    test::TempDir dir;
    EXPECT_EQ(reportFor(dir, "x.style", cases[i].content), cases[i].report);
  }
}

// chromasyn-lang(5) is where users learn the keys: each one the loaders read is described there.
TEST(DefinitionCheck, ManPageDescribesEveryKey) {
  std::ifstream in(test::sourceDir() + "/cli/chromasyn-lang.5.in");
  // The extra parentheses around the first argument are needed: without them the line would
  // declare a function instead of a string.
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened also ends up as an empty page and stops the test here.
  ASSERT_FALSE(page.empty());
  std::vector<std::string> keys = LanguageRules::knownKeys();
  // begin() and end() come from two separate calls, so Theme::knownKeys() has to return a
  // reference to one lasting container; iterators into two copies would not form a range.
  keys.insert(keys.end(), Theme::knownKeys().begin(), Theme::knownKeys().end());
  // These keys take a group name in parentheses, which varies. Only the part up to "(" is looked
  // up, so the page may use any name in its examples.
  for (const char* family : {"keywords", "kw_list", "kw_re", "kw_group", "kw-group"}) {
    keys.push_back(std::string(family) + "(");
  }
  for (const std::string& stem : LanguageRules::enclosureKeys()) keys.push_back(stem + "(");
  for (const std::string& key : keys) {
    std::string written = "$";
    // Dashes are escaped as in the page source: "kw-group(" is searched as "$kw\-group(".
    for (char c : key) written += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(written), std::string::npos) << key;
  }
}

// What the project ships must pass what it tells users to run on their own files.
TEST(DefinitionCheck, ShippedDefinitionsAndThemesAreClean) {
  // Counts the files really checked. Without it the test would also pass if the folders were empty
  // or isChecked() turned everything down.
  std::size_t checked = 0;
  for (const char* folder : {"/data/langDefs", "/data/themes"}) {
    for (const auto& entry : std::filesystem::directory_iterator(test::sourceDir() + folder)) {
      // Files that the checker does not handle may lie in these folders and are passed over.
      if (!DefinitionCheck::isChecked(entry.path().string())) continue;
      // A failure needs no trace, since the report itself names the file and line.
      EXPECT_EQ(DefinitionCheck(entry.path().string()).report(), "");
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
}

// Status 0 comes with no output at all, 1 means that a file has problems, and 64 that the command
// line itself was wrong. Problems go to standard output and usage errors to standard error.
TEST(DefinitionCheck, ExitsCleanOnlyWithoutProblems) {
  test::TempDir dir;
  const std::string good = dir.write("good.lang", "$keywords(kwa)=if\n");
  const std::string bad = dir.write("bad.style", "$strng=#ff0000\n");
  auto run = [&](const std::vector<std::string>& args) {
    const test::ToolResult r = test::runInProcess(args, {});
    // Joins status, output and error text with bars, so one comparison covers all three and "0||"
    // also proves that both streams stayed empty.
    return std::to_string(r.status) + "|" + r.out + "|" + r.err;
  };
  EXPECT_EQ(run({"--check", good}), "0||");
  // One faulty file is enough for status 1, and the good file beside it adds nothing to the
  // output.
  EXPECT_EQ(run({"--check", good, bad}),
            "1|" + bad + ":1: unknown key '$strng'; did you mean '$string'?\n|");
  EXPECT_EQ(
      run({"--check", dir.file("gone.lang")}),
      "1|" + dir.file("gone.lang") + ":0: cannot read the file: No such file or directory\n|");
  EXPECT_EQ(run({"--check"}), "64||chromasyn: --check needs a .lang or .style file\n");
  // No notes.txt is created here, yet the answer is a usage error and not "cannot read the file":
  // the extension is judged before the file is opened.
  EXPECT_EQ(run({"--check", "notes.txt"}),
            "64||chromasyn: --check takes .lang and .style files, not notes.txt\n");
}

}  // namespace
}  // namespace chromasyn::cli
