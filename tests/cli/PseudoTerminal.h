#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The built tool run on a pseudo-terminal that plays a terminal emulator: it shows what the tool
// writes and answers the questions a terminal answers.
namespace chromasyn::test {

struct TerminalSession {
  std::vector<std::string> args;         // after the program name
  std::string cwd;                       // working folder
  std::vector<std::string> environment;  // NAME=value: the whole environment besides TERM
  std::optional<std::string> input;      // standard input from these bytes, not the terminal
  bool outputToFile = false;             // standard output into a file, not the terminal
  // The answer to a background-colour query (OSC 11), such as
  // "\x1b]11;rgb:ffff/ffff/ffff\x1b\\"; empty for a terminal that does not know the query.
  std::string backgroundReply;
  bool answersAttributes = true;  // answers a device-attributes request, as terminals do
};

struct TerminalResult {
  int status = -1;     // exit status, or 128 + the signal
  std::string screen;  // every byte the program wrote to the terminal
  std::string output;  // standard output, when it went into a file
  // Bytes the terminal sent that nobody read: they would reach the shell once the program ends.
  std::size_t unread = 0;
  bool echoes = false;    // the terminal echoes and edits lines again once the program ended
  bool finished = false;  // the program ended within the time given; else it was killed
};

// Runs `program` (a path) as `session` says and waits for it, at most 30 seconds.
TerminalResult runInTerminal(const std::string& program, const TerminalSession& session);

}  // namespace chromasyn::test
