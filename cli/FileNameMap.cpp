/*
 * Fills three lookup tables from configuration files and answers queries against them. Reading
 * only adds entries, so several files can be read in turn, and a lookup that misses returns an
 * empty string.
 */
#include "FileNameMap.h"

#include <sstream>

#include "config/ConfigFile.h"
#include "config/TextUtils.h"

namespace chromasyn::cli {

bool FileNameMap::read(const std::string& path) {
  ConfigFile file(path);
  if (!file.fileFound()) return false;
  for (const std::string& key : file.keys()) {
    std::map<std::string, std::string>* target = nullptr;
    if (key.rfind("name(", 0) == 0) {
      target = &names_;
    } else if (key.rfind("interpreter(", 0) == 0) {
      target = &interpreters_;
    } else if (key.rfind("alias(", 0) == 0) {
      target = &aliases_;
    } else {
      continue;
    }
    std::string language = parenthesisContent(key);
    if (language.empty()) continue;
    std::istringstream list(file.value(key));
    std::string entry;
    while (list >> entry) {
      // emplace leaves an existing entry alone, within a file and across calls. Only aliases are
      // lower-cased; file names and interpreters match by exact case.
      target->emplace(target == &aliases_ ? changeCase(entry, Lower) : entry, language);
    }
  }
  return true;
}

std::string FileNameMap::languageForName(const std::string& baseName) const {
  auto it = names_.find(baseName);
  return it == names_.end() ? std::string() : it->second;
}

std::string FileNameMap::languageForInterpreter(const std::string& interpreter) const {
  auto it = interpreters_.find(interpreter);
  if (it != interpreters_.end()) return it->second;
  std::string::size_type end = interpreter.find_last_not_of("0123456789.");
  // Nothing is left to try when the name is all digits and dots or has none at its end. For
  // "python3.11", end is 5 and the six characters "python" are looked up.
  if (end == std::string::npos || end + 1 == interpreter.size()) return {};
  it = interpreters_.find(interpreter.substr(0, end + 1));
  return it == interpreters_.end() ? std::string() : it->second;
}

std::string FileNameMap::languageForAlias(const std::string& alias) const {
  auto it = aliases_.find(changeCase(alias, Lower));
  return it == aliases_.end() ? std::string() : it->second;
}

}  // namespace chromasyn::cli
