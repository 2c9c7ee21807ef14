#include "language/Regex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace chromasyn {
namespace {

// Every match of `pattern` through `text` as "start+length:group text" of the group `group`
// (the last group when negative), joined by " ".
std::string matches(const char* pattern, const std::string& text, int group = -1) {
  auto regex = Regex::compile(pattern);
  if (!regex) return "<no compile>";
  Regex::Matcher matcher;
  std::string out;
  regex->forEachMatch(text, matcher, [&](const Regex::Matcher& m) {
    int g = group < 0 ? m.groupCount() - 1 : group;
    if (!out.empty()) out += ' ';
    if (m.start(g) < 0) {
      out += "-";
      return;
    }
    out +=
        std::to_string(m.start(g)) + "+" + std::to_string(m.end(g) - m.start(g)) + ":" + m.text(g);
  });
  return out;
}

TEST(Regex, CompileFailureIsANullResult) {
  std::string error;
  EXPECT_EQ(Regex::compile("(unclosed", &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Regex::compile("a{2,1}"), nullptr);
  auto ok = Regex::compile("(a)(?:b)(c)?");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->groupCount(), 3);
  EXPECT_EQ(ok->pattern(), "(a)(?:b)(c)?");
}

TEST(Regex, FullMatchCoversTheWholeText) {
  struct Row {
    const char* pattern;
    const char* text;
    bool expected;
  };
  const Row rows[] = {
      {"abc", "abc", true},
      {"abc", "abcd", false},
      {"abc", "xabc", false},
      {"a|ab", "ab", true},  // alternatives are retried until the end is reached
      {"^regex\\((.+?)(,\\s*(\\d+))?\\)$", "regex(a,b,2)", true},
      {"^regex\\((.+?)(,\\s*(\\d+))?\\)$", "regex(#.*$) ", false},
      {"\\w+\\s\\d", "ab_9 7", true},
      {"", "", true},
      {"A", "a", false},  // case-sensitive
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.pattern) + " / " + r.text);
    EXPECT_EQ(Regex::compile(r.pattern)->fullMatch(r.text), r.expected);
  }
}

TEST(Regex, FullMatchGroupsAndAbsentGroups) {
  auto regex = Regex::compile("^regex\\((.+?)(,\\s*(\\d+))?\\)$");
  Regex::Matcher m;
  const std::string withGroup = "regex(a,b, 12)";
  const std::string withoutGroup = "regex(#.*$)";
  const std::string other = "nope";
  ASSERT_TRUE(regex->fullMatch(withGroup, m));
  EXPECT_EQ(m.text(1), "a,b");
  EXPECT_EQ(m.text(3), "12");
  ASSERT_TRUE(regex->fullMatch(withoutGroup, m));
  EXPECT_EQ(m.text(1), "#.*$");
  EXPECT_EQ(m.start(3), -1);
  EXPECT_EQ(m.end(3), -1);
  EXPECT_EQ(m.text(3), "");
  EXPECT_EQ(m.start(4), -1);  // no such group
  EXPECT_EQ(m.start(-1), -1);
  EXPECT_FALSE(regex->fullMatch(other, m));
  EXPECT_EQ(m.start(0), -1);  // nothing describes a failed match
}

