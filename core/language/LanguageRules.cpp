#include "language/LanguageRules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "config/ConfigFile.h"
#include "config/MarkupValues.h"
#include "config/TextUtils.h"

namespace chromasyn {

const char LanguageRules::kDefaultIdentifierPattern[] = "[a-zA-Z_]\\w*";
const char LanguageRules::kDefaultNumberPattern[] =
    "(?:0x|0X)[0-9a-fA-F]+|\\d*[\\.]?\\d+(?:[eE][\\-\\+]\\d+)?[lLuU]?";

namespace {

// A value "regex(" pattern ")" or "regex(" pattern "," number ")". The lazy group 1 makes a
// comma and digits just before the ")" always the group number: "regex(a,b,2)" is "a,b" and 2.
const char kRegexValuePattern[] = "^regex\\((.+?)(,\\s*(\\d+))?\\)$";

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool isTrue(const std::string& value) { return changeCase(value, Lower) == "true"; }

char firstNonBlank(const std::string& value) {
  std::size_t at = value.find_first_not_of(" \t\r\n\v\f");
  return at == std::string::npos ? '\0' : value[at];
}

// Folder part of a path, separator included; either separator counts so that the same data
// files load on every platform.
std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Identity of a file for cycle detection. Paths that name one file in different spellings that
// this misses are still stopped by the depth limit.
std::string fileIdentity(const std::string& path) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : canonical.string();
}

}  // namespace

bool LanguageRules::isKeywordKey(const std::string& key) {
  return key.find("keywords") != std::string::npos || key.find("kw_list") != std::string::npos ||
         key.find("kw_re") != std::string::npos;
}

const std::vector<std::string>& LanguageRules::enclosureKeys() {
  static const std::vector<std::string> stems = {
      "string_open", "comment_open", "text_open", "code_open", "close",
      "raw",         "heredoc",      "nest",      "within",    "outside"};
  return stems;
}

bool LanguageRules::isEnclosureKey(const std::string& key) {
  const std::string::size_type open = key.find('(');
  if (open == std::string::npos) return false;
  const std::vector<std::string>& stems = enclosureKeys();
  return std::find(stems.begin(), stems.end(), key.substr(0, open)) != stems.end();
}

const std::vector<std::string>& LanguageRules::knownKeys() {
  static const std::vector<std::string> keys = {"stringdelimiters",
                                                "string_unequal",
                                                "directive",
                                                "escchar",
                                                "sl_comment",
                                                "ml_comment",
                                                "symbols",
                                                "digit",
                                                "identifier",
                                                "ignorecase",
                                                "allownestedcomments",
                                                "disablehighlighting",
                                                "reformatting",
                                                "rawstringprefix",
                                                "continuationsymbol",
                                                "allowextescape",
                                                "description",
                                                "include"};
  return keys;
}

LanguageRules::LanguageRules() : regexValuePattern_(Regex::compile(kRegexValuePattern)) {}

void LanguageRules::reset() {
  keywords_.clear();
  keywordSlots_.clear();
  keywordClassNames_.clear();
  delimiterIds_.clear();
  closeDelimiters_.clear();
  regexRules_.clear();
  enclosures_.clear();
  enclosureOpeners_.clear();
  nestingCommentIds_.clear();
  ignoreCase_ = false;
  reformatting_ = false;
  nestedComments_ = false;
  colouringDisabled_ = false;
  rawStringPrefix_ = '\0';
  continuationSymbol_ = '\0';
}

bool LanguageRules::load(const std::string& path, bool clearFirst) {
  if (clearFirst) reset();
  diagnostics_.clear();
  std::set<std::string> loading;
  const bool loaded = loadFile(path, 0, loading);
  // The rules are the requested file's, whatever it included: left at the included file's path,
  // a later request for that file alone would find nothing to reload and keep these rules. An
  // include that was missing leaves the path empty, so that the next request reads it again.
  if (loaded && !loadedPath_.empty()) loadedPath_ = path;
  buildKeywordSlots();
  return loaded;
}

void LanguageRules::buildKeywordSlots() {
  std::size_t size = 16;
  while (size < keywords_.size() * 2) size *= 2;
  keywordSlots_.assign(size, KeywordSlot());
  const std::size_t mask = size - 1;
  for (const auto& [word, keywordClass] : keywords_) {
    // An empty word is never asked for; a word of 4 GiB is not written in a language file.
    if (word.empty() || word.size() > UINT32_MAX) continue;
    const WordKey key = wordKey(word.data(), word.size());
    std::size_t i = key.hash & mask;
    while (keywordSlots_[i].length != 0) i = (i + 1) & mask;
    keywordSlots_[i] = KeywordSlot{key.head, key.tail, static_cast<std::uint32_t>(word.size()),
                                   keywordClass, &word};
  }
}

