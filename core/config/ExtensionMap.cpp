/*
 * Fills a suffix-to-language table from a configuration file and answers lookups in it:
 * readExtensionMap comes first, then suffixOf on a file name and languageForSuffix on its result.
 */
#include "config/ExtensionMap.h"

#include "config/ConfigFile.h"
#include "config/TextUtils.h"

namespace chromasyn {

bool readExtensionMap(const std::string& path, ExtensionMap* map) {
  if (map == nullptr) return false;
  ConfigFile file(path);
  if (!file.fileFound()) return false;
  for (const std::string& key : file.keys()) {
    if (key.find("ext") == std::string::npos) continue;
    // A key "ext(cpp)" with the value "cc hpp" maps both suffixes to "cpp".
    const std::string language = parenthesisContent(key);
    for (const std::string& suffix : splitWords(file.value(key))) map->emplace(suffix, language);
  }
  return true;
}

std::string suffixOf(const std::string& name) {
  std::size_t dot = name.rfind('.');
  // "a.tar.gz" gives "gz", and "name." gives the empty text.
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string languageForSuffix(const ExtensionMap& map, const std::string& suffix) {
  auto it = map.find(suffix);
  return it == map.end() ? suffix : it->second;
}

}  // namespace chromasyn
