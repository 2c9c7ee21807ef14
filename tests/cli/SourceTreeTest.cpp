/*
 * Builds a small folder tree in a temporary folder and checks which paths SourceTree lists, in
 * which order, and which problems it reports. The fixture lays out hidden names, two ignore files,
 * a FIFO and symbolic links before each of its tests. Its walk() expects no problems and joins the
 * paths one per line, so that a test compares contents and order as one string.
 */
#include "SourceTree.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& name : names) all += name + "\n";
  return all;
}

class SourceTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file :
         {"a.c", "z.c", ".hidden.c", ".git/config", "build/gen.c", "docs/b.c", "docs/x.gen.c",
          "docs/keep.gen.c", "docs/deep/y.gen.c", "out/a.c.html", "B.c"}) {
      fs::create_directories(fs::path(dir.file(file)).parent_path());
      dir.write(file, "x\n");
    }
    dir.write(".gitignore", "build/\n*.tmp\n");
    // keep.gen.c matches the first pattern and is taken back by the second; deep/y.gen.c shows
    // that the pattern reaches folders below docs.
    dir.write("docs/.gitignore", "*.gen.c\n!keep.gen.c\n");
    dir.write("scratch.tmp", "x\n");
    ASSERT_EQ(::mkfifo(dir.file("pipe.c").c_str(), 0600), 0);
    // The link leads back to the root, so following it would list the same files again under
    // loop/.
    fs::create_directory_symlink(dir.path(), dir.file("loop"));
    fs::create_symlink(dir.file("a.c"), dir.file("link.c"));
  }

  std::string walk(SourceTree::Settings settings) {
    SourceTree tree(dir.path(), settings);
    EXPECT_TRUE(tree.problems().empty()) << joined(tree.problems());
    return joined(tree.files());
  }

  test::TempDir dir;
};

TEST_F(SourceTreeTest, LeavesOutHiddenIgnoredSpecialAndLinkedFolders) {
  EXPECT_EQ(walk({}),
            "B.c\n"
            "a.c\n"
            "docs/b.c\n"
            "docs/keep.gen.c\n"
            "link.c\n"
            "out/a.c.html\n"
            "z.c\n");
}

TEST_F(SourceTreeTest, HiddenAndIgnoredOnRequest) {
  SourceTree::Settings all;
  all.hidden = true;
  all.ignoreFiles = false;
  EXPECT_EQ(walk(all),
            ".git/config\n.gitignore\n.hidden.c\n"
            "B.c\na.c\nbuild/gen.c\n"
            "docs/.gitignore\ndocs/b.c\ndocs/deep/y.gen.c\ndocs/keep.gen.c\ndocs/x.gen.c\n"
            "link.c\nout/a.c.html\nscratch.tmp\nz.c\n");
}

TEST_F(SourceTreeTest, NeverEntersTheSkippedFolderHoweverItIsSpelt) {
  SourceTree::Settings settings;
  settings.skipFolder = dir.path() + "/docs/../out/";
  EXPECT_EQ(walk(settings), "B.c\na.c\ndocs/b.c\ndocs/keep.gen.c\nlink.c\nz.c\n");
}

TEST(SourceTree, AMissingFolderIsAProblem) {
  test::TempDir dir;
  SourceTree tree(dir.file("gone"), {});
  EXPECT_TRUE(tree.files().empty());
  ASSERT_EQ(tree.problems().size(), 1u);
  // Searching backwards from position 0 can match only there, so this tests a prefix and leaves
  // the system's reason open.
  EXPECT_EQ(tree.problems()[0].rfind("cannot read folder " + dir.file("gone") + "/: ", 0), 0u)
      << tree.problems()[0];
}

}  // namespace
}  // namespace chromasyn::cli
