#include "engine/OutputFile.h"

#include <atomic>
#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <set>
#endif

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

#ifdef _WIN32

// Windows programs end without signals to clean up after, and the plug-in writes on the editor's
// thread alone: there the temporary files need no list.
bool renameTemporary(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

void removeTemporary(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

#else

// The temporary files of the process that exist now. A file is created and entered, renamed and
// left out, under the lock, so that removeTemporaryFiles() misses none.
struct TemporaryFiles {
  std::mutex mutex;
  std::set<fs::path> paths;
  bool closed = false;  // removeTemporaryFiles() ran: no file may be created or renamed any more
};

TemporaryFiles& temporaryFiles() {
  static TemporaryFiles files;
  return files;
}

bool renameTemporary(const fs::path& from, const fs::path& to) {
  TemporaryFiles& files = temporaryFiles();
  std::lock_guard<std::mutex> lock(files.mutex);
  if (files.closed) return false;
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) return false;
  files.paths.erase(from);
  return true;
}

void removeTemporary(const fs::path& path) {
  TemporaryFiles& files = temporaryFiles();
  std::lock_guard<std::mutex> lock(files.mutex);
  std::error_code ec;
  fs::remove(path, ec);
  files.paths.erase(path);
}

// Creates the temporary file for `target` with the permissions and owner of `old` (when the
// target `exists`) and enters it in the list; -1 when it cannot be created.
int createTemporary(const fs::path& target, bool exists, const struct stat& old,
                    fs::path& temporary) {
  TemporaryFiles& files = temporaryFiles();
  std::lock_guard<std::mutex> lock(files.mutex);
  if (files.closed) return -1;
  int fd = -1;
  // The target's permissions from the start (the umask can only narrow them, fchmod below sets
  // them exactly), and a new file's are those that creating the target would have given.
  const mode_t mode = exists ? (old.st_mode & 0777) : 0666;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = temporaryNameFor(target);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd < 0) return -1;
  if (exists) {
    // The owner only where the system allows it (root does); a change of owner clears the
    // set-user-ID and set-group-ID bits, so the mode comes after it.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
    }
    [[maybe_unused]] const int moded = ::fchmod(fd, old.st_mode & 07777);
  }
  files.paths.insert(temporary);
  return fd;
}

// An output stream buffer over a file descriptor, which it owns.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(std::size_t{1} << 16) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }
  ~DescriptorBuffer() override { close(); }

  // Writes what is buffered and closes the descriptor; false when a write or the close failed.
  bool close() {
    bool ok = drain();
    if (fd_ >= 0) {
      ok = ::close(fd_) == 0 && ok;
      fd_ = -1;
    }
    return ok && !failed_;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return drain() ? 0 : -1; }
  // Blocks at least as large as the buffer go to the file as they are.
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    if (size < static_cast<std::streamsize>(buffer_.size())) {
      return std::streambuf::xsputn(data, size);
    }
    if (!drain() || !writeAll(data, static_cast<std::size_t>(size))) return 0;
    return size;
  }

 private:
  bool drain() {
    const bool ok = writeAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return ok;
  }
  bool writeAll(const char* data, std::size_t size) {
    while (size > 0 && !failed_) {
      const ssize_t written = ::write(fd_, data, size);
      if (written < 0) {
        if (errno != EINTR) failed_ = true;
        continue;
      }
      data += written;
      size -= static_cast<std::size_t>(written);
    }
    return !failed_;
  }

  int fd_;
  std::vector<char> buffer_;
  bool failed_ = false;
};

#endif

}  // namespace

OutputFile::OutputFile() : stream_(nullptr) {}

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
  const bool exists = fs::exists(status);
  if (exists) {
    if (fs::is_directory(status)) return false;
    if (!fs::is_regular_file(status)) {
#ifdef _WIN32
      auto file = std::make_unique<std::filebuf>();
      if (!file->open(target, std::ios::out)) return false;
      buffer_ = std::move(file);
#else
      const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd < 0) return false;
      buffer_ = std::make_unique<DescriptorBuffer>(fd);
#endif
      stream_.rdbuf(buffer_.get());
      target_ = target;
      direct_ = true;
      return true;
    }
    // Appending creates nothing and changes nothing; it only tells whether the file takes writes,
    // as a direct overwrite would have needed.
    std::ofstream probe(target, std::ios::out | std::ios::app);
    if (!probe) return false;
  }

#ifdef _WIN32
  const fs::path temporary = temporaryNameFor(target);
  auto file = std::make_unique<std::filebuf>();
  if (!file->open(temporary, std::ios::out | std::ios::trunc)) return false;
  buffer_ = std::move(file);
#else
  struct stat old {};
  if (exists && ::stat(target.c_str(), &old) != 0) return false;
  fs::path temporary;
  const int fd = createTemporary(target, exists, old, temporary);
  if (fd < 0) return false;
  buffer_ = std::make_unique<DescriptorBuffer>(fd);
#endif
  stream_.rdbuf(buffer_.get());
  target_ = target;
  temporary_ = temporary;
  return true;
}

bool OutputFile::closeBuffer() {
  if (!buffer_) return false;
  stream_.flush();
  bool ok = !stream_.fail();
#ifdef _WIN32
  ok = static_cast<std::filebuf*>(buffer_.get())->close() != nullptr && ok;
#else
  ok = static_cast<DescriptorBuffer*>(buffer_.get())->close() && ok;
#endif
  stream_.rdbuf(nullptr);
  buffer_.reset();
  return ok;
}

bool OutputFile::commit() {
  if (direct_) {
    direct_ = false;
    return closeBuffer();
  }
  if (temporary_.empty()) return false;
  bool ok = closeBuffer();
  std::error_code ec;
#ifdef _WIN32
  if (ok) {
    const fs::file_status old = fs::status(target_, ec);
    if (!ec && fs::exists(old)) fs::permissions(temporary_, old.permissions(), ec);
  }
#endif
  ok = ok && renameTemporary(temporary_, target_);
  if (!ok) {
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void OutputFile::discard() {
  closeBuffer();
  direct_ = false;
  if (!temporary_.empty()) {
    removeTemporary(temporary_);
    temporary_.clear();
  }
}

void OutputFile::removeTemporaryFiles() {
#ifndef _WIN32
  TemporaryFiles& files = temporaryFiles();
  std::lock_guard<std::mutex> lock(files.mutex);
  files.closed = true;
  for (const fs::path& path : files.paths) {
    std::error_code ec;
    fs::remove(path, ec);
  }
  files.paths.clear();
#endif
}

}  // namespace chromasyn
