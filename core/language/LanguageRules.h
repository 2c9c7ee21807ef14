#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/SharedTypes.h"
#include "language/Regex.h"
#include "language/RegexRule.h"

namespace chromasyn {

class ConfigFile;

// A language definition (".lang" file) loaded into the lists, maps and flags that the tokenizer
// queries while it scans and that the generators read to build one style per keyword class.
// One object per generator; loading another language refills the same object. Between loads it
// is only read, so conversions running on other threads with other generators never share one.
class LanguageRules {
 public:
  LanguageRules();
  LanguageRules(const LanguageRules&) = delete;
  LanguageRules& operator=(const LanguageRules&) = delete;

  // Reads the definition at `path` (after reset() when `clearFirst`), then any "include"d file
  // into the same object. Returns false, with loadedPath() emptied, when the file cannot be read.
  // A pattern that does not compile writes one diagnostic line to stderr, is left out, and does
  // not fail the load. Include cycles are cut silently.
  bool load(const std::string& path, bool clearFirst = true);

  // Empties keywords, class names, delimiter ids, close-delimiter flags and rules, and clears
  // ignore-case, reformatting, nested comments, colouring-disabled and both characters.
  void reset();

  // Whether `path` differs byte-wise from loadedPath(), i.e. whether load() has work to do.
  bool needsReload(const std::string& path) const { return path != loadedPath_; }

  // Every word-form delimiter, escape, directive opener and symbol, each group followed by its
  // TokenKind number, items separated by single spaces, starting with a space:
  // " ' 1 // 3 /* 4 */ 14 ( ) ; 9".
  const std::string& symbolString() const { return symbolString_; }

  // Class number (from 1) of `word` as written in the file; 0 when empty or not a keyword.
  // No case conversion here: callers lower-case the word first in ignore-case languages.
  int keywordClass(std::string_view word) const;
  // Class names; the class number of a name is its position + 1.
  const std::vector<std::string>& keywordClassNames() const { return keywordClassNames_; }
  // Rules in matching priority order: earlier rules win where two match at the same column.
  const std::vector<RegexRule>& regexRules() const { return regexRules_; }

  // Position (from 1) of a delimiter within its key, shared by both words of a pair, so that a
  // string or comment closes only with the partner of its opener; 0 for unknown text.
  int delimiterId(const std::string& text) const;
  // Whether the last pair read for `kind` (String or BlockComment) had a closing word.
  bool hasCloseDelimiter(int kind) const;

  bool isIgnoreCase() const { return ignoreCase_; }
  bool allowsNestedComments() const { return nestedComments_; }
  bool isColouringDisabled() const { return colouringDisabled_; }
  bool isColouringEnabled() const { return !colouringDisabled_; }
  bool allowsExtendedEscapes() const { return extendedEscapes_; }
  bool allowsReformatting() const { return reformatting_; }
  // One character each; '\0' when the language has none.
  char rawStringPrefix() const { return rawStringPrefix_; }
  char continuationSymbol() const { return continuationSymbol_; }
  const std::string& description() const { return description_; }
  // Path of the last successful load; empty after a failed one (also of an included file).
  const std::string& loadedPath() const { return loadedPath_; }

  // Identifier pattern used when a definition has no pattern value for "identifier".
  static const char kDefaultIdentifierPattern[];
  // Number pattern used when a definition has no pattern value for "digit".
  static const char kDefaultNumberPattern[];
  // Deepest include chain followed; deeper includes are ignored.
  static constexpr int kMaxIncludeDepth = 16;

 private:
  struct PatternValue {
    std::string pattern;
    int captureGroup = -1;
  };

  bool loadFile(const std::string& path, int depth, std::set<std::string>& loading);
  bool patternValue(const std::string& value, PatternValue* out);
  void addDelimiterKey(const ConfigFile& file, const char* key, TokenKind kind, TokenKind endKind,
                       bool pairs, std::string& symbols);
  void addKeywordKeys(const ConfigFile& file);
  void buildKeywordSlots();

  // Open addressing over keywords_, asked once per identifier of the input: no node hops and no
  // division per lookup, unlike the map it is built from.
  struct KeywordSlot {
    std::string word;  // empty for a free slot
    std::size_t hash = 0;
    int keywordClass = 0;
  };

  std::unordered_map<std::string, int> keywords_;  // word as written -> class number
  std::vector<KeywordSlot> keywordSlots_;  // keywords_ again; a power of two, at most half full
  std::vector<std::string> keywordClassNames_;
  std::unordered_map<std::string, int> delimiterIds_;
  std::map<int, bool> closeDelimiters_;  // TokenKind -> last pair had a closing word
  std::vector<RegexRule> regexRules_;
  std::string symbolString_;
  std::string description_;
  std::string loadedPath_;
  bool ignoreCase_ = false;
  bool nestedComments_ = true;  // every load overwrites it
  bool colouringDisabled_ = false;
  bool extendedEscapes_ = false;
  bool reformatting_ = false;
  char rawStringPrefix_ = '\0';
  char continuationSymbol_ = '\0';
  std::unique_ptr<Regex> regexValuePattern_;  // recogniser of "regex(...)" values
  Regex::Matcher matcher_;                    // for regexValuePattern_ only
};

}  // namespace chromasyn
