#include "engine/OutputFile.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <sstream>
#include <system_error>

#include "config/FilePath.h"

namespace chromasyn {

namespace fs = std::filesystem;

namespace {

// A name no other writer uses: a per-process random part and a counter, so parallel
// conversions in one process or in several never share a temporary file.
fs::path temporaryNameFor(const fs::path& target) {
  static const unsigned processPart = std::random_device{}();
  static std::atomic<unsigned> counter{0};
  std::ostringstream suffix;
  suffix << ".~" << std::hex << processPart << '-' << counter.fetch_add(1) << ".tmp";
  fs::path name = target;
  name += suffix.str();
  return name;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& path) {
  discard();
  if (path.empty()) return false;
  std::error_code ec;
  fs::path target = filePath(path);
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::file_status status = fs::status(target, ec);
  if (fs::exists(status)) {
    if (fs::is_directory(status)) return false;
    if (!fs::is_regular_file(status)) {
      stream_.open(target, std::ios::out);
      if (!stream_) {
        stream_.clear();
        return false;
      }
      target_ = target;
      direct_ = true;
      return true;
    }
    // Appending creates nothing and changes nothing; it only tells whether the file takes writes,
    // as a direct overwrite would have needed.
    std::ofstream probe(target, std::ios::out | std::ios::app);
    if (!probe) return false;
  }
  target_ = target;
  fs::path temporary = temporaryNameFor(target_);
  stream_.open(temporary, std::ios::out | std::ios::trunc);
  if (!stream_) {
    stream_.clear();
    return false;
  }
  temporary_ = temporary;
  return true;
}

bool OutputFile::commit() {
  if (direct_) {
    stream_.flush();
    bool ok = !stream_.fail();
    stream_.close();
    ok = ok && !stream_.fail();
    direct_ = false;
    stream_.clear();
    return ok;
  }
  if (temporary_.empty()) return false;
  stream_.flush();
  bool ok = !stream_.fail();
  stream_.close();
  ok = ok && !stream_.fail();
  std::error_code ec;
  if (ok) {
    const fs::file_status old = fs::status(target_, ec);
    if (!ec && fs::exists(old)) fs::permissions(temporary_, old.permissions(), ec);
    fs::rename(temporary_, target_, ec);
    ok = !ec;
  }
  if (!ok) {
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void OutputFile::discard() {
  if (stream_.is_open()) stream_.close();
  stream_.clear();
  direct_ = false;
  if (!temporary_.empty()) {
    std::error_code ec;
    fs::remove(temporary_, ec);
    temporary_.clear();
  }
}

}  // namespace chromasyn
