/*
 * Picks the folder the tool reads its data from by testing candidates in a fixed order. Names are
 * appended to the folder by plain concatenation, so a candidate gets its trailing slash before it
 * is tested.
 */
#include "DataFolder.h"

#include <filesystem>
#include <system_error>

namespace chromasyn::cli {
namespace {

bool holdsData(const std::string& dir) {
  // With an error_code, a failed lookup counts as false instead of throwing.
  std::error_code ec;
  return !dir.empty() && (std::filesystem::is_regular_file(dir + "filetypes.conf", ec) ||
                          std::filesystem::is_directory(dir + "themes", ec));
}

}  // namespace

std::string withSlash(const std::string& dir) {
  if (dir.empty() || dir.back() == '/') return dir;
  return dir + "/";
}

std::string findDataFolder(const std::string& explicitDir, const std::string& installedDir,
                           const std::string& sourceDataDir) {
  // Returned without the content test, so neither fallback is tried.
  if (!explicitDir.empty()) return withSlash(explicitDir);
  std::string installed = withSlash(installedDir);
  if (holdsData(installed)) return installed;
  std::string source = withSlash(sourceDataDir);
  if (holdsData(source)) return source;
  return {};
}

}  // namespace chromasyn::cli
