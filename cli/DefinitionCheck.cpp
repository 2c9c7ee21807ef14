#include "DefinitionCheck.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "OutputFile.h"
#include "config/ConfigFile.h"
#include "config/SharedTypes.h"
#include "config/TextUtils.h"
#include "language/LanguageRules.h"
#include "theme/Theme.h"

namespace chromasyn::cli {
namespace {

// A definition that includes itself through others is cut where the loader cuts it.
constexpr int kMaxIncludes = 64;

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// A key without the "#00001" that the reader appends to a repeated key.
std::string baseKey(const std::string& key) {
  const std::string::size_type hash = key.rfind('#');
  return hash != std::string::npos && key.size() - hash == 6 ? key.substr(0, hash) : key;
}

// Edit distance with adjacent transpositions (optimal string alignment).
std::size_t distance(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The candidate nearest to `word`, when it is near enough to be what was meant; else empty.
std::string nearest(const std::string& word, const std::vector<std::string>& candidates) {
  std::string best;
  std::size_t bestDistance = std::max<std::size_t>(2, word.size() / 3) + 1;
  for (const std::string& candidate : candidates) {
    const std::size_t d = distance(word, candidate);
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

// Whether `value` is what the loader takes for a pattern: "regex(" pattern ")" or
// "regex(" pattern "," number ")", nothing after the closing parenthesis.
bool isPatternValue(const std::string& value) {
  return value.rfind("regex(", 0) == 0 && value.size() > 7 && value.back() == ')';
}

bool allDigits(const std::string& word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allHexDigits(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// What is wrong with a theme value read as a colour (and, for a style, the flags behind it); the
// empty text when nothing is.
std::string colourProblem(const std::string& value, bool style) {
  std::vector<std::string> words = splitWords(value);
  if (words.empty()) return "no colour given: black is used";
  std::size_t flagsFrom = 0;
  if (words[0][0] == '#') {
    std::string digits = words[0].substr(1);
    flagsFrom = 1;
    if (digits.empty() && words.size() > 1) digits = words[flagsFrom++];
    if (digits.size() < 6 || !allHexDigits(digits.substr(0, 6))) {
      return quoted(value) + " is not a colour: write #rrggbb, six hexadecimal digits";
    }
    if (digits.size() > 6) {
      return "the characters after the six digits of " + quoted("#" + digits) +
             " are ignored (a blank missing?)";
    }
  } else {
    if (words.size() < 3 || !allHexDigits(words[0]) || !allHexDigits(words[1]) ||
        !allHexDigits(words[2])) {
      return quoted(value) + " is not a colour: write #rrggbb, or three hexadecimal numbers";
    }
    for (std::size_t i = 0; i < 3; ++i) {
      int component = 0;
      parseNumber(words[i], Hexadecimal, component);
      if (component > 255) return "the colour component " + quoted(words[i]) + " is above ff";
    }
    flagsFrom = 3;
  }
  if (!style && flagsFrom < words.size()) {
    return quoted(words[flagsFrom]) + " is ignored: this key takes a colour only";
  }
  static const std::vector<std::string> kFlags = {"bold", "italic", "underline"};
  for (std::size_t i = flagsFrom; i < words.size(); ++i) {
    if (std::find(kFlags.begin(), kFlags.end(), words[i]) != kFlags.end()) continue;
    std::string message = "unknown word " + quoted(words[i]) + " after the colour";
    const std::string meant = nearest(changeCase(words[i], Lower), kFlags);
    return message + (meant.empty() ? " (bold, italic and underline are known)"
                                    : " (did you mean " + quoted(meant) + "?)");
  }
  return {};
}

// One word of the delimiter table, and where it came from.
struct Delimiter {
  std::string word;
  std::string key;
  int line;
  TokenKind kind;  // as the key means it
};

bool isStringKind(TokenKind kind) { return kind == String || kind == StringEnd; }

bool isOpenerKey(const std::string& key) {
  return key.rfind("string_open(", 0) == 0 || key.rfind("comment_open(", 0) == 0 ||
         key.rfind("text_open(", 0) == 0 || key.rfind("code_open(", 0) == 0;
}

// Whether `value` lists opening words of the file's comment pairs only, which then nest.
bool nestsListedPairs(const ConfigFile& file, const std::string& value) {
  const std::vector<std::string> pairs = splitWords(file.value("ml_comment"));
  for (const std::string& word : splitWords(value)) {
    bool opens = false;
    for (std::size_t i = 0; i < pairs.size() && !opens; i += 2) opens = pairs[i] == word;
    if (!opens) return false;
  }
  return true;
}

}  // namespace

DefinitionCheck::DefinitionCheck(const std::string& path) {
  if (endsWith(path, ".lang")) {
    checkLanguage(path);
  } else if (endsWith(path, ".style")) {
    checkTheme(path);
  }
}

bool DefinitionCheck::isChecked(const std::string& path) {
  return endsWith(path, ".lang") || endsWith(path, ".style");
}

std::string DefinitionCheck::report() const {
  std::string text;
  for (const Problem& p : problems_) {
    text += p.file + ":" + std::to_string(p.line) + ": " + p.message + "\n";
  }
  return text;
}

bool DefinitionCheck::readable(const std::string& path) {
  std::string bytes;
  std::string reason;
  if (readWholeFile(path, bytes, reason, kMaxDataFileSize)) return true;
  problems_.push_back({path, 0, "cannot read the file: " + reason});
  return false;
}

void DefinitionCheck::add(const ConfigFile& file, const std::string& key,
                          const std::string& message) {
  problems_.push_back({file.path(), file.lineOf(key), message});
}

template <typename IsFamily>
void DefinitionCheck::checkKeys(const ConfigFile& file, const std::vector<std::string>& known,
                                const std::vector<std::string>& families, IsFamily isFamily) {
  for (const std::string& key : file.keys()) {
    if (isFamily(key)) continue;
    const std::string base = baseKey(key);
    if (std::find(known.begin(), known.end(), base) != known.end()) {
      if (base != key) {
        add(file, key,
            "'$" + base + "' given again; only the first, on line " +
                std::to_string(file.lineOf(base)) + ", counts");
      }
      continue;
    }
    // "keywrds(kwa)" is meant as "keywords(kwa)": the name before the parenthesis is compared,
    // and a family keeps what stands in the parentheses.
    const std::string::size_type open = base.find('(');
    const std::string stem = base.substr(0, open);
    std::vector<std::string> candidates = known;
    candidates.insert(candidates.end(), families.begin(), families.end());
    std::string meant = nearest(stem, candidates);
    if (!meant.empty() && open != std::string::npos &&
        std::find(families.begin(), families.end(), meant) != families.end()) {
      meant += base.substr(open);
    }
    add(file, key,
        "unknown key '$" + base + "'" +
            (meant.empty() ? std::string(", ignored") : "; did you mean '$" + meant + "'?"));
  }
}

void DefinitionCheck::checkLanguage(const std::string& path) {
  // The loader, with its diagnostics collected: patterns that do not compile, in every file of
  // the include chain.
  LanguageRules rules;
  std::vector<Problem> patterns;
  rules.setDiagnosticHandler([&](const Diagnostic& d) {
    patterns.push_back(
        {d.file, d.line, d.detail.empty() ? d.message : d.message + ": " + d.detail});
  });
  if (!readable(path) || !rules.load(path)) return;

  // The include chain as the loader walks it.
  std::vector<std::unique_ptr<ConfigFile>> chain;
  std::set<std::string> seen;
  for (std::string next = path; !next.empty() && chain.size() < kMaxIncludes;) {
    if (!seen.insert(next).second) break;
    auto file = std::make_unique<ConfigFile>(next);
    if (!file->fileFound()) {
      const ConfigFile& includer = *chain.back();
      add(includer, "include", "cannot read the included file " + quoted(next));
      break;
    }
    const std::string include = file->value("include");
    const std::string::size_type slash = next.find_last_of("\\/");
    next = include.empty()
               ? ""
               : (slash == std::string::npos ? "" : next.substr(0, slash + 1)) + include;
    chain.push_back(std::move(file));
  }
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const std::size_t before = problems_.size();
    checkLanguageFile(*chain[i], i + 1 < chain.size());
    for (const Problem& p : patterns) {
      if (p.file == chain[i]->path()) problems_.push_back(p);
    }
    std::stable_sort(problems_.begin() + static_cast<std::ptrdiff_t>(before), problems_.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
  }
}

void DefinitionCheck::checkLanguageFile(const ConfigFile& file, bool tableReplaced) {
  std::vector<std::string> families = {"keywords", "kw_list", "kw_re"};
  families.insert(families.end(), LanguageRules::enclosureKeys().begin(),
                  LanguageRules::enclosureKeys().end());
  checkKeys(file, LanguageRules::knownKeys(), families, [](const std::string& key) {
    return LanguageRules::isKeywordKey(key) || LanguageRules::isEnclosureKey(key);
  });

  std::vector<std::string> switches = {"ignorecase", "allownestedcomments", "disablehighlighting",
                                       "reformatting", "allowextescape"};
  for (const std::string& key : file.keys()) {
    if (key.rfind("raw(", 0) == 0 || key.rfind("heredoc(", 0) == 0) switches.push_back(key);
  }
  for (const std::string& key : switches) {
    const std::string value = file.value(key);
    const std::string lower = changeCase(value, Lower);
    if (value.empty() || lower == "true" || lower == "false") continue;
    if (key == "allownestedcomments" && nestsListedPairs(file, value)) continue;
    add(file, key,
        trimRight(lower) == "true"
            ? quoted(value) + " is not 'true': nothing may follow it, not even a blank"
            : quoted(value) + " turns $" + key + " off; only 'true' turns it on" +
                  (key == "allownestedcomments" ? ", or the opening words of $ml_comment" : ""));
  }
  checkEnclosureNames(file);
  for (const char* key : {"digit", "identifier"}) {
    const std::string value = file.value(key);
    if (!value.empty() && !isPatternValue(value)) {
      add(file, key,
          std::string("$") + key +
              " takes a pattern, regex(...); this value is ignored and the default applies");
    }
  }
  for (const char* key : {"rawstringprefix", "continuationsymbol"}) {
    const std::vector<std::string> words = splitWords(file.value(key));
    if (!words.empty() && (words.size() > 1 || words[0].size() > 1)) {
      add(file, key,
          std::string("only the first character, ") + quoted(words[0].substr(0, 1)) + ", of $" +
              key + " counts");
    }
  }
  for (const std::string& key : file.keys()) {
    const std::string value = file.value(key);
    if (value.rfind("regex(", 0) == 0 && !isPatternValue(value)) {
      add(file, key,
          "this value is read as words, not as a pattern: nothing may follow the closing "
          "parenthesis, not even a blank");
    }
  }
  checkDelimiters(file, tableReplaced);
}

// An enclosure's closer, switches and nesting pattern belong to the openers of its name in the
// same file; without one they do nothing.
void DefinitionCheck::checkEnclosureNames(const ConfigFile& file) {
  std::set<std::string> opened;
  for (const std::string& key : file.keys()) {
    if (isOpenerKey(key)) opened.insert(parenthesisContent(key));
  }
  for (const std::string& key : file.keys()) {
    if (!LanguageRules::isEnclosureKey(key) || isOpenerKey(key)) continue;
    const std::string name = parenthesisContent(key);
    if (baseKey(key) != key) {
      add(file, key,
          "'$" + baseKey(key) + "' given again; only the first, on line " +
              std::to_string(file.lineOf(baseKey(key))) + ", counts");
    } else if (opened.count(name) == 0) {
      add(file, key,
          "'$" + baseKey(key) + "' does nothing: no opener $string_open(" + name +
              "), $comment_open(" + name + ") or $text_open(" + name + ") in this file");
    }
  }
}

// The tokenizer finds delimiters in one table in the order of the keys below; the first word that
// fits wins, a word of digits only is a kind number, and the kind of a word is the first run of
// digits after its first character. Words that these rules defeat are reported.
void DefinitionCheck::checkDelimiters(const ConfigFile& file, bool tableReplaced) {
  std::vector<Delimiter> table;
  const struct {
    const char* key;
    TokenKind kind;
    TokenKind endKind;  // of the second word of each pair; NoKind for a word list
  } keys[] = {{"stringdelimiters", String, NoKind}, {"string_unequal", String, StringEnd},
              {"directive", Directive, NoKind},     {"escchar", Escape, NoKind},
              {"sl_comment", LineComment, NoKind},  {"ml_comment", BlockComment, BlockCommentEnd},
              {"symbols", Symbol, NoKind}};
  for (const auto& k : keys) {
    const std::string value = file.value(k.key);
    if (isPatternValue(value)) continue;
    const std::vector<std::string> words = splitWords(value);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const TokenKind kind = k.endKind != NoKind && i % 2 == 1 ? k.endKind : k.kind;
      table.push_back({words[i], k.key, file.lineOf(k.key), kind});
      // A closing word equal to its opener is read as another opener.
      if (kind == BlockCommentEnd && words[i] == words[i - 1]) {
        add(file, k.key,
            "a comment opened by " + quoted(words[i]) +
                " never ends: its closing word is read "
                "as another opening one (give the opening word alone for a comment that ends at "
                "its "
                "next one)");
      }
    }
  }
  if (tableReplaced && !table.empty()) {
    add(file, table.front().key,
        "the delimiter words of this file are never read: the file it includes brings its own "
        "delimiter table, which replaces this one");
    return;
  }
  std::set<std::string> told;  // key and word, so that the two words of a pair are told once
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Delimiter& d = table[i];
    if (!told.insert(d.key + " " + d.word).second) continue;
    const std::string where = "delimiter " + quoted(d.word) + " of $" + d.key;
    if (allDigits(d.word)) {
      add(file, d.key, where + " is never read: a word of digits only is taken for a kind number");
      continue;
    }
    if (d.word.find_first_of("0123456789", 1) != std::string::npos) {
      add(file, d.key,
          where + " is misread: the digits after its first character are taken for its kind");
      continue;
    }
    for (std::size_t k = 0; k < i; ++k) {
      const Delimiter& first = table[k];
      if (d.word.compare(0, first.word.size(), first.word) != 0) continue;
      // Where both read the same, or a string closes on a word equal to its opener (strings end
      // on the same delimiter number), nothing changes.
      if (first.kind == d.kind ||
          (first.word == d.word && isStringKind(first.kind) && isStringKind(d.kind))) {
        break;
      }
      add(file, d.key,
          where + " is never read as such: " + quoted(first.word) + " of $" + first.key +
              " (line " + std::to_string(first.line) + ") comes first in the table and " +
              (first.word == d.word ? "is the same word" : "starts the same way"));
      break;
    }
  }
}

void DefinitionCheck::checkTheme(const std::string& path) {
  if (!readable(path)) return;
  ConfigFile file(path);
  checkKeys(file, Theme::knownKeys(), {"kw_group", "kw-group"}, Theme::isGroupKey);

  std::map<std::string, int> groups;  // name to the line of its first definition
  for (const std::string& key : file.keys()) {
    const std::string base = baseKey(key);
    const std::string value = file.value(key);
    std::string problem;
    if (Theme::isGroupKey(key)) {
      const std::string name = parenthesisContent(key);
      auto [first, added] = groups.emplace(name, file.lineOf(key));
      if (!added) {
        add(file, key,
            "group " + quoted(name) + " is defined again; the first, on line " +
                std::to_string(first->second) + ", counts");
        continue;
      }
      problem = colourProblem(value, true);
    } else if (base != key) {
      continue;  // reported as given again
    } else if (key == "fontsize") {
      if (!allDigits(trimRight(value))) problem = quoted(value) + " is not a size in points";
    } else if (key == "bgcolour" || key == "mark-line") {
      problem = colourProblem(value, false);
    } else if (key == "sl-comment" && splitWords(value).empty()) {
      continue;  // empty: line comments take the style of $comment
    } else if (std::find(Theme::knownKeys().begin(), Theme::knownKeys().end(), key) !=
               Theme::knownKeys().end()) {
      problem = colourProblem(value, true);
    }
    if (!problem.empty()) add(file, key, "$" + key + ": " + problem);
  }
  std::stable_sort(problems_.begin(), problems_.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
}

}  // namespace chromasyn::cli
