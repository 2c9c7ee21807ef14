/*
 * Serves an input as a std::istream, converting it block by block. open() has to come first: it
 * sizes the raw buffer, reads the head and settles the encoding and the line-end style for the
 * whole input. Reading then runs from underflow() through nextBlock() to decode(). What decoding
 * carries from one block to the next lives in state_, so rewind() can go back to the snapshot that
 * open() took behind the head. readAhead() uses this to examine the whole input before it is
 * converted.
 */
#include "InputReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "config/TextUtils.h"

namespace chromasyn::cli {
namespace {

// Raw bytes are read in blocks of this size; the head is the first block.
constexpr std::size_t kBlockBytes = kInputHeadBytes;

constexpr unsigned kReplacementCharacter = 0xFFFD;

// A write may take only part of the bytes, so the loop goes on behind what was taken. A size of 0
// succeeds at once, which readAhead() relies on when its last read returns nothing.
bool writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// An empty file in the temporary folder that has no name, so that it goes away with the process
// however that ends; -1 with the reason when none can be made.
int openUnnamedTemporaryFile(std::string& reason) {
  std::error_code ec;
  const std::string folder = std::filesystem::temp_directory_path(ec).string();
  if (ec) {
    reason = "no temporary folder: " + ec.message();
    return -1;
  }
#ifdef O_TMPFILE
  const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // A file system may not support O_TMPFILE, so a failure here is not reported; a named file that
  // is unlinked right after its creation serves instead.
  if (unnamed >= 0) return unnamed;
#endif
  std::string name = folder + "/chromasyn-input-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    reason = "cannot create a temporary file in " + folder + ": " + std::strerror(errno);
    return -1;
  }
  ::unlink(name.c_str());
  return fd;
}

}  // namespace

// The base class is constructed before buffer_ exists, so it starts with no buffer; init() then
// attaches the real one and clears the error state that the null buffer caused.
InputReader::InputReader() : std::istream(nullptr) { init(&buffer_); }

InputReader::~InputReader() {
  // Standard input is not owned and stays open.
  if (ownsFd_) ::close(fd_);
}

bool InputReader::open(const std::string& path, std::string& reason) {
  head_.path = path;
  if (path == "-") {
    fd_ = STDIN_FILENO;
  } else {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      reason = std::strerror(errno);
      return false;
    }
    ownsFd_ = true;
  }
  // Standard input may be a file some of which was read before.
  struct stat info {};
  // A pipe has no offset and gives -1 here, which rules out rewinding.
  const off_t origin = ::lseek(fd_, 0, SEEK_CUR);
  rewindable_ = ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && origin >= 0;
  raw_.resize(kBlockBytes);

  const long size = readFully();
  if (size < 0) {
    reason = failure_;
    return false;
  }
  const std::string_view start(raw_.data(), static_cast<std::size_t>(size));
  if (start.substr(0, 2) == "\xFF\xFE") {
    encoding_ = Encoding::Utf16LittleEndian;
  } else if (start.substr(0, 2) == "\xFE\xFF") {
    encoding_ = Encoding::Utf16BigEndian;
  }
  // An input of exactly 65536 bytes fills the buffer and does not count as complete; the next
  // read, returning 0, finds its end.
  head_.complete = static_cast<std::size_t>(size) < raw_.size();
  // Counted in raw bytes of the file, not in decoded text, since rewind() passes it to lseek.
  bodyStart_ = origin + static_cast<off_t>(size);
  decode(static_cast<std::size_t>(size), true);
  head_.bytes.assign(block_);
  if (head_.complete) {
    // The end is decoded too, so that a cut character at the end of a short input shows up in the
    // head.
    decode(0, true);
    head_.bytes.append(block_);
  }
  afterHead_ = state_;
  return true;
}

long InputReader::readInto(char* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, into, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    failure_ = std::strerror(errno);
    return -1;
  }
}

