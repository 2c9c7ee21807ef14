// How the built tool opens and reads its inputs: pipes, FIFOs and process substitution, read
// errors part-way, NUL bytes, UTF-16, lines ending in CR alone, and the encoding of inputs whose
// first byte that is not UTF-8 comes late. Each class of input is a table.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using chromasyn::test::readFile;
using chromasyn::test::sourceDir;
using chromasyn::test::TempDir;

// How the standard streams of one run are connected.
enum class Stream { File, Pipe };

struct Invocation {
  Invocation(std::vector<std::string> arguments, std::string bytes = "",
             Stream inStream = Stream::File, Stream outStream = Stream::File)
      : args(std::move(arguments)), input(std::move(bytes)), in(inStream), out(outStream) {}

  std::vector<std::string> args;
  std::string input;  // standard input's bytes
  Stream in;
  Stream out;
  std::string substituted;  // bytes of a pipe the tool can open as /dev/fd/3
  std::string fifo;         // a FIFO of this name in the folder gets `input`
};

// Runs with a pipe of `bytes` at /dev/fd/3, as "<(command)" in the shell gives.
Invocation substituting(std::vector<std::string> args, std::string bytes) {
  Invocation run(std::move(args));
  run.substituted = std::move(bytes);
  return run;
}

// Runs with a FIFO called `name` that gets `bytes`.
Invocation throughFifo(std::vector<std::string> args, const std::string& name, std::string bytes) {
  Invocation run(std::move(args), std::move(bytes));
  run.fifo = name;
  return run;
}

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

void writeAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