TEST(Regex, RepeatedSearchThroughALine) {
  struct Case {
    const char* input;  // pattern
    const char* expected;
  };
  const std::string line = "int a1 = 0x1F + 2.5e+3;";
  const Case cases[] = {
      {"[a-zA-Z_]\\w*", "0+3:int 4+2:a1 10+3:x1F 19+1:e"},
      {"(?:0x|0X)[0-9a-fA-F]+|\\d*[\\.]?\\d+(?:[eE][\\-\\+]\\d+)?[lLuU]?",
       "5+1:1 9+4:0x1F 16+6:2.5e+3"},
      {"^\\w+", "0+3:int"},        // "^" only at the line start
      {"(?<=\\+ )\\d", "16+1:2"},  // look-behind sees earlier text
      {"z", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(matches(c.input, line), c.expected);
  }
}

TEST(Regex, EmptyMatchesAdvanceByOneByte) {
  EXPECT_EQ(matches("x*", "axxb"), "0+0: 1+2:xx 3+0: 4+0:");
  EXPECT_EQ(matches("", "ab"), "0+0: 1+0: 2+0:");
  EXPECT_EQ(matches("a*", ""), "0+0:");
  EXPECT_EQ(matches("\\b", "ab cd"), "0+0: 2+0: 3+0: 5+0:");
}

TEST(Regex, GroupThatDidNotTakePartHasNegativeStart) {
  EXPECT_EQ(matches("(a)|(b)", "ab", 2), "- 1+1:b");
  EXPECT_EQ(matches("(a)|(b)", "ab", 1), "0+1:a -");
  EXPECT_EQ(matches("(\\w)(\\d)?", "a1b"), "1+1:1 -");  // default: the last group
}

TEST(Regex, BytesAboveAsciiAndNulAreOrdinarySubjectBytes) {
  std::string line("a\0\xff\xfe b\x80", 7);
  EXPECT_EQ(matches("[\\x80-\\xff]+", line), "2+2:\xff\xfe 6+1:\x80");
  EXPECT_EQ(matches("\\x00", line), std::string("1+1:") + '\0');
  EXPECT_EQ(matches("\\w", "\xc3\xa4x"), "2+1:x");  // no UTF: \w is ASCII only
}

TEST(Regex, SearchFromAnOffset) {
  auto regex = Regex::compile("\\d+");
  Regex::Matcher m;
  const std::string text = "12 34";
  ASSERT_TRUE(regex->search(text, 1, m));
  EXPECT_EQ(m.start(0), 1);
  EXPECT_EQ(m.text(0), "2");
  ASSERT_TRUE(regex->search(text, 3, m));
  EXPECT_EQ(m.text(0), "34");
  EXPECT_FALSE(regex->search(text, 5, m));
  EXPECT_FALSE(regex->search(text, 99, m));
  EXPECT_FALSE(m.limitHit());
}

TEST(Regex, OneMatcherServesPatternsWithMoreGroupsThanBefore) {
  auto few = Regex::compile("(a)");
  auto many = Regex::compile("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)");
  Regex::Matcher m;
  const std::string a = "a", letters = "xabcdefghijklmn", ba = "ba";
  ASSERT_TRUE(few->search(a, 0, m));
  ASSERT_TRUE(many->search(letters, 0, m));
  EXPECT_EQ(m.groupCount(), 15);
  EXPECT_EQ(m.text(14), "n");
  EXPECT_EQ(m.start(14), 14);
  ASSERT_TRUE(few->search(ba, 0, m));
  EXPECT_EQ(m.start(1), 1);
  EXPECT_EQ(m.start(2), -1);  // left over from the bigger pattern, but not this one's group
}

// Class runs (a byte of one class, then any of another: the default identifier and the shapes of
// most identifier patterns) are scanned without PCRE2; the same pattern in a group goes through
// PCRE2. Both must give the same match from every offset of subjects of any bytes, and the same
// matches through the whole subject. Shapes that only look alike stay with PCRE2.
TEST(Regex, ClassRunScanAgreesWithPcre2) {
  for (const char* pattern : {"[a-zA-Z_]\\w*", "[a-zA-Z_][\\w-]*", "[a-z]\\w*+", "[^a-z\\]][]x-]*",
                              "[\\x80-\\xff_][\\w\\x80-\\xff]*", "[a-zA-Z_$](?:\\w|\\$(?!\\{))*",
                              "(?<=[a-zA-Z])'(?=[a-zA-Z])|[a-zA-Z_$](?:\\w++|\\$(?!\\{))*+",
                              "(?<=[a])'(?=[0z])|[a-z]\\w*"}) {
    SCOPED_TRACE(pattern);
    auto scanned = Regex::compile(pattern);
    auto matched = Regex::compile("(?:" + std::string(pattern) + ")");
    ASSERT_NE(scanned, nullptr);
    ASSERT_NE(matched, nullptr);
    EXPECT_TRUE(scanned->isClassRun());
    EXPECT_FALSE(matched->isClassRun());
    Regex::Matcher a;
    Regex::Matcher b;
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
      std::string subject;
      // Every third subject runs over several blocks of 64 bytes the whole-line scan reads.
      for (int i = static_cast<int>(random() % (round % 3 == 0 ? 300 : 40)); i > 0; --i) {
        // Half the bytes from a small alphabet around the class edges, half from all 256.
        const char edges[] = "aAzZ_09@[`{/:\x7f\x80\xff -]x'$";
        subject +=
            random() % 2 ? edges[random() % (sizeof edges - 1)] : static_cast<char>(random() % 256);
      }
      // The scan through a whole line finds the successive matches of PCRE2's.
      std::string scannedAll;
      scanned->forEachRun(subject.data(), subject.size(), [&](std::size_t start, std::size_t end) {
        scannedAll += std::to_string(start) + "+" + std::to_string(end) + " ";
      });
      std::string matchedAll;
      matched->forEachMatch(subject, b, [&](const Regex::Matcher& m) {
        matchedAll += std::to_string(m.start(0)) + "+" + std::to_string(m.end(0)) + " ";
      });
      EXPECT_EQ(scannedAll, matchedAll) << "round " << round;
      for (std::size_t offset = 0; offset <= subject.size() + 1; ++offset) {
        SCOPED_TRACE("round " + std::to_string(round) + " offset " + std::to_string(offset));
        const bool found = scanned->search(subject, offset, a);
        ASSERT_EQ(found, matched->search(subject, offset, b));
        EXPECT_EQ(a.start(0), b.start(0));
        EXPECT_EQ(a.end(0), b.end(0));
        EXPECT_EQ(a.text(0), b.text(0));
        EXPECT_EQ(a.groupCount(), b.groupCount());
      }
    }
  }
  for (const char* lookalike :
       {"[a-z]\\w+", "[a-z]\\w*x", "[[:alpha:]]\\w*", "(?i)[a-z]\\w*", "[a-z]", "[a-z][0-9]",
        "[a-z$](?:\\w|\\$(?=\\{))*", "[a-z$](?:\\w|\\$(?!\\{))+", "(?<=[a-z])'(?=[a-z])|['a-z]\\w*",
        "(?<=[a-z])a(?=[a-z])|[a-z]\\w*", "(?<=[a-z])'(?=[a-z])[a-z]\\w*"}) {
    auto regex = Regex::compile(lookalike);
    ASSERT_NE(regex, nullptr) << lookalike;
    EXPECT_FALSE(regex->isClassRun()) << lookalike;
  }
}

