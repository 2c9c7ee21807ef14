#include "SourceTree.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "IgnoreRules.h"
#include "OutputFile.h"

namespace chromasyn::cli {

namespace fs = std::filesystem;

// The rules of one .gitignore and the folder they belong to.
struct SourceTree::Level {
  IgnoreRules rules;
  std::string folder;  // relative to the root, with a trailing "/"; empty for the root
};

namespace {

// Whether the .gitignore files from `levels` exclude `path`: the deepest file with a matching
// pattern decides, as in git.
template <typename Levels>
bool ignored(const Levels& levels, const std::string& path, bool isFolder) {
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
    auto verdict =
        level->rules.match(std::string_view(path).substr(level->folder.size()), isFolder);
    if (verdict != IgnoreRules::Verdict::None) return verdict == IgnoreRules::Verdict::Ignore;
  }
  return false;
}

std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// A folder's path made absolute, with links and dot names resolved as far as it exists, and no
// trailing "/", so that two spellings of one folder compare equal.
std::string canonicalFolder(const std::string& path) {
  std::error_code ec;
  return withoutTrailingSlash(fs::weakly_canonical(path, ec).lexically_normal().string());
}

}  // namespace

SourceTree::SourceTree(const std::string& root, const Settings& settings)
    : root_(root.empty() || root.back() == '/' ? root : root + "/"), settings_(settings) {
  if (!settings_.skipFolder.empty()) {
    skipFolder_ = canonicalFolder(settings_.skipFolder);
    canonicalRoot_ = canonicalFolder(root);
  }
  std::vector<Level> levels;
  walk("", levels);
}

void SourceTree::walk(const std::string& relative, std::vector<Level>& levels) {
  const std::string folder = root_ + relative;
  // Folders below the root are never links, so the root's canonical path leads to theirs.
  if (!skipFolder_.empty() &&
      withoutTrailingSlash((fs::path(canonicalRoot_) / relative).lexically_normal().string()) ==
          skipFolder_) {
    return;
  }
  std::error_code ec;
  std::vector<std::pair<std::string, fs::file_type>> entries;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeEc;
    fs::file_type type = it->symlink_status(typeEc).type();
    if (type == fs::file_type::symlink) {
      // A link to a file is taken as that file; a link to a folder is not followed.
      type = it->status(typeEc).type() == fs::file_type::regular ? fs::file_type::regular
                                                                 : fs::file_type::symlink;
    }
    entries.emplace_back(it->path().filename().string(), type);
  }
  if (ec) {
    problems_.push_back("cannot read folder " + (folder.empty() ? "." : folder) + ": " +
                        ec.message());
    return;
  }
  std::sort(entries.begin(), entries.end());

  bool ownRules = false;
  if (settings_.ignoreFiles) {
    std::string text;
    std::string reason;
    if (fs::is_regular_file(folder + ".gitignore", ec) &&
        readWholeFile(folder + ".gitignore", text, reason)) {
      IgnoreRules rules(text);
      if (!rules.empty()) {
        levels.push_back({std::move(rules), relative});
        ownRules = true;
      }
    }
  }

  for (const auto& [name, type] : entries) {
    if (!settings_.hidden && name[0] == '.') continue;
    const std::string path = relative + name;
    const bool isFolder = type == fs::file_type::directory;
    if (!isFolder && type != fs::file_type::regular) continue;
    if (ignored(levels, path, isFolder)) continue;
    if (isFolder) {
      walk(path + "/", levels);
    } else {
      files_.push_back(path);
    }
  }
  if (ownRules) levels.pop_back();
}

}  // namespace chromasyn::cli
