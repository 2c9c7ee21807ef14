#include "OutputFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;

// Regression: a temporary file renamed over a device replaced the device node, and writing to
// a full device reported success.
TEST(OutputFile, DevicesAreWrittenInPlace) {
  std::string reason;
  if (geteuid() == 0) {
    // A private node of the full device first, so that a fault cannot replace the system's own.
    test::TempDir dir;
    // (Where nodes cannot be made, or not opened on a nodev mount, only the system's is tried.)
    const std::string node = dir.file("full");
    if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
      EXPECT_FALSE(writeFileAtomically(node, "document", reason));
      ASSERT_TRUE(fs::is_character_file(node)) << "the device node was replaced";
    }
  }
  if (fs::is_character_file("/dev/full")) {
    EXPECT_FALSE(writeFileAtomically("/dev/full", "document", reason));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
  EXPECT_TRUE(writeFileAtomically("/dev/null", "document", reason)) << reason;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Regression: the temporary file was renamed over the link itself, so the link became a file
// and the file it named kept its old content.
TEST(OutputFile, SymbolicLinkKeepsPointingToTheDocument) {
  test::TempDir dir;
  const std::string real = dir.write("real.html", "old");
  const std::string link = dir.file("link.html");
  fs::create_symlink(real, link);
  std::string reason;
  ASSERT_TRUE(writeFileAtomically(link, "new", reason)) << reason;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::readFile(real), "new");
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) entries += entry.exists() ? 1 : 0;
  EXPECT_EQ(entries, 2u);  // no temporary file left behind
}

}  // namespace
}  // namespace chromasyn::cli