// lastPossibleStart() rules lines and tails of lines out by the bytes a match must start with or
// contain. Searching through a line only up to it must find every match a search through the
// whole line finds: patterns with a required byte (also caseless, behind \K, in a look-ahead or
// beside a look-behind), with start sets and with none.
TEST(Regex, LastPossibleStartCutsOffNoMatch) {
  const char* patterns[] = {
      "^\\s*(@[a-zA-Z_][\\w.]*)",
      "a\\d+@",
      "(?i)b@",
      "(?i:ab)",
      "x\\Ky",
      "(?<=@)b+",
      "b(?=.*@)",
      "@",
      "[ab]+c",
      "\\d*\\.?\\d+",
      "a|b@",
      "(a)?@b",
      "[a-zA-Z_]\\w*",
      "a*",
      "\\bab",
  };
  std::mt19937 random(3);
  const char alphabet[] = "abcABC@x y.1_";
  Regex::Matcher matcher;
  for (const char* pattern : patterns) {
    auto regex = Regex::compile(pattern);
    ASSERT_NE(regex, nullptr) << pattern;
    for (int round = 0; round < 400; ++round) {
      std::string subject;
      for (int i = static_cast<int>(random() % 24); i > 0; --i) {
        subject += alphabet[random() % (sizeof alphabet - 1)];
      }
      SCOPED_TRACE(std::string(pattern) + " on \"" + subject + "\"");
      std::string all;
      regex->forEachMatch(subject, matcher, [&](const Regex::Matcher& m) {
        all += std::to_string(m.start(0)) + "+" + std::to_string(m.end(0)) + " ";
      });
      std::string cut;
      const std::size_t last = regex->lastPossibleStart(subject.data(), subject.size());
      std::size_t offset = 0;
      while (last != Regex::kNoStart && offset <= last && regex->search(subject, offset, matcher)) {
        cut += std::to_string(matcher.start(0)) + "+" + std::to_string(matcher.end(0)) + " ";
        offset = static_cast<std::size_t>(std::max(matcher.end(0), matcher.start(0) + 1));
      }
      EXPECT_EQ(cut, all);
    }
  }
}

// A capture group's start bytes are its own text's, not the whole pattern's; they are left
// unknown where the text alone could read otherwise (options, back references) or match the
// empty text. A fixed first letter stands for both its cases, as PCRE2 does not say whether it is
// caseless. Every group start found on random subjects is one of them.
TEST(Regex, GroupStartBytesAreTheGroupsOwn) {
  const struct {
    const char* pattern;
    int group;
    const char* starts;  // null: unknown
  } cases[] = {
      {"a(b)", 1, "Bb"},
      {"\\((x)|[(](y)", 1, "Xx"},
      {"\\((x)|[(](y)", 2, "Yy"},
      {"(?:a)(?<n>c|d)(?#(z)(e)", 2, "Ee"},
      {"(?<n>c|d)", 1, "cd"},
      {"(?<=(q))r", 1, "Qq"},
      {"\\G(?:[^#]++|a)*+(#.*)", 1, "#"},
      {"[[:alpha:](]+(\\d)", 1, "0123456789"},
      {"(?i)a([yz])", 1, nullptr},
      {"(a)\\1(b)", 2, nullptr},
      {"x(a?)", 1, nullptr},
  };
  std::mt19937 random(5);
  const char alphabet[] = "abcdeqrxyzYZ#(1";
  Regex::Matcher matcher;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    auto regex = Regex::compile(c.pattern);
    ASSERT_NE(regex, nullptr);
    const std::array<bool, 256>* starts = regex->startBytes(c.group);
    if (c.starts == nullptr) {
      EXPECT_EQ(starts, nullptr);
      continue;
    }
    ASSERT_NE(starts, nullptr);
    std::string known;
    for (int b = 0; b < 256; ++b) {
      if ((*starts)[static_cast<std::size_t>(b)]) known += static_cast<char>(b);
    }
    EXPECT_EQ(known, c.starts);
    for (int round = 0; round < 300; ++round) {
      std::string subject;
      for (int i = static_cast<int>(random() % 16); i > 0; --i) {
        subject += alphabet[random() % (sizeof alphabet - 1)];
      }
      regex->forEachMatch(subject, matcher, [&](const Regex::Matcher& m) {
        if (m.start(c.group) < 0 || m.end(c.group) == m.start(c.group)) return;
        const unsigned char first = static_cast<unsigned char>(subject[m.start(c.group)]);
        EXPECT_TRUE((*starts)[first]) << "on \"" << subject << "\"";
      });
    }
  }
}

