#include "LanguageChooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DataFolder.h"
#include "FileNameMap.h"
#include "TestSupport.h"

namespace chromasyn::cli {
namespace {

using chromasyn::test::TempDir;

// A data folder with a few (empty) definitions; only their existence matters here.
class LanguageChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir.file("langDefs"));
    for (const char* name : {"cpp", "make", "python", "lua", "cmake", "txt"}) {
      dir.write(std::string("langDefs/") + name + ".lang", "$description=" + std::string(name));
    }
    dir.write("filetypes.conf",
              "$ext(cpp)=cpp h\n$ext(python)=py\n$ext(txt)=txt\n"
              "$ext(missing)=xyz\n");
    dir.write("filenames.conf",
              "$name(make)=Makefile GNUmakefile\n$name(cmake)=CMakeLists.txt\n"
              "$interpreter(python)=python python3\n$interpreter(make)=python\n");
  }

  LanguageChooser chooser() {
    ExtensionMap extensions;
    readExtensionMap(dir.file("filetypes.conf"), &extensions);
    FileNameMap names;
    EXPECT_TRUE(names.read(dir.file("filenames.conf")));
    return LanguageChooser(DataFolders({data()}), extensions, names);
  }

  std::string data() const { return dir.path() + "/"; }

  TempDir dir;
};

TEST_F(LanguageChooserTest, ChoosesByNameSuffixAndHead) {
  struct Case {
    const char* input;
    const char* head;
    const char* language;  // stem of the chosen .lang, or "" with the notice below
    const char* notice;
  };
  const Case cases[] = {
      {"main.cpp", "", "cpp", ""},
      {"src/dir.d/x.h", "", "cpp", ""},
      {"x.lua", "", "lua", ""},             // unmapped suffix as language name
      {"a/Makefile", "", "make", ""},       // whole file name
      {"CMakeLists.txt", "", "cmake", ""},  // the name beats the suffix
      {"tool", "#!/usr/bin/env python3.11\nimport os\n", "python", ""},  // version digits dropped
      {"run.cgi", "#!/usr/bin/python3", "python", ""},                   // suffix gives nothing
      {"x.CPP", "", "",
       "no language definition for 'CPP' (suffix of x.CPP); writing it "
       "uncoloured"},  // no case folding, as in the plug-in
      {"a.xyz", "", "",
       "no language definition for 'missing' (suffix of a.xyz); writing it "
       "uncoloured"},
      {"go", "#!/usr/bin/env gorun", "",
       "no language definition for 'gorun' (the #! program of "
       "go); writing it uncoloured"},
      {"README", "Read me", "",
       "no language known for README (no suffix, file name or #! "
       "line); writing it uncoloured"},
  };
  LanguageChooser c = chooser();
  for (const Case& row : cases) {
    SCOPED_TRACE(row.input);
    LanguageChoice choice = c.choose({row.input, row.head, true});
    std::string expected = *row.language ? data() + "langDefs/" + row.language + ".lang" : "";
    EXPECT_EQ(choice.path, expected);
    EXPECT_EQ(choice.notice, row.notice);
  }
}

TEST_F(LanguageChooserTest, SyntaxOptionTakesNamePathOrSuffix) {
  LanguageChooser c = chooser();
  EXPECT_EQ(c.pathForSyntax("lua"), data() + "langDefs/lua.lang");
  EXPECT_EQ(c.pathForSyntax("py"), data() + "langDefs/python.lang");
  EXPECT_EQ(c.pathForSyntax(dir.file("langDefs/make.lang")), dir.file("langDefs/make.lang"));
  EXPECT_EQ(c.pathForSyntax("nope"), "");
  EXPECT_EQ(c.pathForSyntax("../x"), "");
  EXPECT_EQ(c.pathForSyntax("gone.lang"), "");
}

TEST(DataFolder, ExplicitThenInstalledThenSource) {
  TempDir root;
  std::filesystem::create_directories(root.file("prefix/bin"));
  std::filesystem::create_directories(root.file("prefix/share/chromasyn"));
  std::filesystem::create_directories(root.file("src/data"));
  root.write("src/data/filetypes.conf", "");
  const std::string installed = root.file("prefix/bin/../share/chromasyn");
  const std::string source = root.file("src/data");

  EXPECT_EQ(findDataFolder("mine", installed, source), "mine/");
  EXPECT_EQ(findDataFolder("", installed, source), source + "/");  // installed one lacks the map
  root.write("prefix/share/chromasyn/filetypes.conf", "");
  EXPECT_EQ(findDataFolder("", installed, source), installed + "/");
  EXPECT_EQ(findDataFolder("", root.file("elsewhere"), root.file("nothing")), "");
}

}  // namespace
}  // namespace chromasyn::cli
