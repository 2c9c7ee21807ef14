#include "engine/PatternMatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace chromasyn {
namespace {

std::vector<RegexRule> makeRules(const std::vector<std::pair<const char*, int>>& patterns) {
  std::vector<RegexRule> rules;
  int n = 0;
  for (const auto& [pattern, group] : patterns) {
    std::unique_ptr<Regex> regex = Regex::compile(pattern);
    EXPECT_NE(regex, nullptr) << pattern;
    rules.emplace_back(static_cast<TokenKind>(n % 10), Standard, std::move(regex), n, group);
    ++n;
  }
  return rules;
}

// Every match of every rule through the whole line, keyed by the 1-based start of its group,
// the first recorded at a column kept: the meaning the lazy search must reproduce.
std::map<int, RegexMatch> allMatches(const std::vector<RegexRule>& rules, const std::string& line) {
  std::map<int, RegexMatch> matches;
  Regex::Matcher matcher;
  for (const RegexRule& rule : rules) {
    rule.pattern->forEachMatch(line, matcher, [&](const Regex::Matcher& m) {
      int group = rule.captureGroup < 0 ? m.groupCount() - 1 : rule.captureGroup;
      if (m.start(group) < 0 || m.end(group) == m.start(group)) return;
      matches.emplace(static_cast<int>(m.start(group)) + 1,
                      RegexMatch{static_cast<int>(m.end(group) - m.start(group)), rule.kind,
                                 rule.keywordClass});
    });
  }
  return matches;
}

// Patterns each in a group of its own, which none of the shortcuts (the identifier scan, the bytes
// that rule a line out, identifiers found where asked for) recognises: PCRE2 alone finds them.
std::vector<RegexRule> plainRulesOf(const std::vector<std::pair<const char*, int>>& patterns,
                                    std::vector<std::string>& texts) {
  texts.clear();
  for (const auto& pattern : patterns) texts.push_back("(?:" + std::string(pattern.first) + ")");
  std::vector<std::pair<const char*, int>> grouped;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    grouped.emplace_back(texts[i].c_str(), patterns[i].second);
  }
  return makeRules(grouped);
}

// Asks for columns as the tokenizer does: left to right, jumping over each match found, asking
// some columns twice (a lookahead read again) and, now and then, going back to the line start.
// Both ways of matching run, each on one object through all lines as the engine keeps it: the
// table of a whole short line, and the lazy search of long lines (forced here by a limit of 0
// bytes). The expected matches come from PCRE2 alone: each pattern in a group of its own, which
// none of the shortcuts (the identifier scan, the bytes that rule a line out) recognises. The
// rules run in both orders, so that each pattern also loses where others match first.
TEST(PatternMatches, LazySearchAgreesWithMatchingTheWholeLine) {
  std::vector<std::pair<const char*, int>> patterns = {
      {"[a-zA-Z_]\\w*", -1}, {"\\d+", -1},
      {"\"[^\"]*\"?", -1},   {"x*", -1},            // empty matches everywhere
      {"(a)(b)?", -1},                              // the last group may not take part
      {"(a)(b)?", 1},        {"^\\s*#\\w*", -1},    // anchored at the line start
      {"(?<=a)b+", -1},                             // look-behind before the match
      {"a\\Kbc", -1},                               // the reported start moved behind
      {"//.*", -1},          {"^\\s*(/\\w+)", -1},  // a byte every match contains
      {"(?i)b1", -1},                               // a caseless first and required byte
      {"[a-zA-Z_]\\w*", 0},
  };
  std::mt19937 rng(7);
  const char alphabet[] = "abx1 \"#/_\tB";
  for (int order = 0; order < 2; ++order) {
    if (order == 1) std::reverse(patterns.begin(), patterns.end());
    const std::vector<RegexRule> rules = makeRules(patterns);
    std::vector<std::string> grouped;
    const std::vector<RegexRule> plainRules = plainRulesOf(patterns, grouped);
    PatternMatches lazy(0);
    PatternMatches whole;
    for (int round = 0; round < 2000; ++round) {
      std::string line;
      for (int i = std::uniform_int_distribution<int>(0, 60)(rng); i > 0; --i) {
        line += alphabet[std::uniform_int_distribution<int>(0, sizeof alphabet - 2)(rng)];
      }
      SCOPED_TRACE("order " + std::to_string(order) + " line \"" + line + "\"");
      const std::map<int, RegexMatch> expected = allMatches(plainRules, line);
      lazy.reset(&rules, line.data(), line.size());
      whole.reset(&rules, line.data(), line.size());
      int column = 1;
      while (column <= static_cast<int>(line.size())) {
        const RegexMatch* got = lazy.at(column);
        const RegexMatch* table = whole.at(column);
        ASSERT_EQ(got != nullptr, table != nullptr) << "column " << column;
        if (got) {
          EXPECT_EQ(got->length, table->length) << "column " << column;
          EXPECT_EQ(got->kind, table->kind) << "column " << column;
        }
        auto want = expected.find(column);
        ASSERT_EQ(got != nullptr, want != expected.end()) << "column " << column;
        if (got) {
          EXPECT_EQ(got->length, want->second.length) << "column " << column;
          EXPECT_EQ(got->kind, want->second.kind) << "column " << column;
        }
        const int dice = std::uniform_int_distribution<int>(0, 19)(rng);
        if (dice == 0) continue;  // the same column again
        if (dice == 1) {
          column = 1;  // back to the start: the searches start over
          continue;
        }
        column += got && dice > 9 ? got->length : 1;
      }
    }
  }
}

