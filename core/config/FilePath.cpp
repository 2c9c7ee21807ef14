#include "config/FilePath.h"

#include <system_error>

namespace chromasyn {

std::filesystem::path filePath(const std::string& path) {
#ifdef _WIN32
  try {
    return std::filesystem::u8path(path);
  } catch (...) {
    // Not UTF-8: the bytes can only mean the ANSI code page the narrow calls use.
    return std::filesystem::path(path);
  }
#else
  return std::filesystem::path(path);
#endif
}

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(filePath(path), ec);
}

}  // namespace chromasyn
