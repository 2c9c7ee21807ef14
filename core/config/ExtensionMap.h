#pragma once

#include <map>
#include <string>

// File-name suffix to language name, as filetypes.conf lists it. Shared by the command-line tool
// and the plug-in.
namespace chromasyn {

using ExtensionMap = std::map<std::string, std::string>;

// Adds the entries of the filetypes.conf at `path` to `map`: every key containing "ext" names a
// language between its first "(" and last ")", and its value lists suffixes separated by white
// space. A suffix already in the map keeps its language, so the first listing wins and a map that
// lives for the whole process never changes a suffix it knows. Returns false, adding nothing,
// when `map` is null or the file cannot be opened.
bool readExtensionMap(const std::string& path, ExtensionMap* map);

// Bytes after the last "." of `name`; the empty text when `name` has no ".".
std::string suffixOf(const std::string& name);

// Language for `suffix` (compared as is, no case conversion); `suffix` itself when the map has no
// entry for it.
std::string languageForSuffix(const ExtensionMap& map, const std::string& suffix);

}  // namespace chromasyn
