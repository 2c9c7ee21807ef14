// The shipped data files: every language definition and theme under data/ loads without a
// diagnostic, every theme styles every keyword class that any language uses, and the two maps
// name only languages that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "config/ConfigFile.h"
#include "config/ExtensionMap.h"
#include "config/TextUtils.h"
#include "language/LanguageRules.h"
#include "theme/Theme.h"

namespace chromasyn {
namespace {

namespace fs = std::filesystem;

std::string dataDir() { return test::sourceDir() + "/data"; }

// Paths of the files with `suffix` in data/<folder>, sorted so failures read in a stable order.
std::vector<std::string> dataFiles(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(dataDir() + "/" + folder)) {
    if (entry.path().extension() == suffix) paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::set<std::string> languageNames() {
  std::set<std::string> names;
  for (const auto& path : dataFiles("langDefs", ".lang")) names.insert(fs::path(path).stem());
  return names;
}

// Every word of every value whose key contains `keyPart`, under the language its key names.
std::multimap<std::string, std::string> mapEntries(const std::string& file,
                                                   const std::string& keyPart) {
  ConfigFile config(file);
  std::multimap<std::string, std::string> entries;
  for (const auto& key : config.keys()) {
    if (key.find(keyPart) == std::string::npos) continue;
    std::istringstream words(config.value(key));
    for (std::string word; words >> word;) entries.emplace(parenthesisContent(key), word);
  }
  return entries;
}

TEST(DataFiles, TheIssuesLanguagesAreAllThere) {
  const char* required[] = {
      "c",        "cpp",  "csharp",     "java",    "js",     "ts",     "python",  "php",
      "ruby",     "perl", "go",         "rust",    "swift",  "kotlin", "scala",   "objc",
      "lua",      "r",    "matlab",     "haskell", "ocaml",  "fsharp", "erlang",  "elixir",
      "clojure",  "lisp", "scheme",     "dart",    "groovy", "pascal", "fortran", "ada",
      "cobol",    "vb",   "powershell", "sh",      "bat",    "make",   "cmake",   "sql",
      "html",     "xml",  "css",        "json",    "yaml",   "toml",   "ini",     "tex",
      "markdown", "diff", "asm",        "verilog", "vhdl",   "tcl",    "awk",     "dockerfile",
      "proto"};
  const auto names = languageNames();
  for (const char* name : required) EXPECT_TRUE(names.count(name)) << name;
}

TEST(DataFiles, EveryLanguageLoadsWithoutDiagnostic) {
  for (const auto& path : dataFiles("langDefs", ".lang")) {
    SCOPED_TRACE(path);
    LanguageRules rules;
    testing::internal::CaptureStderr();
    const bool loaded = rules.load(path, true);
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(diagnostics, "");
    EXPECT_FALSE(rules.description().empty());
    // Every file read (the definition and what it includes) adds an identifier and a number
    // rule; a missing one means its pattern failed.
    std::size_t files = 1;
    for (std::string at = path;; ++files) {
      const std::string include = ConfigFile(at).value("include");
      if (include.empty()) break;
      at = at.substr(0, at.find_last_of("/\\") + 1) + include;
    }
    std::size_t identifiers = 0, numbers = 0;
    for (const auto& rule : rules.regexRules()) {
      identifiers += rule.kind == Identifier;
      numbers += rule.kind == Number;
    }
    EXPECT_EQ(identifiers, files);
    EXPECT_EQ(numbers, files);
    // Only the four shared classes and the role classes, so that every theme covers every
    // language.
    for (const auto& name : rules.keywordClassNames()) {
      const bool role = std::any_of(std::begin(kKeywordRoles), std::end(kKeywordRoles),
                                    [&](const KeywordRole& r) { return name == r.className; });
      EXPECT_TRUE(name == "kwa" || name == "kwb" || name == "kwc" || name == "kwd" || role) << name;
    }
  }
}

// A value with a blank at its end is no longer "true" or a pattern value: the reader keeps it.
TEST(DataFiles, NoValueEndsInABlank) {
  for (const auto& folder : {"langDefs", "themes"}) {
    for (const auto& path :
         dataFiles(folder, folder == std::string("themes") ? ".style" : ".lang")) {
      ConfigFile config(path);
      for (const auto& key : config.keys()) {
        const std::string value = config.value(key);
        EXPECT_EQ(trimRight(value), value) << path << ": " << key;
      }
    }
  }
}

// A misspelt key is silently ignored by the loaders, so every key must be one they read (the
// lists that `chromasyn --check` reports unknown keys from).
TEST(DataFiles, EveryKeyIsOneTheLoadersRead) {
  const auto known = [](const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key.substr(0, key.find('#'))) != keys.end();
  };
  for (const auto& path : dataFiles("langDefs", ".lang")) {
    const ConfigFile config(path);
    for (const auto& key : config.keys()) {
      EXPECT_TRUE(known(LanguageRules::knownKeys(), key) || LanguageRules::isKeywordKey(key) ||
                  LanguageRules::isEnclosureKey(key))
          << path << ": " << key;
    }
  }
  for (const auto& path : dataFiles("themes", ".style")) {
    const ConfigFile config(path);
    for (const auto& key : config.keys()) {
      EXPECT_TRUE(known(Theme::knownKeys(), key) || Theme::isGroupKey(key)) << path << ": " << key;
    }
  }
}

// A value meant as a pattern but with anything after its closing parenthesis (a blank, or a
// continuation line joined to it) is silently read as a word list instead.
TEST(DataFiles, EveryPatternValueIsWellFormed) {
  const std::regex patternValue(R"(^regex\((.+?)(,\s*(\d+))?\)$)");
  for (const auto& path : dataFiles("langDefs", ".lang")) {
    const ConfigFile config(path);
    for (const auto& key : config.keys()) {
      const std::string value = config.value(key);
      if (value.find("regex(") == std::string::npos) continue;
      EXPECT_TRUE(std::regex_match(value, patternValue)) << path << ": " << key;
    }
  }
}

// The engine reads a delimiter's kind as the first digits after the delimiter's first character,
// so a digit inside a delimiter word gives it the wrong kind. Regression: POD opened with
// "=head1" came out as a string instead of a comment.
TEST(DataFiles, DelimiterWordsHoldNoDigits) {
  for (const auto& path : dataFiles("langDefs", ".lang")) {
    LanguageRules rules;
    rules.load(path, true);
    std::istringstream items(rules.symbolString());
    for (std::string item; items >> item;) {
      const bool allDigits = item.find_first_not_of("0123456789") == std::string::npos;
      const bool noDigit = item.find_first_of("0123456789") == std::string::npos;
      EXPECT_TRUE(allDigits || noDigit) << path << ": " << item;
    }
  }
}

// The engine lower-cases a word before it looks it up in a case-insensitive language, so a
// keyword written with a capital letter there would never be found.
TEST(DataFiles, CaseInsensitiveLanguagesListKeywordsInLowerCase) {
  for (const auto& path : dataFiles("langDefs", ".lang")) {
    ConfigFile config(path);
    if (changeCase(config.value("ignorecase"), Lower) != "true") continue;
    for (const auto& key : config.keys()) {
      if (key.find("keywords") == std::string::npos && key.find("kw_list") == std::string::npos) {
        continue;
      }
      const std::string words = config.value(key);
      if (words.rfind("regex(", 0) == 0) continue;
      EXPECT_EQ(changeCase(words, Lower), words) << path << ": " << key;
    }
  }
}

TEST(DataFiles, OnlyTheCLikeLanguagesAllowReformatting) {
  const std::set<std::string> reformattable = {"c", "cpp", "csharp", "java", "objc"};
  for (const auto& path : dataFiles("langDefs", ".lang")) {
    LanguageRules rules;
    rules.load(path, true);
    EXPECT_EQ(rules.allowsReformatting(), reformattable.count(fs::path(path).stem()) == 1) << path;
  }
}

TEST(DataFiles, EveryThemeLoadsAndDefinesEveryKey) {
  const char* keys[] = {"fontsize",      "bgcolour",         "defaultcolour", "string",
                        "number",        "sl-comment",       "comment",       "escapechar",
                        "directive",     "string-directive", "line",          "symbol",
                        "mark-line",     "kw_group(kwa)",    "kw_group(kwb)", "kw_group(kwc)",
                        "kw_group(kwd)", "diff-added",       "diff-removed",  "diff-hunk"};
  const auto themes = dataFiles("themes", ".style");
  EXPECT_GE(themes.size(), 7u);
  EXPECT_TRUE(fs::exists(dataDir() + "/themes/notepad_pp.style"));
  for (const auto& path : themes) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    Theme theme;
    EXPECT_TRUE(theme.load(path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ConfigFile config(path);
    for (const char* key : keys) {
      const auto& listed = config.keys();
      EXPECT_NE(std::find(listed.begin(), listed.end(), key), listed.end()) << key;
      EXPECT_NE(config.value(key), "") << key;
    }
  }
}

TEST(DataFiles, EveryThemeCoversEveryClassOfEveryLanguage) {
  std::set<std::string> classes;
  for (const auto& path : dataFiles("langDefs", ".lang")) {
    LanguageRules rules;
    rules.load(path, true);
    classes.insert(rules.keywordClassNames().begin(), rules.keywordClassNames().end());
  }
  for (const auto& path : dataFiles("themes", ".style")) {
    Theme theme;
    theme.load(path);
    for (const auto& name : classes)
      EXPECT_TRUE(theme.stylesKeywordClass(name)) << path << ": " << name;
  }
}

// Added lines green, removed lines red, hunk headers a third colour well apart from both.
TEST(DataFiles, EveryThemeTellsDiffLinesApart) {
  const auto distance = [](const RgbColour& a, const RgbColour& b) {
    const int dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return std::sqrt(dr * dr + dg * dg + db * db);
  };
  for (const auto& path : dataFiles("themes", ".style")) {
    SCOPED_TRACE(path);
    Theme theme;
    ASSERT_TRUE(theme.load(path));
    const RgbColour added = theme.keywordStyle("added").colour();
    const RgbColour removed = theme.keywordStyle("removed").colour();
    const RgbColour hunk = theme.keywordStyle("hunk").colour();
    EXPECT_GT(added.green(), std::max(added.red(), added.blue())) << added.hexTriplet();
    EXPECT_GT(removed.red(), std::max(removed.green(), removed.blue())) << removed.hexTriplet();
    for (const RgbColour& other : {added, removed}) {
      EXPECT_GT(distance(hunk, other), 100.0) << hunk.hexTriplet() << " " << other.hexTriplet();
    }
  }
}

// The plug-in's theme keeps the editor's familiar default look.
TEST(DataFiles, NotepadThemeLooksLikeTheEditor) {
  Theme theme;
  ASSERT_TRUE(theme.load(dataDir() + "/themes/notepad_pp.style"));
  const auto hex = [](const TokenStyle& style) {
    const RgbColour c = style.colour();
    return c.red(Html) + c.green(Html) + c.blue(Html);
  };
  EXPECT_EQ(hex(theme.defaultStyle()), "000000");
  EXPECT_EQ(theme.backgroundColour().red(Html) + theme.backgroundColour().green(Html) +
                theme.backgroundColour().blue(Html),
            "ffffff");
  EXPECT_EQ(hex(theme.keywordStyle("kwa")), "0000ff");
  EXPECT_TRUE(theme.keywordStyle("kwa").isBold());
  EXPECT_EQ(hex(theme.keywordStyle("kwb")), "8000ff");
  EXPECT_EQ(hex(theme.blockCommentStyle()), "008000");
  EXPECT_EQ(hex(theme.lineCommentStyle()), "008000");
  EXPECT_EQ(hex(theme.numberStyle()), "ff8000");
  EXPECT_EQ(hex(theme.stringStyle()), "808080");
  EXPECT_EQ(hex(theme.directiveStyle()), "804000");
  EXPECT_EQ(hex(theme.symbolStyle()), "000080");
}

TEST(DataFiles, EveryMappedLanguageHasADefinition) {
  const auto names = languageNames();
  std::set<std::string> reached;
  for (const auto& file : {"filetypes.conf", "filenames.conf"}) {
    for (const auto& [language, word] :
         mapEntries(dataDir() + "/" + file, file == std::string("filetypes.conf") ? "ext" : "(")) {
      EXPECT_TRUE(names.count(language)) << file << ": " << language << " for " << word;
      reached.insert(language);
    }
  }
  // And every definition can be reached through a suffix or a file name.
  for (const auto& name : names) EXPECT_TRUE(reached.count(name)) << name;
}

// A suffix listed twice would silently keep its first language only.
TEST(DataFiles, NoSuffixOrFileNameIsListedTwice) {
  for (const auto& [file, keyPart] : {std::pair<const char*, const char*>{"filetypes.conf", "ext"},
                                      {"filenames.conf", "name"},
                                      {"filenames.conf", "interpreter"}}) {
    std::map<std::string, std::string> seen;
    for (const auto& [language, word] : mapEntries(dataDir() + "/" + file, keyPart)) {
      const auto [it, fresh] = seen.emplace(word, language);
      EXPECT_TRUE(fresh) << file << ": " << word << " for " << language << " and " << it->second;
    }
  }
}

// The map as the plug-in reads it sends the usual suffixes to the expected definitions.
TEST(DataFiles, UsualSuffixesReachTheirLanguage) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"c", "c"},       {"h", "c"},         {"hpp", "cpp"},          {"ino", "cpp"},
      {"cs", "csharp"}, {"jsx", "js"},      {"tsx", "ts"},           {"pyi", "python"},
      {"m", "objc"},    {"mm", "objc"},     {"ml", "ocaml"},         {"fs", "fsharp"},
      {"pl", "perl"},   {"S", "asm"},       {"sv", "systemverilog"}, {"yml", "yaml"},
      {"htm", "html"},  {"svg", "xml"},     {"ps1", "powershell"},   {"cmd", "bat"},
      {"mk", "make"},   {"cmake", "cmake"}, {"sty", "tex"},          {"patch", "diff"}};
  ExtensionMap map;
  ASSERT_TRUE(readExtensionMap(dataDir() + "/filetypes.conf", &map));
  for (const auto& c : cases) EXPECT_EQ(languageForSuffix(map, c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace chromasyn
