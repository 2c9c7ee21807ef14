#pragma once

#include <filesystem>
#include <string>

namespace chromasyn {

// The file-system path for `path`, which the core takes as UTF-8 everywhere. Windows' narrow file
// calls would read the bytes in the system's ANSI code page, so there the path goes through its
// wide form; elsewhere the bytes pass unchanged. Every file the core opens by name goes through
// this, so documents and data folders with non-ASCII names work on every platform.
std::filesystem::path filePath(const std::string& path);

// Whether `path` (UTF-8, as filePath takes it) names a regular file, or a link to one; false for
// a folder, a missing file and any error.
bool isRegularFile(const std::string& path);

}  // namespace chromasyn
