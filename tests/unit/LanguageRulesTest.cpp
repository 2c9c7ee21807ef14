/*
 * Checks how a language definition file becomes delimiter words, regex rules, keyword classes,
 * flags and enclosures, and how lookups answer from them. The fixture gives each test its own
 * temporary folder and one LanguageRules object; loadText() writes a definition into that folder
 * and loads it. The dump helpers flatten the result into strings, which pins the order of the
 * rules as well as their content. Table-driven tests load case after case into the same object, so
 * a value left over from one definition could show up in the next. Further tests cover includes,
 * failed loads and the messages for faulty definitions.
 */
#include "language/LanguageRules.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "TestSupport.h"

namespace chromasyn {
namespace {

// The two rules that end the list when a definition brings no pattern of its own for $identifier
// and $digit: first identifiers (kind 19, end kind 20), then numbers (kind 2, end kind 12). Both
// have keyword class 0 and capture group -1, in the field order of dumpRules().
const std::string kDefaultRules = std::string("19:20:0:-1:") +
                                  LanguageRules::kDefaultIdentifierPattern +
                                  ";2:12:0:-1:" + LanguageRules::kDefaultNumberPattern + ";";

// "kind:endKind:keywordClass:captureGroup:pattern;" per rule, in priority order.
std::string dumpRules(const LanguageRules& rules) {
  std::string out;
  for (const RegexRule& r : rules.regexRules()) {
    out += std::to_string(r.kind) + ":" + std::to_string(r.endKind) + ":" +
           std::to_string(r.keywordClass) + ":" + std::to_string(r.captureGroup) + ":" +
           r.pattern->pattern() + ";";
  }
  return out;
}

// The brackets make a class without a name visible: it shows as "[]".
std::string classNames(const LanguageRules& rules) {
  std::string out;
  for (const std::string& name : rules.keywordClassNames()) out += "[" + name + "]";
  return out;
}

// IncludeCyclesAreCutSilently uses this differently: there input is a file name and expected is
// the content written to it.
struct Case {
  const char* input;
  const char* expected;
};

class LanguageRulesTest : public ::testing::Test {
 protected:
  // Loads `text` as a definition file and returns whether the load succeeded.
  bool loadText(const std::string& text, const std::string& name = "test.lang") {
    // Calls without a name overwrite the same test.lang, so the tests rely on load() reading a
    // file again although its path has not changed.
    return rules.load(dir.write(name, text), true);
  }

