/*
 * Checks how suffix lists in a config file become a suffix-to-language map, and how a file name
 * leads to a language. The reading tests write small files into a temporary folder and pass them
 * to readExtensionMap, which adds to the map it is given; suffixOf and languageForSuffix are
 * checked on plain values.
 */
#include "config/ExtensionMap.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace chromasyn {
namespace {

TEST(ExtensionMap, FirstListingOfASuffixWins) {
  test::TempDir dir;
  const std::string path = dir.write("filetypes.conf",
                                     "# suffixes\n"
                                     "$ext(cpp)=c cc cpp h hpp\n"
                                     "$ext(c)=c h\n"
                                     "$ext(python)=py\n"
                                     "  pyw\n"
                                     "$EXT(Perl)=pl\n"
                                     "$other(x)=zz\n");
  ExtensionMap map;
  ASSERT_TRUE(readExtensionMap(path, &map));
  // c and h stand under both cpp and c and stay with cpp, the earlier line. The indented pyw line
  // continues the python list, $EXT(Perl) is read in lower case, and $other adds nothing.
  const ExtensionMap expected = {{"c", "cpp"},      {"cc", "cpp"},  {"cpp", "cpp"},
                                 {"h", "cpp"},      {"hpp", "cpp"}, {"py", "python"},
                                 {"pyw", "python"}, {"pl", "perl"}};
  EXPECT_EQ(map, expected);
}

TEST(ExtensionMap, KnownSuffixIsNeverReplacedByALaterRead) {
  test::TempDir dir;
  ExtensionMap map;
  ASSERT_TRUE(readExtensionMap(dir.write("a.conf", "$ext(cpp)=h\n"), &map));
  // The clash on h skips that suffix alone; c is new to the map and is still added.
  ASSERT_TRUE(readExtensionMap(dir.write("b.conf", "$ext(c)=h c\n"), &map));
  EXPECT_EQ(map.at("h"), "cpp");
  EXPECT_EQ(map.at("c"), "c");
}

TEST(ExtensionMap, MissingFileOrMapFails) {
  test::TempDir dir;
  ExtensionMap map{{"x", "y"}};
  EXPECT_FALSE(readExtensionMap(dir.file("none.conf"), &map));
  // The failed read leaves the existing entry in place.
  EXPECT_EQ(map.size(), 1u);
  EXPECT_FALSE(readExtensionMap(dir.write("f.conf", "$ext(c)=c\n"), nullptr));
}

TEST(ExtensionMap, SuffixOf) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // The suffix is what follows the last dot, even a leading one.
  const Case cases[] = {
      {"main.cpp", "cpp"}, {"Makefile", ""},      {"archive.tar.gz", "gz"},
      {"trailing.", ""},   {".bashrc", "bashrc"}, {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(suffixOf(c.input), c.expected);
  }
}

TEST(ExtensionMap, UnknownSuffixIsItsOwnLanguageAndCaseMatters) {
  const ExtensionMap map{{"cpp", "cpp"}, {"h", "cpp"}};
  EXPECT_EQ(languageForSuffix(map, "h"), "cpp");
  EXPECT_EQ(languageForSuffix(map, "lua"), "lua");
  EXPECT_EQ(languageForSuffix(map, "H"), "H");
  EXPECT_EQ(languageForSuffix(map, ""), "");
}

}  // namespace
}  // namespace chromasyn
