#pragma once

#include <string>

namespace chromasyn::cli {

// The data folder (filetypes.conf, filenames.conf, langDefs/, themes/, indentSchemes/), with a
// trailing "/": `explicitDir` when given (the caller checks that it exists), else
// `installedDir` (the installed location, found relative to the executable), else
// `sourceDataDir` (the source tree's data/, so that the tool runs from the build tree). A
// candidate counts when it holds filetypes.conf or themes/. The empty text when no candidate does.
std::string findDataFolder(const std::string& explicitDir, const std::string& installedDir,
                           const std::string& sourceDataDir);

// `dir` with a "/" appended unless it already ends with one (or is empty).
std::string withSlash(const std::string& dir);

}  // namespace chromasyn::cli
