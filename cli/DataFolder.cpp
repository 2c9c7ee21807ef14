#include "DataFolder.h"

#include <filesystem>
#include <system_error>

namespace chromasyn::cli {
namespace {

bool holdsData(const std::string& dir) {
  std::error_code ec;
  return !dir.empty() && std::filesystem::is_regular_file(dir + "filetypes.conf", ec);
}

}  // namespace

std::string withSlash(const std::string& dir) {
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}

std::string findDataFolder(const std::string& explicitDir, const std::string& executableDir,
                           const std::string& sourceDataDir) {
  if (!explicitDir.empty()) return withSlash(explicitDir);
  if (!executableDir.empty()) {
    std::string installed = withSlash(executableDir) + "../share/chromasyn/";
    if (holdsData(installed)) return installed;
  }
  std::string source = withSlash(sourceDataDir);
  if (holdsData(source)) return source;
  return {};
}

}  // namespace chromasyn::cli
