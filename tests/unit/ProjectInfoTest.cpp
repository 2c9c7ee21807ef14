#include "config/ProjectInfo.h"

#include <gtest/gtest.h>

#include <string>

// The constants are written by configure_file from the versions the project declares.
TEST(ProjectInfo, VersionsAreTheProjectsOwn) {
  EXPECT_EQ(std::string(chromasyn::kCoreVersion), CHROMASYN_PROJECT_VERSION);
  EXPECT_EQ(std::string(chromasyn::kPluginVersion), CHROMASYN_PLUGIN_VERSION);
}
