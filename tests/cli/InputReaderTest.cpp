#include "InputReader.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "TestSupport.h"

namespace chromasyn::cli {
namespace {

using test::TempDir;

// The whole stream, read in pieces of `piece` bytes as a conversion would.
std::string readAll(InputReader& reader, std::size_t piece) {
  std::string text;
  std::string buffer(piece, '\0');
  for (;;) {
    const std::streamsize n =
        reader.rdbuf()->sgetn(buffer.data(), static_cast<std::streamsize>(piece));
    if (n <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(n));
  }
  return text;
}

std::string utf16(const std::string& ascii, bool littleEndian) {
  std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (char c : ascii) {
    out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
  }
  return out;
}

// A stretch of ASCII text that fills more than the head.
const std::string kLong = [] {
  std::string text;
  while (text.size() < 3 * kInputHeadBytes) text += "int x = 1; // a line of code\n";
  return text;
}();

const std::string kLongCr = [] {
  std::string text = kLong;
  for (char& c : text) c = c == '\n' ? '\r' : c;
  return text;
}();

TEST(InputReader, ReadsTheTextAsWritten) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const Case cases[] = {
      {"empty", "", ""},
      {"lines ending in LF", "a\nb\n", "a\nb\n"},
      {"CR LF is left to the line reader", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"a CR inside LF lines stays", "a\rb\nc\n", "a\rb\nc\n"},
      {"lines ending in CR alone", "a\rb\r", "a\nb\n"},
      {"CR alone in the head, CR LF and LF behind it", kLongCr + "b\r\nc\nd", kLong + "b\nc\nd"},
      {"Latin-1 and NUL bytes pass", std::string("caf\xE9\0x", 6), std::string("caf\xE9\0x", 6)},
      {"UTF-8 with its byte-order mark", bom + "x\n", bom + "x\n"},
      {"UTF-16 little-endian", utf16("ab\n", true), bom + "ab\n"},
      {"UTF-16 big-endian", utf16("ab\n", false), bom + "ab\n"},
      {"UTF-16 beyond ASCII, a surrogate pair",
       std::string("\xFF\xFE\xE9\x00\xAC\x20\x3D\xD8\x00\xDE", 10),
       bom + "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"UTF-16 with an unpaired surrogate and a lone last byte",
       std::string("\xFF\xFE\x00\xDCx\x00\x00\xD8y\x00z", 11),
       bom + "\xEF\xBF\xBDx\xEF\xBF\xBDy\xEF\xBF\xBD"},
      {"UTF-16 CR-only lines", utf16("a\rb\r", true), bom + "a\nb\n"},
      {"longer than the head", kLong, kLong},
      {"UTF-16 longer than the head", utf16(kLong, false), bom + kLong},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t piece : {std::size_t{1} << 20, std::size_t{7}}) {
      InputReader reader;
      reader.countLines();
      std::string reason;
      ASSERT_TRUE(reader.open(dir.write("in", c.bytes), reason)) << reason;
      EXPECT_EQ(reader.head().bytes, c.text.substr(0, reader.head().bytes.size()));
      EXPECT_EQ(reader.head().complete, c.bytes.size() < kInputHeadBytes);
      EXPECT_EQ(readAll(reader, piece), c.text);
      EXPECT_FALSE(reader.bad());
      EXPECT_EQ(reader.bytesRead(), c.bytes.size());
      std::uintmax_t lines = 0;
      for (char ch : c.text) lines += ch == '\n' ? 1 : 0;
      if (!c.text.empty() && c.text.back() != '\n') ++lines;
      EXPECT_EQ(reader.linesRead(), lines);
    }
  }
  InputReader missing;
  std::string reason;
  EXPECT_FALSE(missing.open(dir.file("missing"), reason));
  EXPECT_EQ(reason, "No such file or directory");
  InputReader folder;
  EXPECT_FALSE(folder.open(dir.path(), reason));
  EXPECT_EQ(reason, "Is a directory");
}

