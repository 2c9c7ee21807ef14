#include "TerminalFacts.h"

#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <string>

namespace chromasyn::cli {
namespace {

// How long the terminal may take to answer: a terminal on the same machine answers within a
// millisecond or two, one across a slow connection may not; the wait is what every run on such a
// terminal pays.
constexpr int kQueryTimeoutMs = 100;

// Replies longer than this are no answer to our two questions.
constexpr std::size_t kLongestReplies = 1024;

// One channel of an X11 colour specification, 1 to 4 hexadecimal digits, as a fraction of its
// largest value; negative when `digits` is none.
double channel(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return -1;
  unsigned value = 0;
  for (char c : digits) {
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (!std::isxdigit(lower)) return -1;
    value = value * 16 + static_cast<unsigned>(lower <= '9' ? lower - '0' : lower - 'a' + 10);
  }
  return value / (std::pow(16.0, static_cast<double>(digits.size())) - 1);
}

// WCAG's relative luminance of an sRGB colour given as fractions.
double luminance(double red, double green, double blue) {
  const auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// Whether `replies` holds the end of a device-attributes reply (ESC "[?" ... "c").
bool hasAttributesReply(const std::string& replies) {
  const std::size_t start = replies.find("\x1b[?");
  return start != std::string::npos && replies.find('c', start) != std::string::npos;
}

}  // namespace

Background backgroundFromColorFgBg(std::string_view value) {
  const std::size_t semicolon = value.rfind(';');
  if (semicolon == std::string_view::npos) return Background::Unknown;
  const std::string_view last = value.substr(semicolon + 1);
  if (last.empty() || last.size() > 2) return Background::Unknown;
  int colour = 0;
  for (char c : last) {
    if (c < '0' || c > '9') return Background::Unknown;
    colour = colour * 10 + (c - '0');
  }
  if (colour > 15) return Background::Unknown;
  return colour == 7 || colour >= 9 ? Background::Light : Background::Dark;
}

Background backgroundFromColourReply(std::string_view replies) {
  const std::size_t start = replies.find("\x1b]11;");
  if (start == std::string_view::npos) return Background::Unknown;
  std::string_view body = replies.substr(start + 5);
  const std::size_t end = body.find_first_of("\x07\x1b");
  if (end == std::string_view::npos) return Background::Unknown;
  body = body.substr(0, end);
  if (body.substr(0, 5) == "rgba:") {
    body.remove_prefix(5);
  } else if (body.substr(0, 4) == "rgb:") {
    body.remove_prefix(4);
  } else {
    return Background::Unknown;
  }
  double rgb[3];
  for (double& value : rgb) {
    const std::size_t slash = body.find('/');
    value = channel(body.substr(0, slash));
    if (value < 0) return Background::Unknown;
    body = slash == std::string_view::npos ? std::string_view() : body.substr(slash + 1);
  }
  const double l = luminance(rgb[0], rgb[1], rgb[2]);
  // Contrast of black text, (l + 0.05) / 0.05, against that of white text, 1.05 / (l + 0.05).
  return (l + 0.05) * (l + 0.05) > 1.05 * 0.05 ? Background::Light : Background::Dark;
}

Background queryBackground(int in, int out, int timeoutMs) {
  struct stat inStat {};
  struct stat outStat {};
  if (::isatty(in) != 1 || ::isatty(out) != 1 || ::fstat(in, &inStat) != 0 ||
      ::fstat(out, &outStat) != 0 || inStat.st_rdev != outStat.st_rdev ||
      ::tcgetpgrp(in) != ::getpgrp()) {
    return Background::Unknown;
  }
  termios saved{};
  if (::tcgetattr(in, &saved) != 0) return Background::Unknown;
  termios quiet = saved;
  quiet.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
  quiet.c_cc[VMIN] = 0;
  quiet.c_cc[VTIME] = 0;
  if (::tcsetattr(in, TCSANOW, &quiet) != 0) return Background::Unknown;

  static const char kQuery[] = "\x1b]11;?\x1b\\\x1b[c";
  std::string replies;
  if (::write(out, kQuery, sizeof kQuery - 1) == static_cast<ssize_t>(sizeof kQuery - 1)) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!hasAttributesReply(replies) && replies.size() < kLongestReplies) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd ready{in, POLLIN, 0};
      const int polled = ::poll(&ready, 1, static_cast<int>(left));
      if (polled < 0 && errno == EINTR) continue;
      if (polled <= 0) break;
      char buffer[256];
      const ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      replies.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::tcsetattr(in, TCSANOW, &saved);
  if (replies.find('\x03') != std::string::npos) std::raise(SIGINT);
  return backgroundFromColourReply(replies);
}

TerminalFacts terminalFacts(const EnvironmentLookup& environment) {
  const auto value = [&environment](const char* name) {
    const char* text = environment(name);
    return text == nullptr ? std::string() : std::string(text);
  };
  TerminalFacts facts;
  facts.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  facts.colorTerm = value("COLORTERM");
  facts.noColor = !value("NO_COLOR").empty();
  facts.colorFgBg = value("COLORFGBG");
  const std::string term = value("TERM");
  if (facts.outputIsTerminal && ::isatty(STDIN_FILENO) == 1 && !term.empty() && term != "dumb") {
    facts.askBackground = [] {
      return queryBackground(STDIN_FILENO, STDOUT_FILENO, kQueryTimeoutMs);
    };
  }
  return facts;
}

}  // namespace chromasyn::cli
