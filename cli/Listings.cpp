#include "Listings.h"

#include <map>
#include <string>

#include "config/ConfigFile.h"
#include "config/TextUtils.h"

namespace chromasyn::cli {
namespace {

std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

}  // namespace

void listLanguages(const DataFolders& folders, const ExtensionMap& extensions, std::ostream& out) {
  std::map<std::string, std::string> suffixes;
  for (const auto& [suffix, language] : extensions) {
    std::string& list = suffixes[language];
    if (!list.empty()) list += " ";
    list += suffix;
  }
  for (const std::string& name : folders.names(DataKind::Language)) {
    ConfigFile definition(folders.language(name));
    std::string description = trimRight(definition.value("description"));
    out << padded(name, 16) << padded(description, 32) << suffixes[name] << "\n";
  }
}

void listNames(const DataFolders& folders, DataKind kind, std::ostream& out) {
  for (const std::string& name : folders.names(kind)) out << name << "\n";
}

}  // namespace chromasyn::cli
