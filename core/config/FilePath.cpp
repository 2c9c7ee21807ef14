#include "config/FilePath.h"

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

}  // namespace chromasyn
