#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/Diagnostic.h"
#include "config/SharedTypes.h"
#include "language/Enclosure.h"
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
  // A pattern that does not compile gives a diagnostic, is left out, and does not fail the load.
  // Include cycles are cut silently.
  bool load(const std::string& path, bool clearFirst = true);

  // Where the diagnostics of the next loads go as they are found; without a handler (also after
  // setting an empty one) each is written to standard error by writeToStandardError.
  void setDiagnosticHandler(DiagnosticHandler handler) { diagnosticHandler_ = std::move(handler); }
  // Hands a diagnostic found while converting with this definition (a pattern switched off) to
  // the handler, or standard error; it is not kept among diagnostics().
  void notify(const Diagnostic& diagnostic) const;
  // The diagnostics of the last load(), those of included files among them, in the order found.
  const std::vector<Diagnostic>& diagnostics() const { return diagnostics_; }
  // Whether the last load() found a problem in the definition or a file it includes.
  bool hasErrors() const { return !diagnostics_.empty(); }

  // The keys load() reads by name, and whether a key names a keyword class ("keywords(kwa)",
  // "kw_list(kwb)", "kw_re(kwc)", numbered repeats included). load() ignores any other key, and
  // `chromasyn --check` reports it, so a key the loader learns goes into knownKeys() too.
  static const std::vector<std::string>& knownKeys();
  static bool isKeywordKey(const std::string& key);
  // The same for the keys of enclosures, "close(NAME)" and the like: the names before the
  // parenthesis, and whether a key is one of them (numbered repeats included).
  static const std::vector<std::string>& enclosureKeys();
  static bool isEnclosureKey(const std::string& key);

  // Empties keywords, class names, delimiter ids, close-delimiter flags, rules and enclosures, and
  // clears ignore-case, reformatting, nested comments, colouring-disabled and both characters.
  void reset();

  // Whether `path` differs byte-wise from loadedPath(), i.e. whether load() has work to do.
  bool needsReload(const std::string& path) const { return path != loadedPath_; }

  // Every word-form delimiter, escape, directive opener and symbol, each group followed by its
  // TokenKind number, items separated by single spaces, starting with a space:
  // " ' 1 // 3 /* 4 */ 14 ( ) ; 9".
  const std::string& symbolString() const { return symbolString_; }

  // Class number (from 1) of `word` as written in the file; 0 when empty or not a keyword.
  // No case conversion here: callers lower-case the word first in ignore-case languages.
  // Inline: asked for every identifier of the input.
  int keywordClass(std::string_view word) const {
    const std::size_t n = word.size();
    if (n == 0 || keywordSlots_.empty()) return 0;
    const std::size_t mask = keywordSlots_.size() - 1;
    const WordKey key = wordKey(word.data(), n);
    // Ends at a free slot: the table is never more than half full.
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
      const KeywordSlot& slot = keywordSlots_[i];
      if (slot.length == 0) return 0;
      if (slot.head == key.head && slot.tail == key.tail && slot.length == n &&
          (n <= 16 || sameLongWord(*slot.word, word))) {
        return slot.keywordClass;
      }
    }
  }
  // Class names; the class number of a name is its position + 1.
  const std::vector<std::string>& keywordClassNames() const { return keywordClassNames_; }
  // Rules in matching priority order: earlier rules win where two match at the same column.
  const std::vector<RegexRule>& regexRules() const { return regexRules_; }
  // Strings and comments whose closer is taken from their opener, and their openers in file
  // order, which is their priority: an opener wins over every rule and delimiter at its column.
  const std::vector<Enclosure>& enclosures() const { return enclosures_; }
  const std::vector<EnclosureOpener>& enclosureOpeners() const { return enclosureOpeners_; }

  // Position (from 1) of a delimiter within its key, shared by both words of a pair, so that a
  // string or comment closes only with the partner of its opener; 0 for unknown text.
  int delimiterId(const std::string& text) const;
  // Whether the last pair read for `kind` (String or BlockComment) had a closing word.
  bool hasCloseDelimiter(int kind) const;

  bool isIgnoreCase() const { return ignoreCase_; }
  bool allowsNestedComments() const { return nestedComments_; }
  // Whether comments opened by the pair with delimiterId `openId` nest: every pair when nesting
  // is allowed, else the pairs whose opening words "allownestedcomments" lists.
  bool nestsComments(int openId) const {
    return nestedComments_ || nestingCommentIds_.count(openId) != 0;
  }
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
  // Compiles `pattern`, the value of `key` in `file`; null after reporting "message (pattern)"
  // when it does not compile. `open` and `close` frame the pattern in the message.
  std::unique_ptr<Regex> compileReported(const ConfigFile& file, const std::string& key,
                                         const std::string& pattern, const char* open,
                                         const char* close);
  void addDelimiterKey(const ConfigFile& file, const char* key, TokenKind kind, TokenKind endKind,
                       bool pairs, std::string& symbols);
  void addKeywordKeys(const ConfigFile& file);
  void addEnclosureKeys(const ConfigFile& file);
  void readNestingComments(const ConfigFile& file);
  bool readEnclosure(const ConfigFile& file, const std::string& name, Enclosure& enclosure);
  // Hands a diagnostic about `key` of `file` to the handler (or standard error) and keeps it.
  void report(const ConfigFile& file, const std::string& key, std::string message,
              std::string detail = {});
  // Notes where the rule added last is written.
  void placeRule(const ConfigFile& file, const std::string& key);
  void buildKeywordSlots();

  // A word as the keyword table knows it: its length and its first and last (up to) eight bytes,
  // which hold every byte of a word of up to 16 bytes, and a hash of the three.
  struct WordKey {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::size_t hash = 0;
  };
  // Shorter words are read in overlapping pieces so that head and tail still hold each of their
  // bytes: two four-byte loads for 4 to 7 bytes, three single bytes (first, middle, last) below.
  static WordKey wordKey(const char* p, std::size_t n) {
    WordKey key;
    if (n >= 8) {
      std::memcpy(&key.head, p, 8);
      std::memcpy(&key.tail, p + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t head = 0;
      std::uint32_t tail = 0;
      std::memcpy(&head, p, 4);
      std::memcpy(&tail, p + n - 4, 4);
      key.head = head;
      key.tail = tail;
    } else if (n > 0) {
      key.head = static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) |
                 static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                 static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    std::uint64_t h = (key.head ^ n) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ key.tail) * 0xBF58476D1CE4E5B9ull;
    key.hash = static_cast<std::size_t>(h ^ (h >> 32));
    return key;
  }
  static bool sameLongWord(const std::string& keyword, std::string_view word);

  // Open addressing over keywords_: no node hops, no division and, for words up to 16 bytes, no
  // byte comparison per lookup.
  struct KeywordSlot {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::uint32_t length = 0;  // 0 for a free slot
    int keywordClass = 0;
    const std::string* word = nullptr;  // the key in keywords_, compared only beyond 16 bytes
  };

  std::unordered_map<std::string, int> keywords_;  // word as written -> class number
  std::vector<KeywordSlot> keywordSlots_;  // keywords_ again; a power of two, at most half full
  std::vector<std::string> keywordClassNames_;
  std::unordered_map<std::string, int> delimiterIds_;
  std::map<int, bool> closeDelimiters_;  // TokenKind -> last pair had a closing word
  std::vector<RegexRule> regexRules_;
  std::vector<Enclosure> enclosures_;
  std::vector<EnclosureOpener> enclosureOpeners_;
  std::set<int> nestingCommentIds_;  // delimiter ids of the comment pairs that nest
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
  DiagnosticHandler diagnosticHandler_;       // empty: standard error
  std::vector<Diagnostic> diagnostics_;       // of the last load()
};

}  // namespace chromasyn
