/*
 * Prints the listings as plain lines. listLanguages() first turns the suffix and alias maps round,
 * so that each language leads to its list, then joins these to the descriptions by name; the
 * sorted map of descriptions decides which languages appear and in what order.
 */
#include "Listings.h"

#include <map>
#include <string>

#include "LanguageChooser.h"
#include "config/ConfigFile.h"
#include "config/TextUtils.h"

namespace chromasyn::cli {
namespace {

// Text that fills the column still gets one space, so that neighbouring columns stay apart.
std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

}  // namespace

void listLanguages(const DataFolders& folders, const ExtensionMap& extensions,
                   const FileNameMap& names, std::ostream& out) {
  std::map<std::string, std::string> suffixes;
  for (const auto& [suffix, language] : extensions) {
    std::string& list = suffixes[language];
    if (!list.empty()) list += " ";
    list += suffix;
  }
  std::map<std::string, std::string> aliases;
  for (const auto& [alias, language] : names.aliases()) {
    std::string& list = aliases[language];
    // The bracket opened here is closed only when the line is put together below.
    list += list.empty() ? "(also: " : ", ";
    list += alias;
  }
  std::map<std::string, std::string> descriptions;
  for (const std::string& name : folders.names(DataKind::Language)) {
    ConfigFile definition(folders.language(name));
    descriptions[name] = trimRight(definition.value("description"));
  }
  // emplace() leaves an existing entry alone, so a definition file named "text" keeps its own
  // description.
  descriptions.emplace(kPlainTextLanguage, "Plain text, not coloured");
  for (const auto& [name, description] : descriptions) {
    std::string line = padded(name, 16) + padded(description, 32) + suffixes[name];
    if (!aliases[name].empty()) line += (suffixes[name].empty() ? "" : "  ") + aliases[name] + ")";
    out << trimRight(line) << "\n";
  }
}

void listNames(const DataFolders& folders, DataKind kind, std::ostream& out) {
  for (const std::string& name : folders.names(kind)) out << name << "\n";
}

}  // namespace chromasyn::cli
