#pragma once

#include <string>
#include <vector>

namespace chromasyn::cli {

// A file a run writes, and what it is to the run, as a message names it ("the style file").
struct WrittenPath {
  std::string path;   // empty: standard output
  std::string role;   // "the style file", "the document of a.c"
  std::string input;  // the input whose document it is; empty for other files
};

// The usage-error message for the first file the run would write that is one of its inputs
// ("-" is standard input) or another file it writes; empty when every file it writes is a file
// of its own. Existing files are told apart by identity, so that a link, "a/../b" or a hard link
// to an input is caught; files still to be created by their resolved paths. Only regular files
// and paths still to be created count: writing a device or pipe twice replaces nothing, and the
// documents of a batch all go to standard output one after another.
std::string writeConflict(const std::vector<std::string>& inputs,
                          const std::vector<WrittenPath>& outputs);

}  // namespace chromasyn::cli
