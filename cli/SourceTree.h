#pragma once

#include <string>
#include <vector>

namespace chromasyn::cli {

// The files below a folder that tree mode looks at, found the way people expect of tools that
// walk source trees: hidden files and folders (names starting with ".") and whatever a
// .gitignore in the tree excludes are left out unless asked for; folders reached through a
// symbolic link are not entered, so that no cycle can form; only regular files count (a FIFO or
// device is never opened).
class SourceTree {
 public:
  struct Settings {
    bool hidden = false;      // take hidden files and folders too
    bool ignoreFiles = true;  // obey .gitignore files
    std::string skipFolder;   // a folder never entered (the output folder), as weakly_canonical
  };

  // Walks the folder `root`. Entries are taken in byte order of their names.
  SourceTree(const std::string& root, const Settings& settings);

  // Paths relative to the root, "/" between folders.
  const std::vector<std::string>& files() const { return files_; }
  // "cannot read folder PATH: reason" for each folder that could not be listed, without
  // "chromasyn: "; its other folders are still walked.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  struct Level;
  void walk(const std::string& relative, std::vector<Level>& levels);

  std::string root_;           // with a trailing "/"
  std::string canonicalRoot_;  // both only when a folder is skipped
  std::string skipFolder_;
  Settings settings_;
  std::vector<std::string> files_;
  std::vector<std::string> problems_;
};

}  // namespace chromasyn::cli