// Out of line: keywords beyond 16 bytes are rare, and a call to memcmp in keywordClass() would
// make every lookup save registers for it.
bool LanguageRules::sameLongWord(const std::string& keyword, std::string_view word) {
  return keyword == word;
}

int LanguageRules::delimiterId(const std::string& text) const {
  auto it = delimiterIds_.find(text);
  return it == delimiterIds_.end() ? 0 : it->second;
}

bool LanguageRules::hasCloseDelimiter(int kind) const {
  auto it = closeDelimiters_.find(kind);
  return it != closeDelimiters_.end() && it->second;
}

void LanguageRules::report(const ConfigFile& file, const std::string& key, std::string message,
                           std::string detail) {
  Diagnostic diagnostic{file.path(), file.lineOf(key), std::move(message), std::move(detail)};
  notify(diagnostic);
  diagnostics_.push_back(std::move(diagnostic));
}

void LanguageRules::notify(const Diagnostic& diagnostic) const {
  if (diagnosticHandler_) {
    diagnosticHandler_(diagnostic);
  } else {
    writeToStandardError(diagnostic);
  }
}

void LanguageRules::placeRule(const ConfigFile& file, const std::string& key) {
  RegexRule& rule = regexRules_.back();
  rule.file = file.path();
  rule.line = file.lineOf(key);
}

std::unique_ptr<Regex> LanguageRules::compileReported(const ConfigFile& file,
                                                      const std::string& key,
                                                      const std::string& pattern, const char* open,
                                                      const char* close) {
  std::string reason;
  std::size_t offset = 0;
  std::unique_ptr<Regex> regex = Regex::compile(pattern, &reason, &offset);
  if (!regex) {
    report(file, key, std::string(open) + pattern + close,
           reason + " at offset " + std::to_string(offset));
  }
  return regex;
}

bool LanguageRules::patternValue(const std::string& value, PatternValue* out) {
  if (!regexValuePattern_ || !regexValuePattern_->fullMatch(value, matcher_)) return false;
  out->pattern = matcher_.text(1);
  out->captureGroup = -1;
  if (matcher_.start(3) >= 0) parseNumber(matcher_.text(3), Decimal, out->captureGroup);
  return true;
}

void LanguageRules::addDelimiterKey(const ConfigFile& file, const char* key, TokenKind kind,
                                    TokenKind endKind, bool pairs, std::string& symbols) {
  const std::string value = file.value(key);
  PatternValue pattern;
  if (patternValue(value, &pattern)) {
    if (auto regex = compileReported(file, key, pattern.pattern, "Regex failure ( ", " )")) {
      regexRules_.emplace_back(kind, endKind, std::move(regex), 0, pattern.captureGroup);
      placeRule(file, key);
    }
    return;
  }

  const std::vector<std::string> words = splitWords(value);
  if (!pairs) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      symbols.append(1, ' ').append(words[i]);
      delimiterIds_[words[i]] = static_cast<int>(i + 1);
    }
    if (!words.empty()) symbols.append(1, ' ').append(std::to_string(kind));
    return;
  }
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const std::string& open = words[i];
    const std::string close = i + 1 < words.size() ? words[i + 1] : std::string();
    const int id = static_cast<int>(i / 2 + 1);
    symbols.append(1, ' ').append(open).append(1, ' ').append(std::to_string(kind));
    symbols.append(1, ' ').append(close).append(1, ' ').append(std::to_string(endKind));
    closeDelimiters_[kind] = !close.empty();
    delimiterIds_[open] = id;
    if (!close.empty()) delimiterIds_[close] = id;
  }
}

