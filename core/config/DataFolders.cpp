/*
 * Maps a kind and a plain name to a file by trying each data folder in order, and lists the names
 * that such a search can find. The constructor ends every folder with a separator, so paths are
 * built by plain joining. Lookup and listing share the table of subfolders and suffixes and the
 * same test for plain names, which keeps them in agreement.
 */
#include "config/DataFolders.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "config/FilePath.h"

namespace chromasyn {
namespace {

// By DataKind.
const struct {
  // The enum value is the row index, so rows must stay in the order of DataKind: Theme is 1 and
  // selects "themes".
  const char* subfolder;
  const char* suffix;
} kKindFiles[] = {{"langDefs", ".lang"}, {"themes", ".style"}, {"indentSchemes", ".indent"}};

bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The bytes of a file name as the core spells paths: UTF-8.
std::string nameBytes(const std::filesystem::path& name) {
#ifdef _WIN32
  return name.u8string();
#else
  return name.string();
#endif
}

}  // namespace

DataFolders::DataFolders(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    // An empty entry given a slash would turn into the root folder.
    if (folder.empty()) continue;
    const char last = folder.back();
    folders_.push_back(last == '/' || last == '\\' ? folder : folder + "/");
  }
}

const char* DataFolders::subfolder(DataKind kind) {
  return kKindFiles[static_cast<int>(kind)].subfolder;
}

const char* DataFolders::suffix(DataKind kind) { return kKindFiles[static_cast<int>(kind)].suffix; }

bool DataFolders::isPath(DataKind kind, const std::string& value) {
  return value.find('/') != std::string::npos || endsWith(value, suffix(kind));
}

std::string DataFolders::find(DataKind kind, const std::string& name) const {
  if (!isPlainName(name)) return {};
  for (const std::string& folder : folders_) {
    std::string path = folder + subfolder(kind) + "/" + name + suffix(kind);
    if (isRegularFile(path)) return path;
  }
  return {};
}

std::string DataFolders::resolve(DataKind kind, const std::string& value) const {
  // "cpp" is searched for in the folders, while "cpp.lang" is taken as a path and is not retried
  // as a name.
  if (!isPath(kind, value)) return find(kind, value);
  return isRegularFile(value) ? value : std::string();
}

std::vector<std::string> DataFolders::names(DataKind kind) const {
  const std::string tail = suffix(kind);
  std::set<std::string> names;
  for (const std::string& folder : folders_) {
    std::error_code ec;
    // A missing subfolder sets ec and ends the loop for this folder only, as each folder has its
    // own ec.
    for (std::filesystem::directory_iterator it(filePath(folder + subfolder(kind)), ec), end;
         !ec && it != end; it.increment(ec)) {
      std::string name = nameBytes(it->path().filename());
      std::error_code entryEc;  // an entry that cannot be read is left out, not the rest
      // The strict size test leaves out a file called just ".lang", whose name would be empty.
      if (name.size() > tail.size() && endsWith(name, tail) && it->is_regular_file(entryEc)) {
        std::string stem = name.substr(0, name.size() - tail.size());
        // A file "..lang" has the stem ".", which find() would refuse, so it is not listed.
        if (isPlainName(stem)) names.insert(std::move(stem));
      }
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace chromasyn