// Pipes can return less than asked for, so only a read of 0 bytes may end the head early; open()
// takes a short head as proof that the input is complete.
long InputReader::readFully() {
  std::size_t filled = 0;
  while (filled < raw_.size()) {
    const long n = readInto(raw_.data() + filled, raw_.size() - filled);
    if (n < 0) return -1;
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  return static_cast<long>(filled);
}

// A size of 0 marks the end of the input. The order matters: UTF-16 becomes UTF-8 before line ends
// are searched for, and lines are counted after carriage returns have become line feeds. The UTF-8
// check may follow that translation because it only touches ASCII bytes.
void InputReader::decode(std::size_t size, bool checkUtf8) {
  const bool atEnd = size == 0;
  std::string_view text(raw_.data(), size);
  state_.bytes += size;
  if (encoding_ != Encoding::Bytes) {
    decodeUtf16(text);
    text = decoded_;
  }
  if (!lineEndsKnown_) {
    // The head decides how the lines end.
    crLines_ =
        text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos;
    lineEndsKnown_ = true;
  }
  if (crLines_) {
    translateCrLines(text);
    text = lines_;
  }
  if (countingLines_ && !text.empty()) {
    state_.lineFeeds += static_cast<std::uintmax_t>(std::count(text.begin(), text.end(), '\n'));
    state_.lastChar = text.back();
  }
  if (atEnd) {
    state_.ended = true;
    // A sequence still waiting for its remaining bytes can no longer be completed.
    if (!state_.unfinished.empty()) state_.utf8 = false;
  } else if (checkUtf8 && state_.utf8 && encoding_ == Encoding::Bytes) {
    state_.utf8 = continuesUtf8(text, state_.unfinished);
  }
  block_ = text;
}

void InputReader::decodeUtf16(std::string_view raw) {
  decoded_.clear();
  const bool littleEndian = encoding_ == Encoding::Utf16LittleEndian;
  auto unit = [littleEndian](unsigned char first, unsigned char second) {
    return littleEndian ? first | (second << 8) : (first << 8) | second;
  };
  // A high surrogate is held until the next unit arrives: 0xD83D then 0xDE00 gives 0x10000 +
  // 0xF400 + 0x200 = 0x1F600. If no low surrogate follows, the held one becomes a replacement
  // character and the new unit is handled on its own.
  auto take = [this](unsigned c) {
    unsigned& high = state_.highSurrogate;
    if (high != 0) {
      if (c >= 0xDC00 && c <= 0xDFFF) {
        appendUtf8(decoded_, 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00));
        high = 0;
        return;
      }
      appendUtf8(decoded_, kReplacementCharacter);
      high = 0;
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      high = c;
    } else {
      appendUtf8(decoded_, c >= 0xDC00 && c <= 0xDFFF ? kReplacementCharacter : c);
    }
  };
  std::size_t i = 0;
  // Blocks may end in the middle of a unit: one of 7 bytes leaves its last byte in oddByte, to be
  // paired with the first byte of the next block. -1 means that none is held.
  if (state_.oddByte >= 0 && !raw.empty()) {
    take(unit(static_cast<unsigned char>(state_.oddByte), static_cast<unsigned char>(raw[0])));
    state_.oddByte = -1;
    i = 1;
  }
  for (; i + 1 < raw.size(); i += 2) {
    take(unit(static_cast<unsigned char>(raw[i]), static_cast<unsigned char>(raw[i + 1])));
  }
  if (i < raw.size()) state_.oddByte = static_cast<unsigned char>(raw[i]);
  if (raw.empty()) {
    // The end: what is left over stands for a character that cannot be read.
    if (state_.oddByte >= 0 || state_.highSurrogate != 0) {
      appendUtf8(decoded_, kReplacementCharacter);
    }
    state_.oddByte = -1;
    state_.highSurrogate = 0;
  }
}

void InputReader::translateCrLines(std::string_view text) {
  lines_.clear();
  for (char c : text) {
    // Drops the line feed of a CR LF pair, whose CR already became a line feed: "a\rb\r\nc" turns
    // into "a\nb\nc". afterCr is part of state_, so a pair split between two blocks is recognised
    // as well.
    if (c == '\n' && state_.afterCr) {
      state_.afterCr = false;
      continue;
    }
    state_.afterCr = c == '\r';
    lines_ += state_.afterCr ? '\n' : c;
  }
}

