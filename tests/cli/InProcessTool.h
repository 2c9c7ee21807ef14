#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Tool.h"

namespace chromasyn::test {

// What one run of the tool's library answered.
struct ToolResult {
  int status;
  std::string out;
  std::string err;
};

// The tool for `args` in this process, its documents and messages collected instead of written.
inline ToolResult runInProcess(const std::vector<std::string>& args,
                               const cli::DataFolderPlaces& places) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::runTool(args, places, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace chromasyn::test
