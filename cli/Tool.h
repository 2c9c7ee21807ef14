#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "TerminalFacts.h"

namespace chromasyn::cli {

// Where the tool looks for its data and its default options. `installed` and `sourceTree` are
// tried in this order when --data-dir names no folder; `user` is searched before whichever is
// used. Empty fields are left out.
struct DataFolderPlaces {
  std::string installed;   // the installed folder, found from the program's own place
  std::string sourceTree;  // the source tree's data/, so that a build runs uninstalled
  std::string user;        // the user's own data folder; its files win over the others
  std::string configFile;  // the user's file of default options (see DefaultOptions.h)
};

// The whole tool for `args` (the arguments after the program name): checks the options and
// everything they name before the first conversion, so that a bad option never leaves some
// documents written and others not; then converts, lists or answers. Documents and listings go
// to `out`, messages to `err`; documents stream as they are made only when `out` is std::cout.
// `terminal` tells whether `out` is a terminal and what it is like: documents for a terminal are
// written in terminal colours, in a theme made for its background.
// Returns the exit status (see ExitStatus.h).
int runTool(const std::vector<std::string>& args, const DataFolderPlaces& places, std::ostream& out,
            std::ostream& err, const TerminalFacts& terminal = {});

}  // namespace chromasyn::cli
