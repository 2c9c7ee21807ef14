#include "config/ConfigFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "config/FilePath.h"
#include "config/TextUtils.h"

namespace chromasyn {

bool readDataFile(const std::string& path, std::string& bytes, bool& tooLarge) {
  tooLarge = false;
  bytes.clear();
  // Binary mode: line ends are the readers' business, identically on every platform.
  std::ifstream in(filePath(path), std::ios::binary);
  if (!in) return false;
  // In blocks up to one byte past the limit: a device or pipe has no size to ask for first.
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxDataFileSize) {
      bytes.clear();
      bytes.shrink_to_fit();
      tooLarge = true;
      return false;
    }
  }
  return true;
}

ConfigFile::ConfigFile(const std::string& path) : path_(path) {
  std::string bytes;
  found_ = readDataFile(path, bytes, tooLarge_);
  if (found_) parse(bytes);
}

std::string ConfigFile::value(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second.value;
}

int ConfigFile::lineOf(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second.line;
}

void ConfigFile::parse(const std::string& bytes) {
  std::string currentKey;
  int repeats = 0;  // repeated key lines of the whole file, not per key
  int lineNumber = 0;
  std::string line;
  line.reserve(500);
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    line.assign(bytes, start, end - start);
    start = end + 1;
    ++lineNumber;
    // The CR of a CR LF line end; also one left at the very end of the file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 3) continue;
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;

    if (line[first] != '$') {
      values_[currentKey].value.append(1, ' ').append(line);
      continue;
    }

    std::size_t equals = line.find('=', first + 1);
    if (equals == std::string::npos) continue;
    std::string key = trimRight(changeCase(line.substr(first + 1, equals - first - 1), Lower));
    if (key.empty()) {
      // "$=..." shares the empty key with stray continuation lines: stored, never listed.
      currentKey.clear();
      values_[currentKey].value = line.substr(equals + 1);
      continue;
    }
    if (values_.count(key) != 0) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, "#%05d", ++repeats);
      key += suffix;
    }
    keys_.push_back(key);
    values_[key] = Entry{line.substr(equals + 1), lineNumber};
    currentKey = std::move(key);
  }
}

}  // namespace chromasyn