// The UTF-8 answer for the head, for the whole text read ahead, and for a conversion that is to
// stop at the first byte that is not UTF-8; from a file and from a pipe.
TEST(InputReader, TellsWhetherTheTextIsUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    bool headUtf8;
    bool utf8;
  };
  const Case cases[] = {
      {"ASCII", kLong, true, true},
      {"Latin-1 at the start", "caf\xE9\n" + kLong, false, false},
      {"Latin-1 late", kLong + "caf\xE9\n", true, false},
      {"a sequence cut by the end", kLong + "\xE2\x82", true, false},
      {"UTF-16 is always", utf16(kLong + "\xE9", true), true, true},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write("in", c.bytes);
    for (bool pipe : {false, true}) {
      SCOPED_TRACE(pipe ? "pipe" : "file");
      const std::string text = [&] {
        InputReader plain;
        std::string reason;
        EXPECT_TRUE(plain.open(path, reason));
        return readAll(plain, 1 << 16);
      }();
      InputReader reader;
      std::string reason;
      std::thread writer;
      if (pipe) {
        // Through a FIFO, which can be read only once, as /dev/stdin or <(...) would be.
        const std::string fifo = dir.file("fifo");
        ::unlink(fifo.c_str());
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        writer = std::thread([&] {
          const int fd = ::open(fifo.c_str(), O_WRONLY);
          for (std::size_t done = 0; done < c.bytes.size();) {
            const ssize_t n = ::write(fd, c.bytes.data() + done, c.bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
          }
          ::close(fd);
        });
        ASSERT_TRUE(reader.open(fifo, reason)) << reason;
      } else {
        ASSERT_TRUE(reader.open(path, reason)) << reason;
      }
      EXPECT_EQ(reader.headIsUtf8(), c.headUtf8);
      bool utf8 = false;
      ASSERT_TRUE(reader.readAhead(utf8, reason)) << reason;
      EXPECT_EQ(utf8, c.utf8);
      if (writer.joinable()) writer.join();
      // Read ahead, even a pipe is read again from its start, as often as asked.
      EXPECT_EQ(readAll(reader, 1 << 16), text);
      ASSERT_TRUE(reader.rewind());
      reader.stopAtNonUtf8(true);
      const std::string stopped = readAll(reader, 1 << 16);
      EXPECT_EQ(reader.stoppedAtNonUtf8(), !c.utf8);
      EXPECT_EQ(reader.bad(), !c.utf8);
      EXPECT_EQ(stopped, text.substr(0, stopped.size()));
      ASSERT_TRUE(reader.rewind());
      reader.stopAtNonUtf8(false);
      EXPECT_EQ(readAll(reader, 1 << 16), text);
      EXPECT_FALSE(reader.bad());
    }
  }
}

// A pipe that was not read ahead cannot be read twice; one read whole within the head can.
TEST(InputReader, APipeIsReadOnce) {
  for (const std::string& bytes : {std::string("short\n"), kLong}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
      for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fds[1]);
    });
    InputReader reader;
    std::string reason;
    ASSERT_TRUE(reader.open("/dev/fd/" + std::to_string(fds[0]), reason)) << reason;
    EXPECT_EQ(readAll(reader, 1000), bytes);
    writer.join();
    ::close(fds[0]);
    EXPECT_EQ(reader.rewind(), bytes.size() < kInputHeadBytes);
  }
}

// The binary check of the conversion reads the first bytes and steps back over them.
TEST(InputReader, StepsBackWithinTheBlockAtHand) {
  TempDir dir;
  InputReader reader;
  std::string reason;
  ASSERT_TRUE(reader.open(dir.write("in", "\xEF\xBB\xBFint x;\n"), reason));
  EXPECT_EQ(reader.tellg(), 0);
  char head[8];
  reader.read(head, sizeof head);
  EXPECT_EQ(reader.tellg(), 8);
  reader.seekg(3);
  std::string rest;
  std::getline(reader, rest);
  EXPECT_EQ(rest, "int x;");
  reader.clear();
  reader.seekg(0, std::ios_base::end);
  EXPECT_TRUE(reader.fail());  // the end is not known without reading
}

// EIO part-way, as a disk or network file system gives it: here the master side of a terminal
// whose other side has closed, after more than a head of data.
TEST(InputReader, AReadErrorPartWayFailsTheStream) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slave, TCSANOW, &raw);
  const std::string bytes = kLong.substr(0, kInputHeadBytes + 1000);
  std::thread writer([&] {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(slave, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Closed once the reader has taken everything: what a terminal still holds on closing can
    // be dropped.
    for (int waited = 0; waited < 5000; ++waited) {
      int pending = 0;
      if (::ioctl(master, FIONREAD, &pending) != 0 || pending == 0) break;
      ::usleep(1000);
    }
    ::close(slave);
  });
  // As standard input: opening the master by a name would make a new terminal.
  const int savedStdin = ::dup(STDIN_FILENO);
  ASSERT_EQ(::dup2(master, STDIN_FILENO), STDIN_FILENO);
  InputReader reader;
  std::string reason;
  const bool opened = reader.open("-", reason);
  const std::string text = opened ? readAll(reader, 1 << 16) : "";
  writer.join();
  ::dup2(savedStdin, STDIN_FILENO);
  ::close(savedStdin);
  ::close(master);
  ASSERT_TRUE(opened) << reason;
  EXPECT_TRUE(reader.bad());
  EXPECT_EQ(reader.failure(), "Input/output error");
  EXPECT_EQ(text, bytes);  // all that came before the error
}

}  // namespace
}  // namespace chromasyn::cli