// The whole-line identifier scan reads blocks of 64 bytes: identifiers that start or end at a
// block's edge, run through several blocks or begin behind a run of digits there.
TEST(Regex, IdentifierScanAcrossBlockEdges) {
  auto matched = Regex::compile("(?:[a-zA-Z_]\\w*)");
  ASSERT_NE(matched, nullptr);
  Regex::Matcher m;
  const std::string subjects[] = {
      std::string(130, 'a'),
      std::string(63, ' ') + "ab",
      std::string(64, ' ') + "b",
      std::string(64, 'a') + " b",
      std::string(63, 'a') + " " + std::string(70, 'b') + "(",
      std::string(64, '1') + "x9",
      std::string(127, '9') + "_",
      std::string(128, '('),
      "a" + std::string(190, '0'),
  };
  for (const std::string& subject : subjects) {
    SCOPED_TRACE("subject of " + std::to_string(subject.size()) + " bytes: " + subject);
    std::string scanned;
    Regex::forEachIdentifier(subject.data(), subject.size(),
                             [&](std::size_t start, std::size_t end) {
                               scanned += std::to_string(start) + "+" + std::to_string(end) + " ";
                             });
    std::string expected;
    matched->forEachMatch(subject, m, [&](const Regex::Matcher& match) {
      expected += std::to_string(match.start(0)) + "+" + std::to_string(match.end(0)) + " ";
    });
    EXPECT_EQ(scanned, expected);
  }
}

// Regression: catastrophic backtracking must end at the limit, as "no match", not hang.
TEST(Regex, CatastrophicPatternStopsAtTheLimit) {
  auto regex = Regex::compile("(a+)+$");
  ASSERT_NE(regex, nullptr);
  Regex::Matcher m;
  const std::string line = std::string(100000, 'a') + "b";
  EXPECT_FALSE(regex->search(line, 0, m));
  EXPECT_TRUE(m.limitHit());
  int found = 0;
  regex->forEachMatch(line, m, [&](const Regex::Matcher&) { ++found; });
  EXPECT_EQ(found, 0);
  // The same matcher is fine for the next search.
  const std::string shortLine = "aaa";
  ASSERT_TRUE(regex->search(shortLine, 0, m));
  EXPECT_FALSE(m.limitHit());
  EXPECT_EQ(m.text(1), "aaa");
}

// Regression: deep backtracking outgrowing the JIT stack falls back to the interpreter, which
// either finds the match or stops at its heap limit; both end.
TEST(Regex, DeepRecursionEndsWithAResult) {
  auto regex = Regex::compile("((?:ab)|x)+c");
  std::string line;
  for (int i = 0; i < 20000; ++i) line += "ab";
  line += "c";
  Regex::Matcher m;
  ASSERT_TRUE(regex->search(line, 0, m));  // 20000 frames fit in the heap limit
  EXPECT_EQ(m.end(0), static_cast<std::ptrdiff_t>(line.size()));
  line.clear();
  for (int i = 0; i < 2000000; ++i) line += "ab";
  line += "c";
  if (regex->search(line, 0, m)) {
    EXPECT_EQ(m.end(0), static_cast<std::ptrdiff_t>(line.size()));
  } else {
    EXPECT_TRUE(m.limitHit());
  }
}

TEST(Regex, CompiledPatternIsSharedByThreadsWithTheirOwnMatchers) {
  auto regex = Regex::compile("[a-z]+\\d");
  std::string line;
  for (int i = 0; i < 1000; ++i) line += "abc1 ";
  std::vector<int> counts(4, 0);
  std::vector<std::thread> threads;
  for (int& count : counts) {
    threads.emplace_back([&regex, &line, &count] {
      Regex::Matcher m;
      for (int round = 0; round < 20; ++round) {
        regex->forEachMatch(line, m, [&](const Regex::Matcher&) { ++count; });
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int count : counts) EXPECT_EQ(count, 20000);
}

}  // namespace
}  // namespace chromasyn
