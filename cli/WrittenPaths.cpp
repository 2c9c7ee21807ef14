/*
 * Checks, before anything is written, that no output would replace an input or another output.
 * Inputs are first indexed by device and inode. Each output is then looked up there and, if it
 * passes, recorded for the outputs after it: by identity when the file exists, by resolved path
 * when it does not. The first clash ends the check with its message.
 */
#include "WrittenPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;

using Identity = std::pair<dev_t, ino_t>;

// The identity of the regular file at `path` (standard output for an empty path, standard input
// for "-"); false when there is none.
bool regularFile(const std::string& path, bool input, Identity& identity) {
  struct stat info {};
  // stat follows links, so a link and its target yield the same identity.
  const int status = path.empty() || (input && path == "-")
                         ? ::fstat(path.empty() ? STDOUT_FILENO : STDIN_FILENO, &info)
                         : ::stat(path.c_str(), &info);
  if (status != 0 || !S_ISREG(info.st_mode)) return false;
  identity = {info.st_dev, info.st_ino};
  return true;
}

}  // namespace

std::string writeConflict(const std::vector<std::string>& inputs,
                          const std::vector<WrittenPath>& outputs) {
  std::map<Identity, const std::string*> inputByIdentity;
  for (const std::string& input : inputs) {
    Identity identity;
    // emplace keeps the first input of an identity, so a file given under two spellings is named
    // by the first.
    if (regularFile(input, true, identity)) inputByIdentity.emplace(identity, &input);
  }
  std::map<Identity, const WrittenPath*> written;
  std::map<std::string, const WrittenPath*> toCreate;  // by resolved path
  std::map<std::string, std::string> resolvedFolders;  // folder as given -> resolved
  for (const WrittenPath& output : outputs) {
    const std::string shown = output.path.empty() ? "standard output" : output.path;
    Identity identity;
    const WrittenPath* same = nullptr;
    if (regularFile(output.path, false, identity)) {
      auto input = inputByIdentity.find(identity);
      if (input != inputByIdentity.end()) {
        const std::string& name = *input->second;
        if (name == output.input) return "writing " + shown + " would overwrite its input";
        return "writing " + shown + " would overwrite " +
               (name == "-" ? std::string("standard input") : "the input " + name);
      }
      if (output.path.empty()) continue;
      // emplace returns the entry already present when the identity is taken, so same is then the
      // earlier output; otherwise it is this output itself, which the test after the branches lets
      // through.
      same = written.emplace(identity, &output).first->second;
    } else if (!output.path.empty()) {
      std::error_code ec;
      if (fs::exists(fs::symlink_status(output.path, ec))) continue;  // a device, pipe or folder
      // Many outputs share a folder: it is resolved once.
      const fs::path path(output.path);
      const std::string folder = path.parent_path().string();
      auto resolved = resolvedFolders.find(folder);
      if (resolved == resolvedFolders.end()) {
        // With "/w" as the working folder, "a.c" has an empty folder and "./a.c" has "."; both
        // resolve to "/w", so both get the key "/w/a.c".
        fs::path full = fs::weakly_canonical(fs::absolute(folder.empty() ? "." : folder, ec), ec);
        resolved = resolvedFolders.emplace(folder, full.string()).first;
      }
      same = toCreate.emplace(resolved->second + "/" + path.filename().string(), &output)
                 .first->second;
    }
    if (same != nullptr && same != &output) {
      return same->role + " and " + output.role + " would both be written to " + shown;
    }
  }
  return std::string();
}

}  // namespace chromasyn::cli