  test::TempDir dir;
  LanguageRules rules;
};

TEST_F(LanguageRulesTest, SymbolStringListsWordDelimitersWithTheirKinds) {
  // Each group is a run of words followed by their kind number, and the groups come in a fixed
  // order whatever the order of the lines. $ml_comment and $string_unequal take words in pairs,
  // the opener with kind 4 or 1 and the closer with 14 or 11. A lone %% is paired with an empty
  // closer, hence the two blanks before 14. A value that is a regex(...) pattern goes to the rules
  // and leaves no word here.
  const Case cases[] = {
      {"$stringdelimiters='\n$sl_comment=//\n$ml_comment=/* */\n$symbols=( ) ;\n",
       " ' 1 // 3 /* 4 */ 14 ( ) ; 9"},
      {"$ml_comment=/* */ (* *)\n", " /* 4 */ 14 (* 4 *) 14"},
      {"$ml_comment=%%\n", " %% 4  14"},
      {"$symbols=+\n$escchar=\\\n$directive=#\n$string_unequal=<< >>\n$stringdelimiters=\" '\n",
       " \" ' 1 << 1 >> 11 # 6 \\ 5 + 9"},
      {"$sl_comment=regex(#.*$)\n", ""},
      {"$sl_comment=regex(#.*$) \n", " regex(#.*$) 3"},  // trailing blank: a word, not a pattern
      {"$symbols=\n$sl_comment= \t\n", ""},
      {"$symbols=+ -\n  * /\n", " + - * / 9"},  // continuation lines join the list
      {"$SYMBOLS=+\n$symbols=-\n", " + 9"},     // a repeat is a numbered key nobody asks for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ASSERT_TRUE(loadText(c.input));
    EXPECT_EQ(rules.symbolString(), c.expected);
  }
}

TEST_F(LanguageRulesTest, RulesComeInPriorityOrder) {
  const std::string defaults = kDefaultRules;
  // The kind of key sets the priority, not the line: with $keywords, $symbols and $sl_comment in
  // that order, the comment rule comes first and the keyword rule last before the defaults.
  // Keyword patterns keep their file order among themselves, so x, y, z come out with classes 1,
  // 2, 1. A number after the last comma is the capture group and is cut off the pattern: "a,b,2"
  // gives pattern "a,b" and group 2. For $digit it is cut off too, but the rule keeps -1.
  const struct {
    const char* input;
    std::string expected;
  } cases[] = {
      {"", defaults},
      {"$digit=[0-9]+\n$identifier=\\w+\n", defaults},  // word lists do not count there
      {"$digit=regex([0-9]+, 1)\n$identifier=regex([a-z]+)\n",
       "19:20:0:-1:[a-z]+;2:12:0:-1:[0-9]+;"},
      {"$keywords(kwb)=regex(\\b(foo)\\b,1)\n$symbols=regex([+-])\n$sl_comment=regex(#.*$)\n",
       "3:13:0:-1:#.*$;9:17:0:-1:[+-];10:18:1:1:\\b(foo)\\b;" + defaults},
      {"$escchar=regex(a,b,2)\n", "5:15:0:2:a,b;" + defaults},
      {"$stringdelimiters=regex(\"[^\"]*\")\n$string_unequal=regex(<<.*>>)\n"
       "$directive=regex(^#\\w+)\n$ml_comment=regex(/\\*.*\\*/)\n",
       "1:11:0:-1:\"[^\"]*\";1:11:0:-1:<<.*>>;6:16:0:-1:^#\\w+;4:14:0:-1:/\\*.*\\*/;" + defaults},
      {"$kw_re(a)=regex(x)\n$kw_list(b)=regex(y)\n$keywords(a)=regex(z)\n",
       "10:18:1:-1:x;10:18:2:-1:y;10:18:1:-1:z;" + defaults},
      {"$symbols=Regex(x)\n", defaults},  // the prefix is case-sensitive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    ASSERT_TRUE(loadText(c.input));
    EXPECT_EQ(dumpRules(rules), c.expected);
  }
}

TEST_F(LanguageRulesTest, KeywordClassesAreNumberedByFirstAppearance) {
  // $keywords, $kw_list and $kw_re share one numbering. kwc takes 3 although it lists no word, kwd
  // takes 4 for a pattern, and $keywords without parentheses makes the unnamed class 5.
  // $keyword(x) is not such a key and makes no class.
  ASSERT_TRUE(
      loadText("$keywords(kwa)=if else\n$kw_list(kwb)=int\n$keywords(kwa)=while for\n"
               "$keywords(kwb)=for\n$keywords(kwc)=\n$KW_RE(KWD)=regex(x)\n$keywords=plain\n"
               "$keyword(x)=nokey\n"));
  EXPECT_EQ(classNames(rules), "[kwa][kwb][kwc][kwd][]");
  // 0 means that the word is no keyword. "for" stands under kwa and later under kwb, and the first
  // class wins; "IF" is not found because the lookup compares case.
  const struct {
    const char* word;
    int expected;
  } rows[] = {{"if", 1},    {"else", 1},  {"while", 1}, {"for", 1}, {"int", 2},
              {"plain", 5}, {"nokey", 0}, {"", 0},      {"IF", 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.word);
    EXPECT_EQ(rules.keywordClass(r.word), r.expected);
  }
}

// The table tells words apart by their length and first and last bytes where those hold the whole
// word, and by a full comparison beyond: words one byte off a keyword at any position, of every
// length around those limits, must not be found.
TEST_F(LanguageRulesTest, KeywordLookupTellsApartWordsOneByteOff) {
  // A fixed seed gives the same words on each run. The test also leans on it for the class
  // numbers: copy + 1 is the right number only while k1, k2 and k3 first appear in that order.
  std::mt19937 random(5);
  std::map<std::string, int> keywords;
  std::string definition;
  for (int length = 1; length <= 40; ++length) {
    for (int copy = 0; copy < 3; ++copy) {
      std::string word;
      // With three letters to choose from, words one byte apart are often both keywords, which
      // makes the lookup harder to get right.
      for (int i = 0; i < length; ++i) word += static_cast<char>('a' + random() % 3);
      // A word drawn twice keeps its first class and gets no second line, so the map and the
      // definition agree.
      if (keywords.emplace(word, copy + 1).second) {
        definition += "$keywords(k" + std::to_string(copy + 1) + ")=" + word + "\n";
      }
    }
  }
  ASSERT_TRUE(loadText(definition));
  // A changed word may itself be a keyword, so the expected class is looked up in the map and not
  // taken to be 0.
  auto expected = [&keywords](const std::string& word) {
    auto known = keywords.find(word);
    return known == keywords.end() ? 0 : known->second;
  };
  for (const auto& [word, keywordClass] : keywords) {
    SCOPED_TRACE(word);
    EXPECT_EQ(rules.keywordClass(word), keywordClass);
    // For a word of one letter this looks up the empty string, which must give 0.
    EXPECT_EQ(rules.keywordClass(word.substr(1)), expected(word.substr(1)));
    EXPECT_EQ(rules.keywordClass(word + "a"), expected(word + "a"));
    for (std::size_t at = 0; at < word.size(); ++at) {
      // The letters may give back the word itself or another keyword. 'A' checks that case counts,
      // and '\0' that a zero byte inside a word is compared like the others and does not end it.
      for (char other : {'a', 'b', 'c', 'A', '\0'}) {
        std::string near = word;
        near[at] = other;
        EXPECT_EQ(rules.keywordClass(near), expected(near))
            << "byte " << at << " as " << static_cast<int>(other);
      }
    }
  }
}

TEST_F(LanguageRulesTest, IgnoreCaseKeywordsAreStoredAsWritten) {
  ASSERT_TRUE(loadText("$ignorecase=true\n$keywords(kwa)=BEGIN end\n"));
  EXPECT_TRUE(rules.isIgnoreCase());
  EXPECT_EQ(rules.keywordClass("begin"), 0);  // callers look up lower-cased words
  EXPECT_EQ(rules.keywordClass("end"), 1);
}

TEST_F(LanguageRulesTest, FlagsAndCharacters) {
  // The digits follow the order of the getters in the loop below, then come the raw string prefix
  // and the continuation character, with a dot for '\0'. A flag takes "true" in any case but not
  // "yes", nor "true" with a trailing blank. A character is the first one after leading blanks: "
  // R" gives R, "ab" gives a, and blanks alone give none.
  const struct {
    const char* input;
    const char* expected;  // ignoreCase nested disabled reformat extEscape raw continuation
  } cases[] = {
      {"", "00000.."},
      {"$ignorecase=TRUE\n", "10000.."},
      {"$ignorecase=yes\n", "00000.."},
      {"$ignorecase=true \n", "00000.."},
      {"$allownestedcomments=True\n$disablehighlighting=true\n", "01100.."},
      {"$reformatting=true\n$allowextescape=tRuE\n", "00011.."},
      {"$rawstringprefix= R\n$continuationsymbol=\\\n", "00000R\\"},
      {"$rawstringprefix=  \n$continuationsymbol=ab\n", "00000.a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    ASSERT_TRUE(loadText(c.input));
    std::string flags;
    for (bool f : {rules.isIgnoreCase(), rules.allowsNestedComments(), rules.isColouringDisabled(),
                   rules.allowsReformatting(), rules.allowsExtendedEscapes()}) {
      flags += f ? '1' : '0';
    }
    for (char ch : {rules.rawStringPrefix(), rules.continuationSymbol()}) {
      flags += ch == '\0' ? '.' : ch;
    }
    EXPECT_EQ(flags, c.expected);
    EXPECT_EQ(rules.isColouringEnabled(), !rules.isColouringDisabled());
  }
}

TEST_F(LanguageRulesTest, DelimiterIdsPairTheirPartners) {
  ASSERT_TRUE(loadText("$stringdelimiters=\" '\n$ml_comment=/* */ (* *)\n$symbols=' ;\n"));
  const struct {
    const char* text;
    int expected;
  } rows[] = {{"\"", 1}, {"'", 1}, {"/*", 1}, {"*/", 1}, {"(*", 2},
              {"*)", 2}, {";", 2}, {"x", 0}};  // "'" is renumbered by the later "symbols" key
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(rules.delimiterId(r.text), r.expected);
  }
  EXPECT_TRUE(rules.hasCloseDelimiter(BlockComment));
  EXPECT_FALSE(rules.hasCloseDelimiter(String));
  // A kind outside the known range must answer false.
  EXPECT_FALSE(rules.hasCloseDelimiter(99));

  ASSERT_TRUE(loadText("$ml_comment=%%\n$string_unequal=[[ ]] <<\n"));
  EXPECT_FALSE(rules.hasCloseDelimiter(BlockComment));
  EXPECT_FALSE(rules.hasCloseDelimiter(String));  // the last pair read has no closing word
  EXPECT_EQ(rules.delimiterId("<<"), 2);
  // The closers missing above are empty words, yet the empty text has no id.
  EXPECT_EQ(rules.delimiterId(""), 0);
}

TEST_F(LanguageRulesTest, BadPatternsPrintTheirDiagnosticAndAreLeftOut) {
  testing::internal::CaptureStderr();
  // The result is checked only after the capture has ended, because an ASSERT that returned in
  // between would leave stderr captured.
  bool loaded = loadText("$sl_comment=regex(()\n$keywords(kwa)=regex([)\n$keywords(kwb)=ok\n");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(loaded);
  // Keyword patterns are reported in a wording of their own. In the first message the faulty
  // pattern is the single parenthesis between the outer two.
  EXPECT_EQ(errors,
            "chromasyn: Regex failure ( ( )\n"
            "chromasyn: Regex compilation failure ([)\n");
  EXPECT_EQ(classNames(rules), "[kwa][kwb]");  // the class keeps its number
  EXPECT_EQ(rules.keywordClass("ok"), 2);
  // Neither faulty pattern leaves a rule behind, so just the defaults remain.
  EXPECT_EQ(dumpRules(rules), kDefaultRules);
}

TEST_F(LanguageRulesTest, GoodDefinitionPrintsNothing) {
  testing::internal::CaptureStderr();
  ASSERT_TRUE(loadText("$keywords(kwa)=regex(\\b(if|else)\\b)\n$digit=regex(\\d+)\n"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LanguageRulesTest, MissingFileFailsAndKeepsOnlyTheUnclearedValues) {
  // Sets each value checked below, so the test can tell what the failed load clears (path, rules,
  // class names, ignore-case flag) from what it leaves (symbols, description, extended escapes).
  ASSERT_TRUE(
      loadText("$symbols=+\n$description=First\n$ignorecase=true\n$allowextescape=true\n"
               "$keywords(kwa)=if\n"));
  EXPECT_FALSE(rules.needsReload(dir.file("test.lang")));
  EXPECT_TRUE(rules.needsReload(dir.file("other.lang")));

  EXPECT_FALSE(rules.load(dir.file("missing.lang"), true));
  EXPECT_EQ(rules.loadedPath(), "");
  // With the path cleared, even the file that was loaded last counts as not loaded.
  EXPECT_TRUE(rules.needsReload(dir.file("test.lang")));
  EXPECT_TRUE(rules.regexRules().empty());
  EXPECT_TRUE(rules.keywordClassNames().empty());
  EXPECT_FALSE(rules.isIgnoreCase());
  EXPECT_EQ(rules.symbolString(), " + 9");
  EXPECT_EQ(rules.description(), "First");
  EXPECT_TRUE(rules.allowsExtendedEscapes());
}

TEST_F(LanguageRulesTest, FreshObjectIsEmptyWithNestedComments) {
  // Differs from the state after a load of an empty definition or after reset(), where nested
  // comments are off.
  EXPECT_TRUE(rules.allowsNestedComments());
  EXPECT_TRUE(rules.regexRules().empty());
  EXPECT_EQ(rules.symbolString(), "");
  EXPECT_TRUE(rules.needsReload("x.lang"));
  // The empty path equals the loaded path of a new object, so there is nothing to load.
  EXPECT_FALSE(rules.needsReload(""));
}

TEST_F(LanguageRulesTest, IncludedFileFollowsIntoTheSameRules) {
  dir.write("base.lang",
            "$symbols=+\n$keywords(kwb)=int if\n$keywords(kwa)=do\n$description=Base\n"
            "$stringdelimiters=\"\n");
  const std::string main =
      dir.write("main.lang",
                "$include=base.lang\n$keywords(kwa)=if\n$symbols=-\n$description=Main\n"
                "$ignorecase=true\n$stringdelimiters=' \"\n");
  // The included file takes effect after the including one, although $include is the first line.
  // Classes are therefore numbered from main.lang, and base.lang adds to them, while single values
  // are assigned anew: base.lang has no $ignorecase, so the flag set by main.lang ends up false.
  ASSERT_TRUE(rules.load(main, true));
  // Regression: the included file's path was kept, so asking for base.lang alone next found
  // nothing to reload and went on with main.lang's rules.
  EXPECT_EQ(rules.loadedPath(), main);
  EXPECT_TRUE(rules.needsReload(dir.file("base.lang")));
  EXPECT_EQ(rules.symbolString(), " \" 1 + 9");  // assigned: the included file's
  EXPECT_EQ(rules.description(), "Base");
  EXPECT_FALSE(rules.isIgnoreCase());
  EXPECT_EQ(classNames(rules), "[kwa][kwb]");
  EXPECT_EQ(rules.keywordClass("if"), 1);  // the including file's class stays
  EXPECT_EQ(rules.keywordClass("int"), 2);
  EXPECT_EQ(rules.keywordClass("do"), 1);
  EXPECT_EQ(rules.delimiterId("\""), 1);  // renumbered by the included file
  // Each file read adds its own identifier and number rule, so two files give the defaults twice.
  EXPECT_EQ(dumpRules(rules), kDefaultRules + kDefaultRules);
}

TEST_F(LanguageRulesTest, MissingIncludeStillLoads) {
  const std::string main = dir.write("main.lang", "$include=none.lang\n$symbols=+\n");
  ASSERT_TRUE(rules.load(main, true));
  EXPECT_EQ(rules.loadedPath(), "");  // so the next request reads it again
  EXPECT_EQ(rules.symbolString(), " + 9");
}

TEST_F(LanguageRulesTest, IncludeFolderAcceptsBackslashes) {
  // On this platform a backslash is an ordinary file-name byte, so "sub\c.lang" is one file in
  // dir; its folder as the loader sees it is "sub\", and the include must go to "sub\base.lang".
  dir.write("sub\\base.lang", "$symbols=+\n");
  const std::string main = dir.write("sub\\c.lang", "$include=base.lang\n");
  ASSERT_TRUE(rules.load(main, true));
  EXPECT_FALSE(rules.needsReload(main));
  EXPECT_EQ(rules.symbolString(), " + 9");
}

// Regression: a file that includes itself, directly or through others, used to load forever.
TEST_F(LanguageRulesTest, IncludeCyclesAreCutSilently) {
  // "./dotted.lang" is the same file under another spelling, so comparing the path texts as
  // written would not find this cycle.
  const Case cycles[] = {
      {"self.lang", "$include=self.lang\n$symbols=+\n"},
      {"dotted.lang", "$include=./dotted.lang\n$symbols=+\n"},
  };
  for (const Case& c : cycles) {
    SCOPED_TRACE(c.input);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(rules.load(dir.write(c.input, c.expected), true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A single pair of default rules shows that the file was read just once.
    EXPECT_EQ(dumpRules(rules), kDefaultRules);
  }

  // a.lang includes b.lang, whose own include of a.lang is dropped. Both files are thus read once,
  // which gives two pairs of default rules, and kwa gets number 1 because a.lang is where the load
  // starts.
  dir.write("b.lang", "$include=a.lang\n$keywords(kwb)=b\n");
  ASSERT_TRUE(rules.load(dir.write("a.lang", "$include=b.lang\n$keywords(kwa)=a\n"), true));
  EXPECT_EQ(classNames(rules), "[kwa][kwb]");
  EXPECT_EQ(dumpRules(rules), kDefaultRules + kDefaultRules);
  EXPECT_EQ(rules.loadedPath(), dir.file("a.lang"));
}

TEST_F(LanguageRulesTest, LongIncludeChainsStopAtTheDepthLimit) {
  // Each file adds one class and includes the next, so the number of classes counts the files
  // read, l0 among them. The chain has to be longer than kMaxIncludeDepth, or its end would stop
  // the load before the limit does.
  for (int i = 0; i < 30; ++i) {
    dir.write("l" + std::to_string(i) + ".lang", "$include=l" + std::to_string(i + 1) +
                                                     ".lang\n$keywords(k" + std::to_string(i) +
                                                     ")=w" + std::to_string(i) + "\n");
  }
  ASSERT_TRUE(rules.load(dir.file("l0.lang"), true));
  EXPECT_EQ(rules.keywordClassNames().size(), size_t(LanguageRules::kMaxIncludeDepth));
  // Reaching the limit keeps the loaded path, unlike an include that is not found, which leaves it
  // empty.
  EXPECT_EQ(rules.loadedPath(), dir.file("l0.lang"));
}

TEST_F(LanguageRulesTest, CrLfDefinitionLoadsLikeLf) {
  const std::string lf =
      "$stringdelimiters=\" '\n$ml_comment=/* */\n$symbols=( ) ;\n  { }\n"
      "$keywords(kwa)=if else\n$keywords(kwb)=regex(\\b(int)\\b, 1)\n$rawstringprefix=R\n"
      "$continuationsymbol=\\\n$ignorecase=true\n";
  std::string crlf;
  // Gives each line a carriage return that the loader must drop: left in place it would stick to
  // the last word of a list, such as "else", and turn "true" into a value that does not set the
  // flag.
  for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

  ASSERT_TRUE(loadText(lf, "lf.lang"));
  const std::string expected = rules.symbolString() + "|" + dumpRules(rules) + "|" +
                               classNames(rules) + rules.rawStringPrefix() +
                               rules.continuationSymbol() + (rules.isIgnoreCase() ? "1" : "0");
  ASSERT_TRUE(loadText(crlf, "crlf.lang"));
  const std::string actual = rules.symbolString() + "|" + dumpRules(rules) + "|" +
                             classNames(rules) + rules.rawStringPrefix() +
                             rules.continuationSymbol() + (rules.isIgnoreCase() ? "1" : "0");
  EXPECT_EQ(actual, expected);
  // Fixed values on top of the comparison, so that two loads which are wrong in the same way do
  // not pass.
  EXPECT_EQ(rules.symbolString(), " \" ' 1 /* 4 */ 14 ( ) ; { } 9");
  EXPECT_EQ(rules.keywordClass("else"), 1);
}

// "kind:raw:heredoc:nest:closeGroup:close[:within...][:-outside...];" per enclosure, then
// "enclosure:tokenGroup:pattern;" per opener in priority order.
std::string dumpEnclosures(const LanguageRules& rules) {
  std::string out;
  for (const Enclosure& e : rules.enclosures()) {
    out += std::to_string(e.kind) + ":" + (e.raw ? "r" : "-") + ":" + (e.heredoc ? "h" : "-") +
           ":" + e.nestTemplate + ":" + std::to_string(e.closeGroup) + ":" + e.closeTemplate;
    // Both lists hold places in rules.enclosures(). The minus sign only marks an outside entry, so
    // place 0 would show as "-0".
    for (int host : e.within) out += ":" + std::to_string(host);
    for (int region : e.outside) out += ":-" + std::to_string(region);
    out += ";";
  }
  out += "|";
  for (const EnclosureOpener& o : rules.enclosureOpeners()) {
    out += std::to_string(o.enclosure) + ":" + std::to_string(o.tokenGroup) + ":" +
           o.pattern->pattern() + ";";
  }
  return out;
}

TEST_F(LanguageRulesTest, EnclosuresPairOpenersWithTheCloserOfTheirName) {
  // Enclosures are numbered by the first opener of each name: c is 0, s is 1, h is 2. The second
  // $string_open(s) adds an opener to enclosure 1 and no new enclosure. Closers may come later and
  // in another order, and their \1 stays in the stored text. The number after the comma is the
  // closing group for $close(c) and the token group for $string_open(h); without one, both are 0.
  ASSERT_TRUE(
      loadText("$comment_open(c)=regex(--\\[(=*)\\[)\n$string_open(s)=regex(\\[(=*)\\[)\n"
               "$close(s)=regex(\\]\\1\\])\n$raw(s)=TRUE\n$close(c)=regex(x(\\]\\1\\]), 1)\n"
               "$string_open(h)=regex(<<(\\w+), 0)\n$close(h)=regex(^\\1$)\n$heredoc(h)=true\n"
               "$nest(h)=regex(\\()\n$string_open(s)=regex(R\"(\\w*)\\()\n"));
  EXPECT_EQ(dumpEnclosures(rules),
            "4:-:-::1:x(\\]\\1\\]);1:r:-::0:\\]\\1\\];1:-:h:\\(:0:^\\1$;|"
            "0:0:--\\[(=*)\\[;1:0:\\[(=*)\\[;2:0:<<(\\w+);1:0:R\"(\\w*)\\(;");
  // Nothing of them goes into the delimiter table or the other rules.
  EXPECT_EQ(rules.symbolString(), "");
  EXPECT_EQ(dumpRules(rules), kDefaultRules);
  rules.reset();
  EXPECT_TRUE(rules.enclosures().empty());
  EXPECT_TRUE(rules.enclosureOpeners().empty());
}

TEST_F(LanguageRulesTest, EnclosureMistakesAreReportedAndLeftOut) {
  testing::internal::CaptureStderr();
  // a has no pattern, b has no closer, and the closer of c does not compile, so these three names
  // make no enclosure. The first opener of d does not compile either, yet it fixes the kind of
  // that name, which is why $comment_open(d) is refused.
  ASSERT_TRUE(
      loadText("$string_open(a)=[[\n$string_open(b)=regex(x)\n$string_open(c)=regex(y)\n"
               "$close(c)=regex(\\1[)\n$string_open(d)=regex(()\n$close(d)=regex(z)\n"
               "$comment_open(d)=regex(w)\n$string_open(e)=regex(v)\n$close(e)=regex(v)\n"
               "$code_open(r)=regex(u)\n$close(r)=regex(t)\n$within(r)=gone e\n"
               "$code_open(s)=regex(u)\n$close(s)=regex(t)\n$outside(e)=s x\n"));
  // Messages follow the order in which the names first appear, not the order of the lines:
  // $outside(e) is reported before $within(r), although it stands later in the text.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "chromasyn: Not a pattern: $string_open(a) needs regex(...)\n"
            "chromasyn: No closer for $string_open(b): $close(b) is missing or wrong\n"
            "chromasyn: Regex failure ( \\1[ )\n"
            "chromasyn: No closer for $string_open(c): $close(c) is missing or wrong\n"
            "chromasyn: Regex failure ( ( )\n"
            "chromasyn: Opens another kind than the name's first opener: $comment_open(d)\n"
            "chromasyn: No enclosure x in this file: $outside(e)\n"
            "chromasyn: No enclosure gone in this file: $within(r)\n");
  // d stays as enclosure 0 without an opener, followed by e, r and s as 1, 2 and 3. Unknown names
  // are dropped and the rest of their list is kept: r lies within 1, and e is outside 3.
  EXPECT_EQ(dumpEnclosures(rules),
            "1:-:-::0:z;1:-:-::0:v:-3;104:-:-::0:t:1;104:-:-::0:t;|1:0:v;2:0:u;3:0:u;");
}

TEST_F(LanguageRulesTest, NestedCommentsForAllPairsOrForTheListedOnes) {
  // Pairs are numbered from 1 in the order of $ml_comment, and the list names their openers: /+
  // and (* turn on pairs 2 and 3. The flag for all pairs stays false.
  ASSERT_TRUE(loadText("$ml_comment=/* */ /+ +/ (* *)\n$allownestedcomments=/+ (*\n"));
  EXPECT_FALSE(rules.allowsNestedComments());
  EXPECT_FALSE(rules.nestsComments(1));
  EXPECT_TRUE(rules.nestsComments(2));
  EXPECT_TRUE(rules.nestsComments(3));
  ASSERT_TRUE(loadText("$ml_comment=/* */ /+ +/\n$allownestedcomments=true\n"));
  EXPECT_TRUE(rules.nestsComments(1));
  EXPECT_TRUE(rules.nestsComments(2));
  // Words that open no pair, and "false", nest nothing.
  ASSERT_TRUE(loadText("$ml_comment=/* */\n$allownestedcomments=false */\n"));
  EXPECT_FALSE(rules.nestsComments(1));
}

TEST_F(LanguageRulesTest, ResetEmptiesTheLanguage) {
  // Sets the values first, so that their empty state below can only come from reset().
  ASSERT_TRUE(
      loadText("$keywords(kwa)=if\n$ml_comment=/* */\n$ignorecase=true\n"
               "$rawstringprefix=R\n$allownestedcomments=true\n"));
  rules.reset();
  EXPECT_TRUE(rules.regexRules().empty());
  EXPECT_TRUE(rules.keywordClassNames().empty());
  EXPECT_EQ(rules.keywordClass("if"), 0);
  EXPECT_EQ(rules.delimiterId("/*"), 0);
  EXPECT_FALSE(rules.hasCloseDelimiter(BlockComment));
  EXPECT_FALSE(rules.isIgnoreCase());
  EXPECT_FALSE(rules.allowsNestedComments());
  EXPECT_EQ(rules.rawStringPrefix(), '\0');
}

}  // namespace
}  // namespace chromasyn
