// Input and data files of the kinds that make other colourers hang or crash: patterns that
// backtrack exponentially, include cycles, themes of random bytes, huge definitions. Every case
// must finish with a defined result; none of these tests measures time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VisibleText.h"
#include "engine/CodeGenerator.h"
#include "language/LanguageRules.h"
#include "theme/Theme.h"

namespace chromasyn {
namespace {

using test::sourceDir;
using test::TempDir;

const std::string kTinyTheme = "/tests/fixtures/engine/tiny.style";
const std::string kTinyLanguage = "/tests/fixtures/engine/tiny.lang";
const std::string kPathologicalLanguage = "/tests/fixtures/limits/pathological.lang";

struct Case {
  const char* name;
  std::string input;
};

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(PathologicalInput, CatastrophicPatternsStillConvertEveryLine) {
  const std::string kLanguage = sourceDir() + kPathologicalLanguage;
  {
    LanguageRules rules;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(rules.load(kLanguage));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every pattern should compile";
  }
  const Case cases[] = {
      {"unterminated string of backslashes", "\"" + std::string(10000, '\\')},
      {"nested quantifier before a mismatch", std::string(30000, 'a') + "b"},
      {"words without the closing symbol", repeat("word ", 4000) + "end"},
      {"equal alternatives without the final symbol", std::string(5000, 'x') + "z"},
      {"digits without the final full stop", std::string(5000, '1') + "x"},
      {"comment of any bytes", "#" + repeat("ab cd ", 40000) + "end"},
      {"backslashes before no bang", std::string(10000, '\\')},
      {"block comment that never closes", "/*" + repeat("* ", 10000) + "x"},
      {"every shape on one line", "\"\\\\\\\\ aaaaaaaaaaaaaaaaaaaaaaaaaaab xxxxxxxxxxxxxz 111111x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several lines: a line whose pattern hit a limit must not stop the lines after it.
    const std::string input = c.input + "\n" + c.input + "\nint end;\n";
    for (int format = 0; format < kOutputFormatCount; ++format) {
      SCOPED_TRACE("format " + std::to_string(format));
      std::unique_ptr<CodeGenerator> g = createGenerator(format);
      ASSERT_NE(g, nullptr);
      ASSERT_TRUE(g->loadTheme(sourceDir() + kTinyTheme));
      ASSERT_EQ(g->loadLanguage(kLanguage), LoadResult::Loaded);
      g->setFragment(true);
      const std::string document = g->generateString(input);
      if (format == Html) {
        EXPECT_EQ(test::visibleText(Html, document, true), input);
      } else {
        EXPECT_GE(document.size(), input.size());
      }
    }
  }
}

// Openers and closers of strings whose end is taken from their start, by the hundred thousand on
// one line, and bodies that never close: each pattern still passes through a line once.
TEST(PathologicalInput, EnclosuresOnLongLines) {
  const Case cases[] = {
      {"long strings", repeat("[=[a]=] ", 100000)},
      {"nesting that never closes", repeat("%{{", 100000)},
      {"openers that never close", repeat("q(x [==[ ", 50000)},
      {"closer templates of many texts", repeat("<<A <<B <<C ", 30000)},
      {"heredoc terminators", "<<A\n" + repeat("A\n<<A\n", 20000)},
      // Strings and code regions inside one another, far deeper than the engine nests them.
      {"code regions inside strings", repeat("`$(", 20000) + repeat(")`", 20000)},
      {"code regions in code", repeat("<q>", 20000) + repeat("</q>", 20000)},
      // A region whose closer is not on the line, around strings of its code: plain ones and
      // strings that are enclosures. Its closer is not searched to the line's end again behind
      // each of them (a million such searches on these lines).
      {"strings inside a region that does not close", "`$(" + repeat("'x' ", 250000)},
      {"enclosures inside a region that does not close", "<q>" + repeat("|x| ", 250000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CodeGenerator> g = createGenerator(Html);
    ASSERT_TRUE(g->loadTheme(sourceDir() + kTinyTheme));
    ASSERT_EQ(g->loadLanguage(sourceDir() + "/tests/fixtures/engine/enclosures.lang"),
              LoadResult::Loaded);
    g->setFragment(true);
    const std::string input = c.input + "\nint end;\n";
    EXPECT_EQ(test::visibleText(Html, g->generateString(input), true),
              test::expectedVisibleText(input));
  }
}

// A pattern whose searches hit their limit on every line would cost its budget once per line: it
// is switched off after a few hits, for the rest of that conversion only, and says so once.
TEST(PathologicalInput, PatternThatKeepsHittingItsLimitIsSwitchedOff) {
  TempDir dir;
  const std::string language =
      dir.write("limit.lang", "$symbols=;\n$keywords(kwa)=regex((a+)+b)\n");
  std::unique_ptr<CodeGenerator> g = createGenerator(Html);
  ASSERT_TRUE(g->loadTheme(sourceDir() + kTinyTheme));
  std::vector<Diagnostic> received;
  g->setDiagnosticHandler([&](const Diagnostic& d) { received.push_back(d); });
  ASSERT_EQ(g->loadLanguage(language), LoadResult::Loaded);
  g->setFragment(true);
  // "ab" matches; a run of a's before "cb" backtracks without end.
  const std::string hostile = std::string(40, 'a') + "cb\n";
  const std::string input = "ab\n" + repeat(hostile, 8) + "ab\n";
  const std::string kColoured = "<span class=\"hl kwa\">a</span>b";
  for (int conversion = 1; conversion <= 2; ++conversion) {
    SCOPED_TRACE("conversion " + std::to_string(conversion));
    const std::string document = g->generateString(input);
    EXPECT_EQ(document.find(kColoured), 0u) << "on until it hits its limit";
    EXPECT_EQ(document.find(kColoured, 1), std::string::npos) << "off after it";
    EXPECT_EQ(test::visibleText(Html, document, true), input);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(conversion));
    const Diagnostic& d = received.back();
    EXPECT_EQ(d.file, language);
    EXPECT_EQ(d.line, 2);
    EXPECT_EQ(d.message,
              "Regex switched off for the rest of the conversion ( (a+)+b ): its searches hit "
              "their limit 3 times");
    EXPECT_NE(d.detail, "");
  }
}

class BadDataFiles : public ::testing::Test {
 protected:
  // Loads `path` as a language, expecting success and exactly `diagnostics` on stderr.
  void expectLanguageLoads(const std::string& path, const std::string& diagnostics = "") {
    LanguageRules rules;
    testing::internal::CaptureStderr();
    const bool loaded = rules.load(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), diagnostics);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(rules.keywordClass("marker"), 1);
  }

  // A whole conversion under the language at `path`, so that the generators' markup tables for
  // it are built too.
  void expectConversion(const std::string& path, const std::string& input) {
    std::unique_ptr<CodeGenerator> g = createGenerator(Html);
    ASSERT_TRUE(g->loadTheme(sourceDir() + kTinyTheme));
    testing::internal::CaptureStderr();
    EXPECT_EQ(g->loadLanguage(path), LoadResult::Loaded);
    testing::internal::GetCapturedStderr();
    g->setFragment(true);
    EXPECT_EQ(test::visibleText(Html, g->generateString(input), true), input + "\n");
  }

  TempDir dir;
};

TEST_F(BadDataFiles, IncludeCyclesAreCut) {
  struct Files {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // the first is loaded
  };
  std::vector<std::pair<std::string, std::string>> ring;
  for (int i = 0; i < 40; ++i) {
    ring.emplace_back("r" + std::to_string(i) + ".lang",
                      "$include=r" + std::to_string((i + 1) % 40) + ".lang\n");
  }
  ring[0].second += "$keywords(kwa)=marker\n";
  const Files cases[] = {
      {"itself", {{"self.lang", "$include=self.lang\n$keywords(kwa)=marker\n"}}},
      {"itself, spelt differently",
       {{"self.lang", "$include=./sub/../self.lang\n$keywords(kwa)=marker\n"}}},
      {"each other",
       {{"a.lang", "$include=b.lang\n$keywords(kwa)=marker\n"}, {"b.lang", "$include=a.lang\n"}}},
      {"a ring longer than the depth limit", ring},
  };
  for (const Files& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir files;
    std::filesystem::create_directory(files.file("sub"));
    for (const auto& [name, text] : c.files) files.write(name, text);
    const std::string first = files.file(c.files.front().first);
    expectLanguageLoads(first);
    expectConversion(first, "marker x");
  }
}

TEST_F(BadDataFiles, ThemeOfRandomBytesLoadsCleanly) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string bytes(1 + random() % 4096, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    // Half the rounds get key lines, so that values are parsed and not just skipped.
    if (round % 2 == 1) {
      static const char* const kKeys[] = {
          "$bgcolour=",  "$defaultcolour=", "$kw_group(kwa)=", "$comment=", "$sl-comment=",
          "$mark-line=", "$fontsize=",      "$kw-group(kwb)=", "$line="};
      for (std::size_t pos = 0; pos < bytes.size(); pos += 64) {
        bytes.insert(pos, std::string("\n") + kKeys[random() % 9]);
      }
    }
    const std::string path = dir.write("random.style", bytes);
    Theme theme;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(theme.load(path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (int format = 0; format < kOutputFormatCount; ++format) {
      SCOPED_TRACE("format " + std::to_string(format));
      std::unique_ptr<CodeGenerator> g = createGenerator(format);
      ASSERT_NE(g, nullptr);
      ASSERT_TRUE(g->loadTheme(path));
      ASSERT_EQ(g->loadLanguage(sourceDir() + kTinyLanguage), LoadResult::Loaded);
      EXPECT_FALSE(g->generateString("int x = 1; // c\nvoid f();\n").empty());
    }
  }
}

TEST_F(BadDataFiles, HugeDefinitionsLoadWithOnlyTheirDiagnostics) {
  auto words = [](const std::string& prefix, int count, const std::string& separator) {
    std::string out;
    for (int i = 0; i < count; ++i) out += prefix + std::to_string(i) + separator;
    return out;
  };
  const std::string megabyte(1 << 20, 'y');
  // Larger than the pattern engine accepts: the rule is left out with its diagnostic line.
  const std::string hugePattern = repeat("(?:ab|cd)", (1 << 20) / 9);
  struct Huge {
    const char* name;
    std::string text;
    std::string diagnostics;
  };
  const Huge cases[] = {
      {"100,000 keywords on one line", "$keywords(kwa)=marker " + words("w", 100000, " ") + "\n",
       ""},
      {"100,000 keyword lines of one class",
       "$keywords(kwa)=marker\n" + words("$keywords(kwa)=w", 100000, "\n"), ""},
      {"100,000 keyword classes", "$keywords(kwa)=marker\n" + words("$keywords(k", 100000, ")=x\n"),
       ""},
      {"a 1 MB description", "$keywords(kwa)=marker\n$description=" + megabyte + "\n", ""},
      {"a 1 MB value over continuation lines",
       "$keywords(kwa)=marker\n$symbols=+\n" + repeat(std::string(1023, '-') + "\n", 1024), ""},
      {"a 1 MB keyword", "$keywords(kwa)=marker " + megabyte + "\n", ""},
      {"a 1 MB delimiter pattern",
       "$keywords(kwa)=marker\n$sl_comment=regex(" + hugePattern + ")\n",
       "chromasyn: Regex failure ( " + hugePattern + " )\n"},
      {"a 1 MB keyword pattern",
       "$keywords(kwa)=marker\n$keywords(kwb)=regex(" + hugePattern + ")\n",
       "chromasyn: Regex compilation failure (" + hugePattern + ")\n"},
  };
  for (const Huge& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("huge.lang", c.text);
    expectLanguageLoads(path, c.diagnostics);
    expectConversion(path, "marker w99999 + y");
  }
}

}  // namespace
}  // namespace chromasyn
