#include "OutputFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/OutputFile.h"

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

// The temporary files beside `target`.
std::vector<fs::path> temporariesOf(const std::string& target) {
  std::vector<fs::path> found;
  const fs::path path(target);
  for (const auto& entry : fs::directory_iterator(path.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name != path.filename() && name.rfind(path.filename().string() + ".~", 0) == 0) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Regression: rewriting a 0600 document went through a 0644 temporary file, readable by everyone
// while it existed, and root rewriting a user's document left it owned by root. The temporary
// file has the target's mode and owner before any content; a new document gets what creating it
// directly would give.
TEST(OutputFile, TemporaryFileTakesTheTargetsModeAndOwnerBeforeAnyContent) {
  test::TempDir dir;
  struct Case {
    mode_t mode;
    uid_t owner;  // changed to when root; the test's own user otherwise
  };
  const bool root = geteuid() == 0;
  const Case cases[] = {{0600, root ? 65534 : geteuid()}, {0640, geteuid()}, {0664, geteuid()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string target = dir.write("doc.html", "old");
    ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
    if (root) {
      ASSERT_EQ(chown(target.c_str(), c.owner, c.owner), 0);
    }
    chromasyn::OutputFile file;
    ASSERT_TRUE(file.open(target));
    const std::vector<fs::path> temporaries = temporariesOf(target);
    ASSERT_EQ(temporaries.size(), 1u);
    struct stat info {};
    ASSERT_EQ(stat(temporaries[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(info.st_uid, c.owner);
    file.stream() << "new";
    ASSERT_TRUE(file.commit());
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(test::readFile(target), "new");
  }
  const mode_t mask = umask(022);
  chromasyn::OutputFile file;
  const std::string fresh = dir.file("fresh.html");
  ASSERT_TRUE(file.open(fresh));
  ASSERT_TRUE(file.commit());
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(fresh.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// What a program ending on a signal asks for: every temporary file gone, and none made or
// renamed after. Process-wide, so in a process of its own.
TEST(OutputFileDeathTest, RemovingTemporaryFilesLeavesNoneAndStopsNewOnes) {
  test::TempDir dir;
  const std::string kept = dir.write("kept.html", "old");
  EXPECT_EXIT(
      {
        chromasyn::OutputFile first;
        chromasyn::OutputFile second;
        bool ok = first.open(kept) && second.open(dir.file("new.html"));
        first.stream() << "partial";
        chromasyn::OutputFile::removeTemporaryFiles();
        ok = ok && temporariesOf(kept).empty() && temporariesOf(dir.file("new.html")).empty();
        ok = ok && !first.commit() && !chromasyn::OutputFile().open(dir.file("later.html"));
        std::exit(ok && test::readFile(kept) == "old" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_FALSE(fs::exists(dir.file("new.html")));
  EXPECT_FALSE(fs::exists(dir.file("later.html")));
}

}  // namespace
}  // namespace chromasyn::cli