void LanguageRules::addKeywordKeys(const ConfigFile& file) {
  // Class numbers by name, so that a file with very many classes loads in linear time; it also
  // holds the classes of files loaded before this one (includes extend the same list).
  std::unordered_map<std::string, int> classByName;
  for (std::size_t i = 0; i < keywordClassNames_.size(); ++i) {
    classByName.emplace(keywordClassNames_[i], static_cast<int>(i + 1));
  }
  for (const std::string& key : file.keys()) {
    if (!isKeywordKey(key)) continue;
    const std::string name = parenthesisContent(key);
    // Every format writes the class name into its markup as a name (a CSS class, an XML element,
    // a TeX macro), so nothing else may pass.
    if (!isStyleName(name)) {
      report(file, key, "keyword class '" + name + "' left out",
             "a class name holds letters, digits, '_' and '-' only");
      continue;
    }
    auto [entry, added] =
        classByName.emplace(name, static_cast<int>(keywordClassNames_.size() + 1));
    if (added) keywordClassNames_.push_back(name);
    const int keywordClass = entry->second;

    const std::string value = file.value(key);
    PatternValue pattern;
    if (patternValue(value, &pattern)) {
      if (auto regex =
              compileReported(file, key, pattern.pattern, "Regex compilation failure (", ")")) {
        regexRules_.emplace_back(Keyword, KeywordEnd, std::move(regex), keywordClass,
                                 pattern.captureGroup);
        placeRule(file, key);
      }
      continue;
    }
    for (const std::string& word : splitWords(value)) keywords_.emplace(word, keywordClass);
  }
}

// Openers first, in file order; each name's closer and switches are keys of the same file. An
// opener whose name has no closer that compiles is reported and left out.
void LanguageRules::addEnclosureKeys(const ConfigFile& file) {
  std::unordered_map<std::string, int> byName;  // -1 for a name that cannot be used
  std::vector<std::string> names;               // of this file's enclosures, in their order
  for (const std::string& key : file.keys()) {
    TokenKind kind;
    if (startsWith(key, "string_open(")) {
      kind = String;
    } else if (startsWith(key, "comment_open(")) {
      kind = BlockComment;
    } else if (startsWith(key, "text_open(")) {
      kind = Standard;
    } else if (startsWith(key, "code_open(")) {
      kind = Interpolation;
    } else {
      continue;
    }
    const std::string name = parenthesisContent(key);
    PatternValue opener;
    if (!patternValue(file.value(key), &opener)) {
      report(file, key, "Not a pattern: $" + key + " needs regex(...)");
      continue;
    }
    auto [entry, added] = byName.emplace(name, -1);
    if (added) {
      Enclosure enclosure;
      enclosure.kind = kind;
      if (readEnclosure(file, name, enclosure)) {
        entry->second = static_cast<int>(enclosures_.size());
        enclosures_.push_back(std::move(enclosure));
        names.push_back(name);
      } else {
        report(file, key, "No closer for $" + key + ": $close(" + name + ") is missing or wrong");
      }
    }
    const int index = entry->second;
    if (index < 0) continue;
    if (enclosures_[static_cast<std::size_t>(index)].kind != kind) {
      report(file, key, "Opens another kind than the name's first opener: $" + key);
      continue;
    }
    if (auto regex = compileReported(file, key, opener.pattern, "Regex failure ( ", " )")) {
      enclosureOpeners_.push_back(
          EnclosureOpener{std::move(regex), std::max(opener.captureGroup, 0), index});
    }
  }
  // Where each opener is read: "within" and "outside" name enclosures of this file.
  const std::size_t first = enclosures_.size() - names.size();
  for (std::size_t i = 0; i < names.size(); ++i) {
    Enclosure& enclosure = enclosures_[first + i];
    for (const char* stem : {"within(", "outside("}) {
      const std::string key = stem + names[i] + ")";
      for (const std::string& other : splitWords(file.value(key))) {
        auto found = byName.find(other);
        if (found == byName.end() || found->second < 0) {
          report(file, key, "No enclosure " + other + " in this file: $" + key);
          continue;
        }
        Enclosure& named = enclosures_[static_cast<std::size_t>(found->second)];
        if (stem[0] == 'o') {
          enclosure.outside.push_back(found->second);
          continue;
        }
        enclosure.within.push_back(found->second);
        if (enclosure.kind == Interpolation && named.kind != Interpolation) {
          named.hostsRegions = true;
        }
      }
    }
  }
}

// The closer, the nesting pattern and the switches of the enclosure `name`; false when it has no
// closer. Templates are tried with a one-letter text for every group, which finds their mistakes
// now rather than at each opening.
bool LanguageRules::readEnclosure(const ConfigFile& file, const std::string& name,
                                  Enclosure& enclosure) {
  const std::string_view sample = "x";
  const std::string_view groups[Enclosure::kMaxGroups + 1] = {
      sample, sample, sample, sample, sample, sample, sample, sample, sample, sample};
  auto compiles = [&](const std::string& key, const std::string& templ) {
    std::string pattern;
    std::string reason;
    Enclosure::fill(templ, groups, pattern);
    if (Regex::compile(pattern, &reason)) return true;
    report(file, key, "Regex failure ( " + templ + " )", reason);
    return false;
  };
  const std::string closeKey = "close(" + name + ")";
  PatternValue closer;
  if (!patternValue(file.value(closeKey), &closer) || !compiles(closeKey, closer.pattern)) {
    return false;
  }
  enclosure.closeTemplate = closer.pattern;
  enclosure.closeGroup = std::max(closer.captureGroup, 0);
  const std::string nestKey = "nest(" + name + ")";
  PatternValue nest;
  if (patternValue(file.value(nestKey), &nest) && compiles(nestKey, nest.pattern)) {
    enclosure.nestTemplate = nest.pattern;
  }
  enclosure.raw = isTrue(file.value("raw(" + name + ")"));
  enclosure.heredoc = isTrue(file.value("heredoc(" + name + ")"));
  return true;
}

