#pragma once

#include <functional>
#include <string>

// Where the user's own data and default options live, by the XDG base-directory rules.
namespace chromasyn::cli {

// The value of an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The user's data folder, with a trailing "/": $XDG_DATA_HOME/chromasyn/, or
// $HOME/.local/share/chromasyn/ when XDG_DATA_HOME is unset, empty or relative (the rules ignore
// relative values). The empty text when neither gives an absolute folder.
std::string userDataFolder(const EnvironmentLookup& environment);

// The user's file of default options: $XDG_CONFIG_HOME/chromasyn/config, or
// $HOME/.config/chromasyn/config, by the same rules. The empty text when there is none.
std::string userConfigFile(const EnvironmentLookup& environment);

}  // namespace chromasyn::cli