std::string readAll(int fd) {
  std::string bytes;
  char buffer[1 << 16];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

// Runs the tool in `cwd`; `stdinFd`, when given, is standard input instead of run.input.
Result runTool(const std::string& cwd, const Invocation& run, int stdinFd = -1) {
  TempDir io;
  const std::string errPath = io.file("stderr");
  const std::string outPath = io.file("stdout");
  int inPipe[2] = {-1, -1};
  int outPipe[2] = {-1, -1};
  int subPipe[2] = {-1, -1};
  if (run.in == Stream::Pipe && (::pipe(inPipe) != 0)) return {};
  if (run.out == Stream::Pipe && (::pipe(outPipe) != 0)) return {};
  if (!run.substituted.empty() && (::pipe(subPipe) != 0)) return {};
  const std::string inPath = io.write("stdin", run.input);
  if (!run.fifo.empty() && ::mkfifo((cwd + "/" + run.fifo).c_str(), 0600) != 0) return {};

  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(cwd.c_str()) != 0) _exit(126);
    ::alarm(60);  // a hang fails the test instead of stopping the suite
    ::setenv("XDG_DATA_HOME", (cwd + "/user-data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (cwd + "/user-config").c_str(), 1);
    int in = stdinFd >= 0             ? stdinFd
             : run.in == Stream::Pipe ? inPipe[0]
                                      : ::open(inPath.c_str(), O_RDONLY);
    int out = run.out == Stream::Pipe ? outPipe[1]
                                      : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (subPipe[0] >= 0) ::dup2(subPipe[0], 3);
    for (int fd : {inPipe[1], outPipe[0], subPipe[1]}) {
      if (fd >= 0) ::close(fd);
    }
    std::vector<std::string> copies = run.args;
    std::string tool = CHROMASYN_TOOL;
    std::vector<char*> argv{tool.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(tool.c_str(), argv.data());
    _exit(127);
  }
  for (int fd : {inPipe[0], outPipe[1], subPipe[0]}) {
    if (fd >= 0) ::close(fd);
  }
  std::vector<std::thread> writers;
  if (inPipe[1] >= 0) {
    writers.emplace_back([&] {
      writeAll(inPipe[1], run.input);
      ::close(inPipe[1]);
    });
  }
  if (subPipe[1] >= 0) {
    writers.emplace_back([&] {
      writeAll(subPipe[1], run.substituted);
      ::close(subPipe[1]);
    });
  }
  if (!run.fifo.empty()) {
    writers.emplace_back([&] {
      const int fd = ::open((cwd + "/" + run.fifo).c_str(), O_WRONLY);
      writeAll(fd, run.input);
      ::close(fd);
    });
  }
  Result result;
  if (outPipe[0] >= 0) {
    result.out = readAll(outPipe[0]);
    ::close(outPipe[0]);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  for (std::thread& writer : writers) writer.join();
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (run.out == Stream::File) result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

std::vector<std::string> listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// More than the head the tool reads before converting, in lines of code.
std::string longText(std::size_t bytes = 200 * 1024) {
  std::string text;
  while (text.size() < bytes) text += "int x = \"caf\xC3\xA9\"; // comment\n";
  return text;
}

class ToolInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.file("data/langDefs"));
    fs::create_directories(dir.file("data/themes"));
    dir.write("data/filetypes.conf", "$ext(tiny)=c\n");
    const std::string fixtures = sourceDir() + "/tests/fixtures/engine/";
    fs::copy_file(fixtures + "tiny.lang", dir.file("data/langDefs/tiny.lang"));
    fs::copy_file(fixtures + "tiny.style", dir.file("data/themes/notepad_pp.style"));
  }

  Result tool(Invocation run, int stdinFd = -1) {
    run.args.insert(run.args.begin(), "--data-dir=" + dir.file("data"));
    return runTool(dir.path(), run, stdinFd);
  }
  // The document of `bytes` written to a file from a regular file, with `options`.
  std::string reference(const std::string& bytes, std::vector<std::string> options) {
    const std::string in = dir.write("reference.c", bytes);
    options.insert(options.end(), {"-o", dir.file("reference.out"), in});
    const Result r = tool({options});
    EXPECT_EQ(r.status, 0) << r.err;
    return readFile(dir.file("reference.out"));
  }

  TempDir dir;
};

// Regression: "cat x.c | chromasyn -S c /dev/stdin" and "chromasyn -S c <(git show ...)" gave
// an empty document with status 0, and a FIFO as input hung: the input was opened twice.
TEST_F(ToolInputTest, PathsThatArePipesAreReadOnce) {
  struct Case {
    const char* name;
    Invocation run;
  };
  for (const std::string& text : {std::string("int f() { return 1; } // c\n"), longText()}) {
    SCOPED_TRACE(text.size());
    const std::vector<std::string> options = {"-S", "tiny", "-T", "t"};
    const std::string expected = reference(text, options);
    auto with = [&](std::vector<std::string> extra) {
      std::vector<std::string> args = options;
      args.insert(args.end(), extra.begin(), extra.end());
      return args;
    };
    const Case cases[] = {
        {"/dev/stdin, a pipe", {with({"/dev/stdin"}), text, Stream::Pipe}},
        {"/dev/stdin, a file", {with({"/dev/stdin"}), text, Stream::File}},
        {"-, a pipe", {with({"-"}), text, Stream::Pipe}},
        {"/dev/stdin, a pipe, into a file",
         {with({"-o", "out", "/dev/stdin"}), text, Stream::Pipe}},
        {"/dev/stdin, both pipes", {with({"/dev/stdin"}), text, Stream::Pipe, Stream::Pipe}},
        {"process substitution", substituting(with({"/dev/fd/3"}), text)},
        {"a FIFO", throughFifo(with({"fifo"}), "fifo", text)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      fs::remove(dir.file("fifo"));
      fs::remove(dir.file("out"));
      const Result r = tool(c.run);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(fs::exists(dir.file("out")) ? readFile(dir.file("out")) : r.out, expected);
    }
  }
}

// A terminal's master side whose other side has closed, holding `bytes` first: reading it gives
// them, then EIO, as a failing disk or network file system does part-way through a file.
class FailingTerminal {
 public:
  explicit FailingTerminal(const std::string& bytes) {
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, nullptr) != 0) return;
    // The tool must not hold the other side open, or it would never close.
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    writer_ = std::thread([this, slave, bytes] {
      writeAll(slave, bytes);
      // Closed once everything was read: what a terminal holds on closing can be dropped.
      for (int waited = 0; waited < 10000; ++waited) {
        int pending = 0;
        if (::ioctl(master_, FIONREAD, &pending) != 0 || pending == 0) break;
        ::usleep(1000);
      }
      ::close(slave);
    });
  }
  ~FailingTerminal() {
    if (writer_.joinable()) writer_.join();
    if (master_ >= 0) ::close(master_);
  }
  int fd() const { return master_; }

 private:
  int master_ = -1;
  std::thread writer_;
};

// Regression: EIO part-way through an input ended the run with an uncaught exception (status
// 134), left the temporary file of the document behind and converted nothing more.
TEST_F(ToolInputTest, AReadErrorPartWayFailsThatInputOnly) {
  const std::string text = longText(100 * 1024);  // the error comes after the head
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"into a file", {"-S", "tiny", "-o", "out"}},
      {"into a file, format without encoding", {"-S", "tiny", "-O", "ansi", "-o", "out"}},
      {"to standard output", {"-S", "tiny", "-O", "ansi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("out", "previous");
    FailingTerminal terminal(text);
    ASSERT_GE(terminal.fd(), 0);
    const Result r = tool({c.args}, terminal.fd());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "chromasyn: cannot read standard input: Input/output error\n");
    EXPECT_EQ(readFile(dir.file("out")), "previous");
  }
  // In a batch the other inputs are converted; the process's own memory cannot be read at 0.
  dir.write("a.c", "int a;\n");
  dir.write("b.c", "int b;\n");
  const Result batch = tool({{"-d", "docs", "a.c", "/proc/self/mem", "b.c"}});
  EXPECT_EQ(batch.status, 1);
  EXPECT_EQ(batch.err, "chromasyn: cannot read /proc/self/mem: Input/output error\n");
  EXPECT_EQ(listing(dir.file("docs")), (std::vector<std::string>{"a.c.html", "b.c.html"}));
  EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"a.c", "b.c", "data", "docs", "out"}));
}

