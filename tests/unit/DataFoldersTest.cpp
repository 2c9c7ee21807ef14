/*
 * Checks how names of themes, languages and indent schemes become file paths when several data
 * folders are searched in order. The fixture builds a fresh directory tree before each test, and
 * folders() makes the lookup object over it. The tests then compare the returned paths and name
 * lists with that tree, an empty string meaning that nothing was found.
 */
#include "config/DataFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace chromasyn {
namespace {

namespace fs = std::filesystem;

// Two data folders: the user's own in front of the installed one.
class DataFoldersTest : public ::testing::Test {
 protected:
  // The files are empty because only their paths and names matter here. The odd entries are bait:
  // a bare ".style", a directory with a theme's suffix, and a theme outside both data folders.
  void SetUp() override {
    for (const char* folder : {"user/themes", "installed/themes", "installed/langDefs"}) {
      fs::create_directories(dir.file(folder));
    }
    dir.write("user/themes/dark.style", "");
    dir.write("installed/themes/dark.style", "");
    dir.write("installed/themes/light.style", "");
    dir.write("installed/themes/.style", "");
    dir.write("installed/themes/notes.txt", "");
    fs::create_directories(dir.file("installed/themes/folder.style"));
    dir.write("installed/langDefs/cpp.lang", "");
    dir.write("secret.style", "");
  }

  // The empty entry must be dropped and "user" must gain a trailing slash, so three inputs give
  // two folders.
  DataFolders folders() const {
    return DataFolders({dir.file("user"), "", dir.file("installed/")});
  }

  test::TempDir dir;
};

TEST_F(DataFoldersTest, EarlierFolderHidesTheSameNameInLaterOnes) {
  const DataFolders data = folders();
  EXPECT_EQ(data.folders(), (std::vector<std::string>{dir.file("user/"), dir.file("installed/")}));
  EXPECT_EQ(data.theme("dark"), dir.file("user/themes/dark.style"));
  EXPECT_EQ(data.theme("light"), dir.file("installed/themes/light.style"));
  EXPECT_EQ(data.language("cpp"), dir.file("installed/langDefs/cpp.lang"));
  // Each kind has its own subfolder and suffix, so a theme's name finds no language.
  EXPECT_EQ(data.find(DataKind::Language, "dark"), "");
  EXPECT_EQ(data.indentScheme("allman"), "");
  EXPECT_EQ(DataFolders().theme("dark"), "");
}

TEST_F(DataFoldersTest, NamesThatCouldLeaveTheFolderOrAreNoFileAreNotFound) {
  const DataFolders data = folders();
  // From user/themes, "../../secret" plus the suffix would reach the existing secret.style, so
  // simply joining the parts would find it.
  for (const char* name : {"", ".", "..", "../../secret", "..\\..\\secret", "folder", "notes"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(data.theme(name), "");
  }
}

TEST_F(DataFoldersTest, NamesOfAllFoldersSortedOnce) {
  const DataFolders data = folders();
  EXPECT_EQ(data.names(DataKind::Theme), (std::vector<std::string>{"dark", "light"}));
  EXPECT_EQ(data.names(DataKind::Language), std::vector<std::string>{"cpp"});
  EXPECT_EQ(data.names(DataKind::IndentScheme), std::vector<std::string>{});
}

TEST_F(DataFoldersTest, ValuesArePathsOrNames) {
  struct Case {
    DataKind kind;
    const char* value;
    bool isPath;
  };
  // A separator or the kind's own suffix makes a value a path; "cpp.style" stays a name for a
  // language, whose suffix is ".lang".
  const Case cases[] = {
      {DataKind::Theme, "dark", false},           {DataKind::Theme, "dark.style", true},
      {DataKind::Theme, "./dark", true},          {DataKind::Language, "cpp.style", false},
      {DataKind::Language, "x/cpp", true},        {DataKind::Language, "cpp.lang", true},
      {DataKind::IndentScheme, "a.indent", true}, {DataKind::IndentScheme, "a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DataFolders::isPath(c.kind, c.value), c.isPath);
  }

  const DataFolders data = folders();
  EXPECT_EQ(data.resolve(DataKind::Theme, "light"), dir.file("installed/themes/light.style"));
  // An explicit path may point outside the data folders, but it must still be an existing regular
  // file.
  EXPECT_EQ(data.resolve(DataKind::Theme, dir.file("secret.style")), dir.file("secret.style"));
  EXPECT_EQ(data.resolve(DataKind::Theme, dir.file("gone.style")), "");
  EXPECT_EQ(data.resolve(DataKind::Theme, dir.file("installed/themes/folder.style")), "");
}

}  // namespace
}  // namespace chromasyn
