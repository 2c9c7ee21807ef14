/*
 * Turns the inputs of a run into a flat list of files to read, each paired with its place below
 * the output folder. The constructor does the work in one pass. An input that cannot be used
 * becomes a problem message and the pass goes on, while a name clash sets the error and ends it at
 * once, leaving the list incomplete.
 */
#include "TreeLayout.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "DataFolder.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;

// The name a path stands for, also when it is spelled "." or "dir/": the last name of its
// absolute form.
std::string ownName(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::weakly_canonical(path, ec);
  if (ec) absolute = fs::absolute(path, ec).lexically_normal();
  std::string name = absolute.filename().string();
  // A path that keeps its trailing slash, such as "/a/dir/", has an empty file name, so its parent
  // supplies "dir". For the root both are empty.
  if (name.empty()) name = absolute.parent_path().filename().string();
  return name.empty() ? "/" : name;
}

}  // namespace

TreeLayout::TreeLayout(const std::vector<std::string>& inputs, const std::string& outputDir,
                       const SourceTree::Settings& settings) {
  std::error_code ec;
  const bool mirrorOne = inputs.size() == 1 && fs::is_directory(inputs[0], ec);
  name_ = ownName(mirrorOne ? inputs[0] : outputDir);
  std::set<std::string> names;
  for (const std::string& input : inputs) {
    const fs::file_status status = fs::status(input, ec);
    if (ec || !fs::exists(status)) {
      problems_.push_back("cannot read " + input + ": " +
                          (ec ? ec.message() : std::string(std::strerror(ENOENT))));
      continue;
    }
    const std::string name = ownName(input);
    // Given "a/src" and "b/src", the second insert of "src" fails.
    if (!mirrorOne && !names.insert(name).second) {
      error_ = "two inputs would both be written to " + withSlash(outputDir) + name;
      return;
    }
    if (fs::is_regular_file(status)) {
      files_.push_back({input, name});
      continue;
    }
    if (!fs::is_directory(status)) {
      problems_.push_back(input + " is neither a file nor a folder; left out");
      continue;
    }
    // File "x/a.c" of input "lib" stays "x/a.c" when mirrored and becomes "lib/x/a.c" among
    // several inputs.
    const std::string prefix = mirrorOne ? "" : name + "/";
    SourceTree tree(input, settings);
    for (const std::string& file : tree.files()) {
      files_.push_back({withSlash(input) + file, prefix + file});
    }
    problems_.insert(problems_.end(), tree.problems().begin(), tree.problems().end());
  }
}

}  // namespace chromasyn::cli
