#pragma once

#include <ostream>

#include "FileNameMap.h"
#include "config/DataFolders.h"
#include "config/ExtensionMap.h"

// The listings of --list-langs, --list-themes and --list-schemes.
namespace chromasyn::cli {

// One line per language definition in the data folders, and one for "text", the uncoloured
// language: name, description, the suffixes that filetypes.conf maps to it and the aliases that
// aliases.conf gives it. Sorted by name; a name shows once, with the definition that the tool
// would load.
void listLanguages(const DataFolders& folders, const ExtensionMap& extensions,
                   const FileNameMap& names, std::ostream& out);

// One name per line for every file of `kind` in the data folders, sorted.
void listNames(const DataFolders& folders, DataKind kind, std::ostream& out);

}  // namespace chromasyn::cli
