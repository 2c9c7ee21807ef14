/*
 * Checks how the user's data folder and configuration file follow from three environment
 * variables. The lookup is passed in as a function, so the process's real environment plays no
 * part.
 */
#include "UserFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace chromasyn::cli {
namespace {

TEST(UserFolders, FollowTheBaseDirectoryRules) {
  // An empty or relative XDG value counts as unset and falls back to HOME, and a relative HOME
  // gives an empty result. Data and configuration are decided separately: the last row has a data
  // folder but no configuration file.
  const struct {
    const char* xdgData;    // null: unset
    const char* xdgConfig;  // null: unset
    const char* home;       // null: unset
    const char* dataFolder;
    const char* configFile;
  } cases[] = {
      {"/x/data", "/x/conf/", "/home/u", "/x/data/chromasyn/", "/x/conf/chromasyn/config"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/chromasyn/",
       "/home/u/.config/chromasyn/config"},
      {"", "", "/home/u/", "/home/u/.local/share/chromasyn/", "/home/u/.config/chromasyn/config"},
      // Relative values are ignored, as the rules ask.
      {"data", "conf", "/home/u", "/home/u/.local/share/chromasyn/",
       "/home/u/.config/chromasyn/config"},
      {nullptr, nullptr, "/", "/.local/share/chromasyn/", "/.config/chromasyn/config"},
      {nullptr, nullptr, nullptr, "", ""},
      {nullptr, nullptr, "home", "", ""},
      {"/x/data", nullptr, nullptr, "/x/data/chromasyn/", ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    const std::map<std::string, const char*> variables = {
        {"XDG_DATA_HOME", c.xdgData}, {"XDG_CONFIG_HOME", c.xdgConfig}, {"HOME", c.home}};
    // A variable stored as null and a name missing from the map look the same to the caller: both
    // give null, meaning unset.
    const EnvironmentLookup environment = [&](const char* name) -> const char* {
      auto it = variables.find(name);
      return it == variables.end() ? nullptr : it->second;
    };
    EXPECT_EQ(userDataFolder(environment), c.dataFolder);
    EXPECT_EQ(userConfigFile(environment), c.configFile);
  }
}

}  // namespace
}  // namespace chromasyn::cli
