#include "Listings.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "config/ConfigFile.h"
#include "config/TextUtils.h"

namespace chromasyn::cli {
namespace {

// Stems of the files in `dir` that end with `suffix`, sorted.
std::vector<std::string> stemsIn(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> stems;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        it->is_regular_file(ec)) {
      stems.push_back(name.substr(0, name.size() - suffix.size()));
    }
  }
  std::sort(stems.begin(), stems.end());
  return stems;
}

std::string padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

}  // namespace

void listLanguages(const std::string& dataDir, const ExtensionMap& extensions, std::ostream& out) {
  std::map<std::string, std::string> suffixes;
  for (const auto& [suffix, language] : extensions) {
    std::string& list = suffixes[language];
    if (!list.empty()) list += " ";
    list += suffix;
  }
  for (const std::string& name : stemsIn(dataDir + "langDefs", ".lang")) {
    ConfigFile definition(dataDir + "langDefs/" + name + ".lang");
    std::string description = trimRight(definition.value("description"));
    out << padded(name, 16) << padded(description, 32) << suffixes[name] << "\n";
  }
}

void listNames(const std::string& dataDir, const std::string& folder, const std::string& suffix,
               std::ostream& out) {
  for (const std::string& name : stemsIn(dataDir + folder, suffix)) out << name << "\n";
}

}  // namespace chromasyn::cli
