#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "UserFolders.h"

// What the tool knows of the terminal its documents may go to, gathered once by main() and handed
// to runTool, so that the choices made from it can be tested without a terminal.
namespace chromasyn::cli {

enum class Background { Unknown, Dark, Light };

// The themes made for a terminal's background, used when no theme is given.
inline constexpr char kDarkTerminalTheme[] = "terminal_dark";
inline constexpr char kLightTerminalTheme[] = "terminal_light";

struct TerminalFacts {
  bool outputIsTerminal = false;  // standard output is a terminal
  std::string colorTerm;          // $COLORTERM: "truecolor" or "24bit" for 24-bit colour
  bool noColor = false;           // $NO_COLOR is set and not empty
  std::string colorFgBg;          // $COLORFGBG
  // Asks the terminal for its background (queryBackground); null when it cannot be asked.
  std::function<Background()> askBackground;
};

// The facts of this process: its environment and its standard streams. The terminal is asked only
// when standard input and output are the same terminal, and only when askBackground is called.
TerminalFacts terminalFacts(const EnvironmentLookup& environment);

// The background that a COLORFGBG value ("15;0", or "0;default;15") gives by its last field, a
// colour number of the 16 basic ones: 0 to 6 and 8 are dark, 7 and 9 to 15 light. Unknown for
// anything else ("default", a number above 15).
Background backgroundFromColorFgBg(std::string_view value);

// The background that the first reply to an OSC 11 query in `replies`
// (ESC "]11;rgb:RRRR/GGGG/BBBB" ended by BEL or ESC "\", 1 to 4 hexadecimal digits a channel)
// describes: light when black text on it has more contrast than white text. Unknown when
// `replies` holds no such reply.
Background backgroundFromColourReply(std::string_view replies);

// Asks the terminal of `in` and `out` for its background colour: an OSC 11 query followed by a
// request for the device attributes, which every terminal answers, so that a terminal that does
// not know OSC 11 ends the wait at once. Waits at most `timeoutMs` milliseconds. While it waits,
// the terminal neither echoes nor edits lines, and every byte of the answers is read, so that none
// reaches the screen or the shell; an interrupt typed meanwhile is raised once the terminal is
// restored. Unknown when `in` is no terminal, not the terminal of `out`, or not in the foreground
// (reading would stop the process), and when the terminal does not answer in time.
Background queryBackground(int in, int out, int timeoutMs);

}  // namespace chromasyn::cli