bool InputReader::nextBlock() {
  if (!headShown_) {
    headShown_ = true;
    if (!head_.bytes.empty()) {
      buffer_.show(head_.bytes);
      return true;
    }
  }
  // Decoding can leave nothing to show, for instance when a block holds a single byte of UTF-16.
  // The loop then reads on, because an empty block would look like the end to underflow().
  while (!state_.ended && !stoppedAtNonUtf8_) {
    const long size = readInto(raw_.data(), raw_.size());
    if (size < 0) {
      setstate(std::ios_base::badbit);
      break;
    }
    decode(static_cast<std::size_t>(size), stopAtNonUtf8_);
    if (stopAtNonUtf8_ && !state_.utf8) {
      stoppedAtNonUtf8_ = true;
      setstate(std::ios_base::badbit);
      break;
    }
    if (!block_.empty()) {
      buffer_.show(block_);
      return true;
    }
  }
  buffer_.show({});
  return false;
}

// Learns whether the whole input is UTF-8, then returns to the end of the head. Call it before
// reading goes past the head: the temporary copy receives only what is read here. It stores raw
// bytes, so the second pass decodes them again from the same state.
bool InputReader::readAhead(bool& utf8, std::string& reason) {
  utf8 = state_.utf8;
  if (state_.ended) return true;
  int copy = -1;
  if (!rewindable_) {
    copy = openUnnamedTemporaryFile(reason);
    if (copy < 0) return false;
  }
  bool ok = true;
  while (ok && !state_.ended) {
    const long size = readInto(raw_.data(), raw_.size());
    if (size < 0) {
      reason = failure_;
      ok = false;
    } else if (copy >= 0 && !writeAll(copy, raw_.data(), static_cast<std::size_t>(size))) {
      reason = std::string("cannot copy it to a temporary file: ") + std::strerror(errno);
      ok = false;
    } else {
      decode(static_cast<std::size_t>(size), true);
    }
  }
  if (copy >= 0) {
    if (!ok) {
      ::close(copy);
      return false;
    }
    // From now on the copy is the input; the head stays as it was read.
    if (ownsFd_) ::close(fd_);
    fd_ = copy;
    ownsFd_ = true;
    rewindable_ = true;
    // The copy begins with the first byte behind the head.
    bodyStart_ = 0;
  }
  utf8 = state_.utf8;
  return ok && rewind();
}

bool InputReader::rewind() {
  // Without seeking, going back works only while nothing behind the head has been read.
  if (!rewindable_ && state_.bytes != afterHead_.bytes) return false;
  if (rewindable_ && ::lseek(fd_, bodyStart_, SEEK_SET) != bodyStart_) return false;
  // Restoring the whole state also brings back a half-read character and the line count as they
  // stood behind the head.
  state_ = afterHead_;
  headShown_ = false;
  stoppedAtNonUtf8_ = false;
  buffer_.reset();
  clear();
  return true;
}

bool InputReader::readRest() {
  // The decoded blocks are not shown to the stream; only the effects on state_, such as the line
  // count, are wanted.
  while (!state_.ended) {
    const long size = readInto(raw_.data(), raw_.size());
    if (size < 0) return false;
    decode(static_cast<std::size_t>(size), false);
  }
  return true;
}

// ---- The stream buffer ----

void InputReader::Buffer::show(std::string_view block) {
  // Must come before setg, which forgets the length of the old block. Positions therefore count
  // decoded bytes.
  blockStart_ += static_cast<std::uintmax_t>(egptr() - eback());
  char* start = const_cast<char*>(block.data());
  setg(start, start, start + block.size());
}

void InputReader::Buffer::reset() {
  blockStart_ = 0;
  setg(nullptr, nullptr, nullptr);
}

InputReader::Buffer::int_type InputReader::Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  return reader_.nextBlock() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

InputReader::Buffer::pos_type InputReader::Buffer::seekoff(off_type offset,
                                                           std::ios_base::seekdir from,
                                                           std::ios_base::openmode which) {
  const off_type here = static_cast<off_type>(blockStart_) + (gptr() - eback());
  if (from == std::ios_base::cur) return seekpos(pos_type(here + offset), which);
  if (from == std::ios_base::beg) return seekpos(pos_type(offset), which);
  return pos_type(off_type(-1));
}

InputReader::Buffer::pos_type InputReader::Buffer::seekpos(pos_type position,
                                                           std::ios_base::openmode which) {
  const off_type target = position;
  const off_type start = static_cast<off_type>(blockStart_);
  // Only within the block at hand: the input behind it is not read yet, before it is gone.
  if ((which & std::ios_base::in) == 0 || target < start || target > start + (egptr() - eback())) {
    return pos_type(off_type(-1));
  }
  setg(eback(), eback() + (target - start), egptr());
  return position;
}

}  // namespace chromasyn::cli
