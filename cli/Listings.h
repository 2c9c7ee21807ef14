#pragma once

#include <ostream>
#include <string>

#include "config/ExtensionMap.h"

// The listings of --list-langs, --list-themes and --list-schemes.
namespace chromasyn::cli {

// One line per language definition in dataDir/langDefs: name, description, and the suffixes
// that filetypes.conf maps to it. Sorted by name.
void listLanguages(const std::string& dataDir, const ExtensionMap& extensions, std::ostream& out);

// One name per line for every file of dataDir/`folder` whose name ends with `suffix` (the
// suffix left out), sorted.
void listNames(const std::string& dataDir, const std::string& folder, const std::string& suffix,
               std::ostream& out);

}  // namespace chromasyn::cli
