#pragma once

#include <string>
#include <vector>

namespace chromasyn::cli {

// The options of a file of default options, as arguments that go in front of the command line's,
// so that the command line overrides them.
struct DefaultOptions {
  std::vector<std::string> args;
  std::string error;  // "PATH:LINE: what is wrong", without "chromasyn: "; empty when all is well
  bool ok() const { return error.empty(); }
};

// Reads the file at `path`: one option per line as on the command line ("--style midnight",
// "--style=midnight", "-l"), the value running to the end of the line (one pair of quotes around
// it is dropped), blank lines and lines starting with "#" ignored. Every line is checked on its
// own, so that an error names its line; a line that is not an option, or gives a value to an
// option that takes none, is an error. A file that does not exist gives no options and no error.
DefaultOptions readDefaultOptions(const std::string& path);

}  // namespace chromasyn::cli