// Regression: everything after a NUL byte was dropped with status 0 and no word.
TEST_F(ToolInputTest, ANulByteThatEndsTheTextIsReported) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> options;
    int status;
    const char* err;
  };
  const std::string nul("int a;\nint b\0zzz;\n", 17);
  const Case cases[] = {
      {"told, status 1",
       nul,
       {},
       1,
       "chromasyn: in.c: a NUL byte on line 2 ends the text; the rest is not converted "
       "(--stop-at-nul accepts that)\n"},
      {"asked for", nul, {"--stop-at-nul"}, 0, ""},
      {"beyond the lines converted", nul, {"--max-lines=1"}, 0, ""},
      {"no NUL", "int a;\n", {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("in.c", c.bytes);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"-O", "ansi", "in.c"});
    const Result r = tool({args});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_NE(r.out.find("int"), std::string::npos);  // the document is written either way
    EXPECT_EQ(r.out.find("zzz"), std::string::npos);
  }
}

// UTF-16 with a byte-order mark is read as text, and lines that end in CR alone end there:
// each document is that of the same text in UTF-8 with line feeds.
TEST_F(ToolInputTest, TextIsReadInTheFormItWasWrittenIn) {
  const std::string text = "int f() { // one\n  return 1; /* two */\n}\n";
  auto utf16 = [](const std::string& ascii, bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : ascii) out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
  };
  std::string crOnly = text;
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  struct Case {
    const char* name;
    std::string bytes;
    std::string same;  // the text whose document it gives
  };
  const Case cases[] = {
      {"UTF-16 little-endian", utf16(text, true), "\xEF\xBB\xBF" + text},
      {"UTF-16 big-endian", utf16(text, false), "\xEF\xBB\xBF" + text},
      {"lines ending in CR", crOnly, text},
      {"UTF-16 lines ending in CR", utf16(crOnly, true), "\xEF\xBB\xBF" + text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* format : {"html", "rtf"}) {
      SCOPED_TRACE(format);
      // The binary check took UTF-16 for text before too, and skips the UTF-8 byte-order mark.
      const std::vector<std::string> options = {"-O", format, "-l", "-T", "t", "--validate-input"};
      const std::string expected = reference(c.same, options);
      dir.write("in.c", c.bytes);
      std::vector<std::string> args = options;
      args.push_back("in.c");
      const Result r = tool({args});
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out, expected);
    }
  }
}

// Regression guard for reading each input once: the encoding a document names and, in RTF, the
// escapes of its text depend on the whole input, known only at its end. A byte that is not
// UTF-8 late in the input must give the same document as a first pass over the whole file did,
// however the input comes and the document goes.
TEST_F(ToolInputTest, ALateByteThatIsNotUtf8GivesTheSameDocument) {
  struct Case {
    const char* name;
    Invocation run;       // its args go before the format options
    bool toFile = false;  // the document is in "out"
    int documents = 1;    // on standard output, one after the other
  };
  const std::string utf8 = longText();
  const std::string latin1 = utf8 + "int y = \"caf\xE9\";\n";
  const Case cases[] = {
      {"file into a file", {{"-o", "out", "in.c"}}, true},
      {"file to standard output, a file", {{"in.c"}}},
      {"file to standard output, a pipe", {{"in.c"}, "", Stream::File, Stream::Pipe}},
      {"file to standard output named as a file",
       {{"-o", "/dev/stdout", "in.c"}, "", Stream::File, Stream::Pipe}},
      {"standard input, a file", {{"-"}, "@"}},
      {"standard input, a pipe, to a pipe", {{"-"}, "@", Stream::Pipe, Stream::Pipe}},
      {"standard input, a pipe, into a file", {{"-o", "out", "-"}, "@", Stream::Pipe}, true},
      {"held for a batch order", {{"-j", "2", "in.c", "in.c"}}, false, 2},
  };
  for (const std::string* text : {&utf8, &latin1}) {
    for (const char* format : {"html", "rtf"}) {
      SCOPED_TRACE(format);
      const std::vector<std::string> options = {"-S", "tiny", "-T", "t", "-O", format};
      auto labelled = [&](const char* encoding) {
        std::vector<std::string> args = options;
        args.push_back(std::string("--encoding=") + encoding);
        return reference(*text, args);
      };
      const std::string expected = labelled(text == &latin1 ? "ISO-8859-1" : "UTF-8");
      ASSERT_NE(expected, labelled(text == &latin1 ? "UTF-8" : "ISO-8859-1"));
      dir.write("in.c", *text);
      for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Invocation run = c.run;
        if (run.input == "@") run.input = *text;
        run.args.insert(run.args.begin(), options.begin(), options.end());
        fs::remove(dir.file("out"));
        const Result r = tool(run);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string document = c.toFile ? readFile(dir.file("out")) : r.out;
        std::string all;
        for (int i = 0; i < c.documents; ++i) all += expected;
        EXPECT_TRUE(document == all)
            << "a document of " << document.size() << " bytes instead of " << expected.size();
      }
    }
  }
}

}  // namespace
