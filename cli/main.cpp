// The chromasyn command-line tool: the tool's library does the work (Tool.h); this file only
// knows where the program was installed, where its source tree is, and reads the environment
// for the user's own folders and the terminal.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "SignalCleanup.h"
#include "Tool.h"
#include "UserFolders.h"
#include "config/TextUtils.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  chromasyn::cli::removeTemporaryFilesOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const chromasyn::cli::EnvironmentLookup environment = [](const char* name) {
    return static_cast<const char*>(std::getenv(name));
  };
  const chromasyn::cli::DataFolderPlaces places{
      chromasyn::applicationDirectory() + CHROMASYN_INSTALLED_DATA_DIR, CHROMASYN_SOURCE_DATA_DIR,
      chromasyn::cli::userDataFolder(environment), chromasyn::cli::userConfigFile(environment)};
  return chromasyn::cli::runTool(args, places, std::cout, std::cerr,
                                 chromasyn::cli::terminalFacts(environment));
}
