#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FileNameMap.h"
#include "InputProbe.h"
#include "config/DataFolders.h"
#include "config/ExtensionMap.h"

namespace chromasyn::cli {

// The name of the language that colours nothing: "-S text" and the names aliases.conf gives it.
inline constexpr char kPlainTextLanguage[] = "text";

// The language definition file for one input, or why there is none.
struct LanguageChoice {
  std::string path;    // empty: convert without colouring
  std::string notice;  // when path is empty: the warning line, without "chromasyn: "; empty for
                       // an input that is plain text by its name ("-S text", "notes.txt")
};

// Picks the language of an input, for files and standard input alike, in this order:
//  1. the whole file name, as filenames.conf lists it ("Makefile");
//  2. the suffix through filetypes.conf, as the plug-in does, a suffix the map does not know
//     being tried as a language name or alias; then the same in lower case ("UPPER.PY");
//  3. steps 1 and 2 again on the name without a backup or template ending ("~", ".bak", ".orig",
//     ".old", ".in", ".dist", ".tmpl", ".sample"), as often as there is one;
//  4. an editor's modeline in the head (modelineLanguage);
//  5. the program of a "#!" first line, behind a byte-order mark too (interpreterOf), through
//     filenames.conf or as a language name;
//  6. a format's signature at the start (signatureLanguage).
// A candidate counts only when its .lang file exists in a data folder. Language names and aliases
// match in any letter case, the exact spelling first.
class LanguageChooser {
 public:
  LanguageChooser(DataFolders folders, ExtensionMap extensions, FileNameMap names);

  // `head.path` "-" is standard input, which has no name.
  LanguageChoice choose(const InputHead& head) const;

  // The language of a -S value: a path when it contains "/" or ends with ".lang"; else a
  // language name or alias, then a suffix that filetypes.conf knows ("py"), exactly and then in
  // lower case. Nothing when it names no language.
  std::optional<LanguageChoice> forSyntax(const std::string& syntax) const;

  // The names -S takes (definitions, aliases, "text") nearest to a misspelt one (nearestNames).
  std::vector<std::string> namesNear(const std::string& syntax) const;

 private:
  // The definition of the language called `name`, a definition's name or an alias: its path; the
  // empty text for kPlainTextLanguage; nothing for any other name.
  std::optional<std::string> languageNamed(const std::string& name) const;
  // Steps 1 and 2 for one file name. `suffixLanguage` is set to the language the suffix names
  // (through the map, or the suffix itself) when the name has a suffix.
  std::optional<std::string> languageOfName(const std::string& name,
                                            std::string& suffixLanguage) const;
  std::optional<std::string> languageOfSuffix(const std::string& suffix) const;

  DataFolders folders_;
  ExtensionMap extensions_;
  FileNameMap names_;
  std::vector<std::string> definitions_;  // names of the definitions in the folders
};

}  // namespace chromasyn::cli
