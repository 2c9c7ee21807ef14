#pragma once

#include <string>
#include <vector>

#include "SourceTree.h"

namespace chromasyn::cli {

// Where the files of tree mode go below the output folder. A single folder given is mirrored
// into the output folder itself; with several inputs each goes in under its own name, a folder
// as a sub-folder and a file beside them. Documents never collide because the folder structure is
// kept; two inputs of the same name would, and are refused.
class TreeLayout {
 public:
  struct File {
    std::string input;  // path to read
    std::string path;   // below the output folder, "/" between folders, without the suffix
  };

  TreeLayout(const std::vector<std::string>& inputs, const std::string& outputDir,
             const SourceTree::Settings& settings);

  // A usage error ("two inputs would both be written to ..."), without "chromasyn: "; empty
  // when the layout holds.
  const std::string& error() const { return error_; }
  // The name shown at the top of the tree: the folder's own name for a single folder, else the
  // output folder's.
  const std::string& name() const { return name_; }
  const std::vector<File>& files() const { return files_; }
  // Inputs and folders that could not be read, as messages without "chromasyn: ".
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::string error_;
  std::string name_;
  std::vector<File> files_;
  std::vector<std::string> problems_;
};

}  // namespace chromasyn::cli
