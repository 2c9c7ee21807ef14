#pragma once

#include <ostream>

#include "config/DataFolders.h"
#include "config/ExtensionMap.h"

// The listings of --list-langs, --list-themes and --list-schemes.
namespace chromasyn::cli {

// One line per language definition in the data folders: name, description, and the suffixes
// that filetypes.conf maps to it. Sorted by name; a name shows once, with the definition that
// the tool would load.
void listLanguages(const DataFolders& folders, const ExtensionMap& extensions, std::ostream& out);

// One name per line for every file of `kind` in the data folders, sorted.
void listNames(const DataFolders& folders, DataKind kind, std::ostream& out);

}  // namespace chromasyn::cli