// "allownestedcomments" is "true" for every pair, or else may list the opening words of the
// pairs of "ml_comment" that nest.
void LanguageRules::readNestingComments(const ConfigFile& file) {
  const std::string value = file.value("allownestedcomments");
  nestedComments_ = isTrue(value);
  nestingCommentIds_.clear();
  PatternValue pattern;
  const std::string pairs = file.value("ml_comment");
  if (nestedComments_ || patternValue(pairs, &pattern)) return;
  const std::vector<std::string> nesting = splitWords(value);
  const std::vector<std::string> words = splitWords(pairs);
  for (std::size_t i = 0; i < words.size(); i += 2) {
    if (std::find(nesting.begin(), nesting.end(), words[i]) != nesting.end()) {
      nestingCommentIds_.insert(static_cast<int>(i / 2 + 1));
    }
  }
}

bool LanguageRules::loadFile(const std::string& path, int depth, std::set<std::string>& loading) {
  ConfigFile file(path);
  if (!file.fileFound()) {
    if (file.tooLarge()) report(file, "", std::string("not read: ") + kDataFileTooLarge, "");
    loadedPath_.clear();
    return false;
  }
  loadedPath_ = path;
  colouringDisabled_ = false;

  std::string symbols;
  addDelimiterKey(file, "stringdelimiters", String, StringEnd, false, symbols);
  addDelimiterKey(file, "string_unequal", String, StringEnd, true, symbols);
  addDelimiterKey(file, "directive", Directive, DirectiveEnd, false, symbols);
  addDelimiterKey(file, "escchar", Escape, EscapeEnd, false, symbols);
  addDelimiterKey(file, "sl_comment", LineComment, LineCommentEnd, false, symbols);
  addDelimiterKey(file, "ml_comment", BlockComment, BlockCommentEnd, true, symbols);
  addDelimiterKey(file, "symbols", Symbol, SymbolEnd, false, symbols);

  addKeywordKeys(file);
  addEnclosureKeys(file);

  // Only pattern values count here; a group number in them is ignored.
  PatternValue number{kDefaultNumberPattern, -1};
  PatternValue identifier{kDefaultIdentifierPattern, -1};
  PatternValue given;
  if (patternValue(file.value("digit"), &given)) number.pattern = given.pattern;
  if (patternValue(file.value("identifier"), &given)) identifier.pattern = given.pattern;
  if (auto regex =
          compileReported(file, "identifier", identifier.pattern, "Regex failure ( ", " )")) {
    regexRules_.emplace_back(Identifier, IdentifierEnd, std::move(regex), 0, -1);
    placeRule(file, "identifier");
  }
  if (auto regex = compileReported(file, "digit", number.pattern, "Regex failure ( ", " )")) {
    regexRules_.emplace_back(Number, NumberEnd, std::move(regex), 0, -1);
    placeRule(file, "digit");
  }

  symbolString_ = symbols;
  ignoreCase_ = isTrue(file.value("ignorecase"));
  readNestingComments(file);
  colouringDisabled_ = isTrue(file.value("disablehighlighting"));
  reformatting_ = isTrue(file.value("reformatting"));
  extendedEscapes_ = isTrue(file.value("allowextescape"));
  rawStringPrefix_ = firstNonBlank(file.value("rawstringprefix"));
  continuationSymbol_ = firstNonBlank(file.value("continuationsymbol"));
  description_ = file.value("description");

  const std::string include = file.value("include");
  if (!include.empty() && depth + 1 < kMaxIncludeDepth) {
    // A file already on the chain would include itself again: cut the cycle here.
    loading.insert(fileIdentity(path));
    const std::string included = folderOf(path) + include;
    if (loading.count(fileIdentity(included)) == 0) loadFile(included, depth + 1, loading);
  }
  return true;
}

}  // namespace chromasyn
