/*
 * Builds the user's data folder and options file from the environment through one shared rule for
 * choosing the base folder.
 */
#include "UserFolders.h"

namespace chromasyn::cli {
namespace {

// `variable` when it holds an absolute folder, else `homeRelative` below $HOME; with a trailing
// "/", or empty.
std::string baseFolder(const EnvironmentLookup& environment, const char* variable,
                       const char* homeRelative) {
  // The null test must come first; an empty value then fails because its first character is the
  // terminator.
  auto absolute = [](const char* value) { return value != nullptr && value[0] == '/'; };
  std::string base;
  if (const char* value = environment(variable); absolute(value)) {
    base = value;
  } else if (const char* home = environment("HOME"); absolute(home)) {
    base = home;
    // A home of "/" gets no second slash, giving "/.config/" in the end.
    if (base.back() != '/') base += '/';
    base += homeRelative;
  } else {
    return {};
  }
  if (base.back() != '/') base += '/';
  return base;
}

}  // namespace

std::string userDataFolder(const EnvironmentLookup& environment) {
  std::string base = baseFolder(environment, "XDG_DATA_HOME", ".local/share");
  // An empty base is passed on as it is, since appending to it would yield a relative path.
  return base.empty() ? base : base + "chromasyn/";
}

std::string userConfigFile(const EnvironmentLookup& environment) {
  std::string base = baseFolder(environment, "XDG_CONFIG_HOME", ".config");
  return base.empty() ? base : base + "chromasyn/config";
}

}  // namespace chromasyn::cli
