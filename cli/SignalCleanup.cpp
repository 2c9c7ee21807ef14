#include "SignalCleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "engine/OutputFile.h"

namespace chromasyn::cli {
namespace {

// The handler only tells a thread of the tool which signal came, through a pipe (write() is one of
// the few calls a handler may make); that thread removes the files and ends the process.
int signalPipe[2] = {-1, -1};

extern "C" void onSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
  errno = saved;
}

void cleanUpAndEnd() {
  unsigned char number = 0;
  while (::read(signalPipe[0], &number, 1) < 0 && errno == EINTR) {
  }
  OutputFile::removeTemporaryFiles();
  // The signal again, now with its default action, which ends the process as it would have.
  std::signal(number, SIG_DFL);
  ::kill(::getpid(), number);
}

}  // namespace

void removeTemporaryFilesOnSignals() {
  if (::pipe(signalPipe) != 0) return;
  for (int fd : signalPipe) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  std::thread(cleanUpAndEnd).detach();
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace chromasyn::cli
