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
    for (const char* name : {"cpp", "c", "make", "python", "lua", "cmake", "xml", "html", "php",
                             "diff", "json", "sh", "Mixed"}) {
      dir.write(std::string("langDefs/") + name + ".lang", "$description=" + std::string(name));
    }
    dir.write("filetypes.conf",
              "$ext(cpp)=cpp C\n$ext(c)=c h\n$ext(python)=py\n$ext(missing)=xyz\n");
    dir.write("filenames.conf",
              "$name(make)=Makefile GNUmakefile Makefile.in\n$name(cmake)=CMakeLists.txt\n"
              "$interpreter(python)=python python3\n$interpreter(make)=python\n");
    dir.write("aliases.conf",
              "$alias(cpp)=c++ cxx\n$alias(sh)=shell bash Shell-Script\n$alias(text)=txt none\n"
              "$alias(gone)=vanished\n");
  }

  LanguageChooser chooser() {
    ExtensionMap extensions;
    readExtensionMap(dir.file("filetypes.conf"), &extensions);
    FileNameMap names;
    EXPECT_TRUE(names.read(dir.file("filenames.conf")));
    EXPECT_TRUE(names.read(dir.file("aliases.conf")));
    return LanguageChooser(DataFolders({data()}), extensions, names);
  }

  std::string data() const { return dir.path() + "/"; }

  TempDir dir;
};

// The order of the rules: a row names the rule that decides it.
TEST_F(LanguageChooserTest, ChoosesByNameSuffixModelineInterpreterAndContent) {
  struct Case {
    const char* input;
    const char* head;
    const char* language;  // stem of the chosen .lang, "" with the notice below
    const char* notice;    // "" for none
  };
  const char* hint = "; writing it uncoloured (choose one with -S LANG)";
  const Case cases[] = {
      {"main.cpp", "", "cpp", ""},
      {"src/dir.d/x.h", "", "c", ""},
      {"x.lua", "", "lua", ""},             // unmapped suffix as language name
      {"x.bash", "", "sh", ""},             // ... or alias
      {"a/Makefile", "", "make", ""},       // whole file name
      {"CMakeLists.txt", "", "cmake", ""},  // the name beats the suffix
      {"x.C", "", "cpp", ""},               // the exact suffix first
      {"UPPER.PY", "", "python", ""},       // then in lower case
      {"x.LUA", "", "lua", ""},
      {"x.mixed", "", "Mixed", ""},    // a definition's name in any case
      {"f.py.bak", "", "python", ""},  // backup and template endings
      {"x.c.orig", "", "c", ""},
      {"config.h.in", "", "c", ""},
      {"Makefile.in", "", "make", ""},    // listed as a whole name
      {"Makefile.orig", "", "make", ""},  // a whole name behind an ending
      {"f.py~", "", "python", ""},
      {"f.py.~12~", "", "python", ""},
      {"x.cpp.dist.sample", "", "cpp", ""},
      {"notes.txt", "", "", ""},              // plain text by its name: no notice
      {"x.py", "#!/bin/sh\n", "python", ""},  // the suffix beats the content
      {"script", "# -*- mode: c++ -*-\n", "cpp", ""},
      {"script", "#!/bin/sh\n# vim: set ft=python:\n", "python", ""},    // modeline beats #!
      {"tool", "#!/usr/bin/env python3.11\nimport os\n", "python", ""},  // version digits dropped
      {"run.cgi", "#!/usr/bin/python3", "python", ""},                   // suffix gives nothing
      {"bom", "\xEF\xBB\xBF#!/usr/bin/env python3\n", "python", ""},
      {"script", "#!/usr/bin/env -i bash -e\n", "sh", ""},  // an interpreter as an alias
      {"x.bak", "#!/usr/bin/lua\n", "lua", ""},
      {"page", "<?xml version=\"1.0\"?>\n<a/>", "xml", ""},
      {"page", "<!DOCTYPE html>\n", "html", ""},
      {"page", "<?php\n", "php", ""},
      {"change", "diff --git a/x b/x\n", "diff", ""},
      {"data", "{\"a\": 1}", "json", ""},
      {"-", "--- a/x\n+++ b/x\n", "diff", ""},  // standard input alike
      {"-", "#!/usr/bin/env python3\n", "python", ""},
      {"x.CPP.txt", "", "", ""},
      {"a.xyz", "", "", "no language definition for 'missing' (suffix of a.xyz)"},
      {"a.xyz.bak", "", "", "no language definition for 'missing' (suffix of a.xyz.bak)"},
      {"go", "#!/usr/bin/env gorun", "",
       "no language definition for 'gorun' (the #! program of go)"},
      {"f", "# vim: ft=cobol\n", "", "no language definition for 'cobol' (the modeline of f)"},
      {"README", "Read me", "",
       "no language recognised for README (by its name, a modeline, its #! line or its content)"},
      {"-", "plain", "",
       "no language recognised for standard input (by a modeline, its #! line or its content)"},
  };
  LanguageChooser c = chooser();
  for (const Case& row : cases) {
    SCOPED_TRACE(row.input);
    LanguageChoice choice = c.choose({row.input, row.head, true});
    std::string expected = *row.language ? data() + "langDefs/" + row.language + ".lang" : "";
    EXPECT_EQ(choice.path, expected);
    EXPECT_EQ(choice.notice, *row.notice ? row.notice + std::string(hint) : "");
  }
}

TEST_F(LanguageChooserTest, SyntaxOptionTakesNameAliasPathOrSuffix) {
  struct Case {
    const char* syntax;
    const char* language;  // stem; "" for text, "-" for no language
  };
  const Case cases[] =
      {
          {"lua", "lua"},    {"LUA", "lua"},     {"py", "python"},   {"PY", "python"},
          {"c++", "cpp"},    {"CXX", "cpp"},     {"mixed", "Mixed"}, {"shell-script", "sh"},
          {"text", ""},      {"TXT", ""},        {"none", ""},       {"nope", "-"},
          {"vanished", "-"},  // an alias of a language without a definition
          {"../x", "-"},     {"gone.lang", "-"},
      };
  LanguageChooser c = chooser();
  for (const Case& row : cases) {
    SCOPED_TRACE(row.syntax);
    std::optional<LanguageChoice> choice = c.forSyntax(row.syntax);
    if (std::string(row.language) == "-") {
      EXPECT_FALSE(choice);
      continue;
    }
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->path, *row.language ? data() + "langDefs/" + row.language + ".lang" : "");
    EXPECT_EQ(choice->notice, "");
  }
  EXPECT_EQ(c.forSyntax(dir.file("langDefs/make.lang"))->path, dir.file("langDefs/make.lang"));
  EXPECT_EQ(c.namesNear("pyhton"), std::vector<std::string>{"python"});
  EXPECT_EQ(c.namesNear("shel"), std::vector<std::string>{"shell"});
  EXPECT_EQ(c.namesNear("tetx"), std::vector<std::string>{"text"});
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
