#include "config/ProjectInfo.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProjectInfo, VersionsAreTheReleasedOnes) {
  EXPECT_EQ(std::string(chromasyn::kCoreVersion), "2.6.10");
  EXPECT_EQ(std::string(chromasyn::kPluginVersion), "0.6");
}
