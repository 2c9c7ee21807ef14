/*
 * Starts a program in a child process on a new pseudo-terminal and plays the terminal from the
 * master side. The child ties its standard streams to the slave or to files and then becomes the
 * program. Meanwhile the parent collects the screen, answers queries found in it and watches for
 * the end or the deadline. Only after that does it inspect the slave's modes and leftover input,
 * which is why it keeps a slave descriptor of its own.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "TestSupport.h"

namespace chromasyn::test {
namespace {

// The query's terminator is left out, so either form of it, BEL or ESC backslash, is matched.
constexpr char kBackgroundQuery[] = "\x1b]11;?";
constexpr char kAttributesQuery[] = "\x1b[c";
constexpr char kAttributesReply[] = "\x1b[?62;22c";

// Occurrences of `what` in `text`.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

}  // namespace

TerminalResult runInTerminal(const std::string& program, const TerminalSession& session) {
  TerminalResult result;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  // A failure here returns the untouched result: status -1 and finished false.
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return result;
  const std::string slaveName = ::ptsname(master);
  // Held open here too, so that the terminal outlives the program and its input can be inspected.
  const int slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
  winsize size{40, 120, 0, 0};
  ::ioctl(slave, TIOCSWINSZ, &size);

  TempDir io;
  const std::string inputPath = session.input ? io.write("stdin", *session.input) : "";
  const std::string outputPath = io.file("stdout");

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    // TIOCSCTTY needs a session leader without a controlling terminal, which setsid has just made
    // of the child. From here /dev/tty means this pseudo-terminal.
    const int terminal = ::open(slaveName.c_str(), O_RDWR);
    // _exit skips the exit handlers and stream buffers copied from the parent. 126 marks a failed
    // setup, 127 a failed execve.
    if (terminal < 0 || ::ioctl(terminal, TIOCSCTTY, 0) != 0) ::_exit(126);
    const int in = session.input ? ::open(inputPath.c_str(), O_RDONLY) : terminal;
    const int out = session.outputToFile
                        ? ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                        : terminal;
    if (in < 0 || out < 0 || ::chdir(session.cwd.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(terminal, 2);
    std::vector<std::string> args = session.args;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = session.environment;
    // Added before the pointers below are taken, since growing the vector may move its strings.
    environment.push_back("TERM=xterm-256color");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::size_t backgroundAnswered = 0;
  std::size_t attributesAnswered = 0;
  int status = 0;
  bool exited = false;
  while (true) {
    pollfd ready{master, POLLIN, 0};
    // Once the program has ended, the poll no longer waits: the loop drains what is still buffered
    // and stops when nothing is ready.
    if (::poll(&ready, 1, exited ? 0 : 20) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0) {
        result.screen.append(buffer, static_cast<std::size_t>(n));
        // Answers in the order of the questions, as a terminal gives them.
        const std::size_t asked = count(result.screen, kBackgroundQuery);
        // Counting over the whole screen, not just the last buffer, finds a query split between
        // two reads, and the counter keeps it from being answered twice.
        for (; backgroundAnswered < asked; ++backgroundAnswered) {
          if (!session.backgroundReply.empty()) {
            (void)!::write(master, session.backgroundReply.data(), session.backgroundReply.size());
          }
        }
        const std::size_t attributes = count(result.screen, kAttributesQuery);
        for (; attributesAnswered < attributes; ++attributesAnswered) {
          if (session.answersAttributes) {
            (void)!::write(master, kAttributesReply, sizeof kAttributesReply - 1);
          }
        }
        continue;
      }
    }
    if (exited) break;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      result.finished = true;
    } else if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      exited = true;
    }
  }
  // A program killed at the deadline by SIGKILL, signal 9, gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

  // Whatever waits in the terminal's input now would be read by the shell, line or not.
  termios mode{};
  ::tcgetattr(slave, &mode);
  result.echoes = (mode.c_lflag & ECHO) != 0 && (mode.c_lflag & ICANON) != 0;
  // In canonical mode FIONREAD counts only finished lines, and a terminal's reply has no line
  // feed. The echo check above must come first, as it reads the ICANON flag cleared here.
  mode.c_lflag &= static_cast<tcflag_t>(~ICANON);
  ::tcsetattr(slave, TCSANOW, &mode);
  int unread = 0;
  ::ioctl(slave, FIONREAD, &unread);
  result.unread = static_cast<std::size_t>(unread);
  ::close(slave);
  ::close(master);
  if (session.outputToFile) result.output = readFile(outputPath);
  return result;
}

}  // namespace chromasyn::test
