/*
 * Finds the definition file for an input or a -S value by trying one clue after another until one
 * leads somewhere. The optional results have three meanings: nothing lets the search go on, an
 * empty string means plain text and ends it, and other text is a path. choose() sends the name,
 * the modeline, the #! program and the signature through these lookups and keeps failed clues for
 * its notice; forSyntax() shares the lookups but needs no head.
 */
#include "LanguageChooser.h"

#include <utility>

#include "LanguageClues.h"
#include "OutputFile.h"
#include "TypedNames.h"
#include "config/TextUtils.h"

namespace chromasyn::cli {
namespace {

constexpr char kChooseHint[] = "; writing it uncoloured (choose one with -S LANG)";

// `ending` must be lower case, since only `text` is converted. The size test is strict, so a name
// that is nothing but an ending, such as ".bak", does not match and is not cut down to nothing.
bool endsWithIgnoringCase(const std::string& text, const std::string& ending) {
  return text.size() > ending.size() &&
         changeCase(text.substr(text.size() - ending.size()), Lower) == ending;
}

// `name` without one backup or template ending ("f.py.bak" gives "f.py", "f.py~" and Emacs's
// numbered "f.py.~2~" give "f.py"); the empty text when it has none.
std::string withoutBackupEnding(const std::string& name) {
  if (name.size() > 1 && name.back() == '~') {
    std::string rest = name.substr(0, name.size() - 1);
    // For "f.py.~2~" `rest` is "f.py.~2": the mark is at 4, only digits follow from 6, and the cut
    // leaves "f.py". With no digit behind the mark, as in "f.~~", just the last tilde goes.
    const std::string::size_type mark = rest.rfind(".~");
    if (mark != std::string::npos && mark + 2 < rest.size() &&
        rest.find_first_not_of("0123456789", mark + 2) == std::string::npos) {
      rest.erase(mark);
    }
    return rest;
  }
  for (const char* ending : {".bak", ".orig", ".old", ".in", ".dist", ".tmpl", ".sample"}) {
    if (endsWithIgnoringCase(name, ending))
      return name.substr(0, name.size() - std::string(ending).size());
  }
  return {};
}

}  // namespace

// definitions_ is filled from the member folders_, as the parameter has been moved from by then.
// This relies on folders_ being declared before definitions_ in the class.
LanguageChooser::LanguageChooser(DataFolders folders, ExtensionMap extensions, FileNameMap names)
    : folders_(std::move(folders)),
      extensions_(std::move(extensions)),
      names_(std::move(names)),
      definitions_(folders_.names(DataKind::Language)) {}

std::optional<std::string> LanguageChooser::languageNamed(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  if (std::string path = folders_.language(name); !path.empty()) return path;
  std::string language = names_.languageForAlias(name);
  if (language.empty()) language = matchIgnoringCase(name, definitions_);
  if (language.empty() && changeCase(name, Lower) == kPlainTextLanguage) {
    language = kPlainTextLanguage;
  }
  // Present but empty, so the callers stop here and colour nothing; nullopt would send them on to
  // the next clue.
  if (language == kPlainTextLanguage) return std::string();
  if (std::string path = folders_.language(language); !path.empty()) return path;
  return std::nullopt;
}

std::optional<std::string> LanguageChooser::languageOfSuffix(const std::string& suffix) const {
  const std::string lower = changeCase(suffix, Lower);
  for (const std::string& key : {suffix, lower}) {
    auto it = extensions_.find(key);
    // A suffix found in the map is not tried as a language name, even when its definition has no
    // file; the loop moves on to the lower-case spelling.
    if (it != extensions_.end()) {
      if (std::string path = folders_.language(it->second); !path.empty()) return path;
    } else if (auto named = languageNamed(key)) {
      return named;
    }
    if (lower == suffix) break;
  }
  return std::nullopt;
}

std::optional<std::string> LanguageChooser::languageOfName(const std::string& name,
                                                           std::string& suffixLanguage) const {
  if (std::string path = folders_.language(names_.languageForName(name)); !path.empty()) {
    return path;
  }
  const std::string suffix = suffixOf(name);
  if (suffix.empty()) return std::nullopt;
  // Set before the lookup, so that choose() can still name it when no definition is found.
  suffixLanguage = languageForSuffix(extensions_, suffix);
  return languageOfSuffix(suffix);
}

LanguageChoice LanguageChooser::choose(const InputHead& head) const {
  const bool standardInput = head.path == "-";
  const std::string shownName = standardInput ? std::string("standard input") : head.path;
  // Steps 1 to 3; the suffix a notice names is the first one that is no backup ending.
  std::string suffixLanguage;
  for (std::string name = standardInput ? "" : baseNameOf(head.path); !name.empty();) {
    std::string language;
    if (auto path = languageOfName(name, language)) return {*path, {}};
    std::string shorter = withoutBackupEnding(name);
    // With "x.foo.bak" and neither suffix known, the first turn still has "x.foo" to try and drops
    // its clue; the second has nothing left to strip and keeps the one from "foo".
    if (suffixLanguage.empty() && shorter.empty()) suffixLanguage = language;
    name = std::move(shorter);
  }

  const std::string mode = modelineLanguage(head.bytes, head.complete);
  if (auto path = languageNamed(mode)) return {*path, {}};

  // interpreterOf() expects "#!" in the first two bytes, so the mark has to go first.
  const std::string interpreter = interpreterOf(firstLineOf(withoutByteOrderMark(head.bytes)));
  if (!interpreter.empty()) {
    if (std::string path = folders_.language(names_.languageForInterpreter(interpreter));
        !path.empty()) {
      return {path, {}};
    }
    if (auto path = languageNamed(interpreter)) return {*path, {}};
  }

  if (auto path = languageNamed(signatureLanguage(head.bytes))) return {*path, {}};

  std::string notice;
  if (!suffixLanguage.empty()) {
    notice = "no language definition for '" + suffixLanguage + "' (suffix of " + shownName + ")";
  } else if (!mode.empty()) {
    notice = "no language definition for '" + mode + "' (the modeline of " + shownName + ")";
  } else if (!interpreter.empty()) {
    notice =
        "no language definition for '" + interpreter + "' (the #! program of " + shownName + ")";
  } else {
    notice = "no language recognised for " + shownName +
             (standardInput ? " (by a modeline, its #! line or its content)"
                            : " (by its name, a modeline, its #! line or its content)");
  }
  return {{}, notice + kChooseHint};
}

std::optional<LanguageChoice> LanguageChooser::forSyntax(const std::string& syntax) const {
  // A value taken for a path is settled here: when it does not resolve, it is not tried as a name
  // or suffix.
  if (DataFolders::isPath(DataKind::Language, syntax)) {
    std::string path = folders_.resolve(DataKind::Language, syntax);
    if (path.empty()) return std::nullopt;
    return LanguageChoice{path, {}};
  }
  if (auto path = languageNamed(syntax)) return LanguageChoice{*path, {}};
  if (auto path = languageOfSuffix(syntax)) return LanguageChoice{*path, {}};
  return std::nullopt;
}

std::vector<std::string> LanguageChooser::namesNear(const std::string& syntax) const {
  std::vector<std::string> candidates = definitions_;
  for (const auto& [alias, language] : names_.aliases()) candidates.push_back(alias);
  candidates.push_back(kPlainTextLanguage);
  return nearestNames(syntax, candidates);
}

}  // namespace chromasyn::cli
