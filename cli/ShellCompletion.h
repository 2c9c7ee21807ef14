#pragma once

#include <string>

namespace chromasyn::cli {

// The completion script for `shell` ("bash", "zsh" or "fish"), made from the option table: every
// option with its help, the fixed values of those that have them (formats, page sizes, keyword
// cases), files and folders where a path is asked for. Language, theme and scheme names are
// asked of the tool itself while completing (--list-langs, --list-themes, --list-schemes, with
// the --data-dir of the command line), so that the user's own show as well. Empty for another
// shell.
std::string completionScript(const std::string& shell);

}  // namespace chromasyn::cli
