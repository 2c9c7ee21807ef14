/*
 * Reads and writes whole files and puts failures into words for the user. Both directions return
 * false with a reason taken from errno where there is one; writeFailureReason() instead examines
 * the path afterwards to work out why opening it failed.
 */
#include "OutputFile.h"

#include "config/ConfigFile.h"
#include "engine/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace chromasyn::cli {
namespace {

std::string folderOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string baseNameOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason,
                   std::size_t maxBytes) {
  int fd = path.empty() ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  bytes.clear();
  struct stat info {};
  // Only a saving of reallocations: the loop below reads to the end whatever size is reported. The
  // cap keeps a huge file from reserving more than the limit.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes));
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n > 0) {
      bytes.append(buffer.data(), static_cast<std::size_t>(n));
      // Tested after appending, so exactly `maxBytes` bytes still pass, and the text exceeds the
      // limit by at most one buffer before it is dropped.
      if (bytes.size() > maxBytes) {
        bytes.clear();
        bytes.shrink_to_fit();
        reason = kDataFileTooLarge;
        ok = false;
        break;
      }
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      reason = std::strerror(errno);
      ok = false;
      break;
    }
  }
  if (!path.empty()) ::close(fd);
  return ok;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& reason) {
  OutputFile file;
  if (!file.open(path)) {
    reason = writeFailureReason(path);
    return false;
  }
  // Cleared so that a value left by some earlier call is not reported as the cause; if it is still
  // 0 after a failure, the general text is used.
  errno = 0;
  file.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.commit()) {
    reason = errno != 0 ? std::strerror(errno) : "write failed";
    return false;
  }
  return true;
}

std::string writeFailureReason(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  std::string folder = folderOf(path);
  if (::stat(folder.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return std::strerror(ENOTDIR);
  // Creating an entry in a folder takes both write and search permission.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  // A missing file is no obstacle, so only an existing one is tested for write permission; errno
  // then comes from that second call.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    return std::strerror(errno);
  }
  return "cannot be opened for writing";
}

}  // namespace chromasyn::cli