// Where no rule before the identifier rule (a class run) can start where it does, identifiers
// are found where a column is asked for instead of by the searches: every column must give what
// the searches through the line give, on a whole line and on a lazily searched one, and a rule
// that can start at a letter before it (the fourth set) keeps the searches.
TEST(PatternMatches, IdentifiersFoundWhereAskedAgreeWithTheSearches) {
  const std::vector<std::vector<std::pair<const char*, int>>> sets = {
      {{"[a-zA-Z_]\\w*", -1}, {"\\d+(?:[a-z]\\w*)?", -1}, {"\\.\\d+", -1}},
      {{"\\\\.", -1}, {"[a-zA-Z_]\\w*", -1}, {"\\d\\w*", -1}, {"_+", -1}},
      {{"9[a-z]", -1}, {"[a-zA-Z_]\\w*", -1}, {"\\d+", -1}},
      {{"b\\d", -1}, {"[a-zA-Z_]\\w*", -1}, {"\\d+", -1}},
      // A run whose start bytes are not all bytes it goes on with: "ab" is two matches.
      {{"[a-z][a_]*", -1}, {"\\d+", -1}},
      // A byte between two classes is a match of its own; '$' goes on a run unless '{' follows.
      {{"\\\\.", -1}, {"(?<=[a-z])'(?=[a-z])|[a-z_$](?:\\w++|\\$(?!\\{))*+", -1}, {"\\d+", -1}},
  };
  std::mt19937 rng(11);
  const char alphabet[] = "ab_1.9 \\xZ'${";
  for (std::size_t set = 0; set < sets.size(); ++set) {
    const std::vector<RegexRule> rules = makeRules(sets[set]);
    std::vector<std::string> grouped;
    const std::vector<RegexRule> plainRules = plainRulesOf(sets[set], grouped);
    PatternMatches lazy(0);
    PatternMatches whole;
    lazy.startConversion(rules, {});
    whole.startConversion(rules, {});
    for (int round = 0; round < 1000; ++round) {
      std::string line;
      for (int i = std::uniform_int_distribution<int>(0, 40)(rng); i > 0; --i) {
        line += alphabet[std::uniform_int_distribution<int>(0, sizeof alphabet - 2)(rng)];
      }
      SCOPED_TRACE("set " + std::to_string(set) + " line \"" + line + "\"");
      const std::map<int, RegexMatch> expected = allMatches(plainRules, line);
      lazy.reset(&rules, line.data(), line.size());
      whole.reset(&rules, line.data(), line.size());
      for (int column = 1; column <= static_cast<int>(line.size()); ++column) {
        auto want = expected.find(column);
        for (PatternMatches* matches : {&lazy, &whole}) {
          const RegexMatch* got = matches->at(column);
          ASSERT_EQ(got != nullptr, want != expected.end()) << "column " << column;
          if (got) {
            EXPECT_EQ(got->length, want->second.length) << "column " << column;
            EXPECT_EQ(got->kind, want->second.kind) << "column " << column;
          }
        }
      }
    }
  }
}

// Regression: every rule keeps its next match ahead, so passed matches were never dropped and a
// long line held all of them (600 MB for a 50 MB line).
TEST(PatternMatches, MemoryStaysBoundedOnALongLine) {
  const std::vector<RegexRule> rules = makeRules({{"\\d+", -1}, {"[a-z]+", -1}});
  std::string line;
  while (line.size() < 200000) line += "ab 12 ";
  PatternMatches matches;
  matches.reset(&rules, line.data(), line.size());
  std::size_t most = 0;
  for (int column = 1; column <= static_cast<int>(line.size()); ++column) {
    if (const RegexMatch* m = matches.at(column)) column += m->length - 1;
    most = std::max(most, matches.storedEntries());
  }
  EXPECT_LT(most, 300u);
}

TEST(PatternMatches, ColumnsOutsideTheLineHaveNoMatch) {
  const std::vector<RegexRule> rules = makeRules({{"a", -1}});
  const std::string line = "aa";
  PatternMatches matches;
  matches.reset(&rules, line.data(), line.size());
  EXPECT_EQ(matches.at(0), nullptr);
  EXPECT_NE(matches.at(2), nullptr);
  EXPECT_EQ(matches.at(3), nullptr);
  matches.reset(nullptr, nullptr, 0);
  EXPECT_EQ(matches.at(1), nullptr);
}

}  // namespace
}  // namespace chromasyn
