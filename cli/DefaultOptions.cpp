/*
 * Turns a file of default options into command-line arguments. Each line is trimmed, split into
 * option and value, and parsed by itself; the parsed options are dropped and only the words are
 * kept. The first bad line ends the reading, with the words of earlier lines still in args, so
 * ok() must be checked first.
 */
#include "DefaultOptions.h"

#include <sys/stat.h>

#include <cerrno>
#include <sstream>

#include "CommandLine.h"
#include "OutputFile.h"
#include "config/ConfigFile.h"

namespace chromasyn::cli {
namespace {

// The "\r" is here because getline leaves it on lines that end in CRLF.
constexpr const char* kBlanks = " \t\r";

std::string trimmed(const std::string& text) {
  std::string::size_type first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The arguments of one line: the option, and its value when the line has one.
std::vector<std::string> lineArguments(const std::string& line) {
  std::string::size_type blank = line.find_first_of(kBlanks);
  if (blank == std::string::npos) return {line};
  std::string value = trimmed(line.substr(blank));
  // A lone quote is both front and back; the size test keeps it as the value.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return {line.substr(0, blank), value};
}

}  // namespace

DefaultOptions readDefaultOptions(const std::string& path) {
  DefaultOptions result;
  struct stat info {};
  // Only a missing file counts as no options; other stat failures go on to the read.
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return result;
  std::string bytes;
  std::string reason;
  if (!readWholeFile(path, bytes, reason, kMaxDataFileSize)) {
    result.error = "cannot read " + path + ": " + reason;
    return result;
  }
  std::istringstream in(bytes);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    const std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& message) {
      result.error = path + ":" + std::to_string(number) + ": " + message;
      return result;
    };
    // A "--" let through would end the options for the command line's arguments that follow.
    if (line[0] != '-' || line == "-" || line == "--") {
      return fail("'" + line + "' is not an option (one option per line, as on the command line)");
    }
    std::vector<std::string> args = lineArguments(line);
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.ok()) return fail(parsed.error);
    // A value that the option does not take is left over as an input, as "yes" is in "-l yes".
    if (!parsed.options.inputs.empty()) return fail("option '" + args[0] + "' takes no value");
    result.args.insert(result.args.end(), args.begin(), args.end());
  }
  return result;
}

}  // namespace chromasyn::cli
