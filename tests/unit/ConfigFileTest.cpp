#include "config/ConfigFile.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace chromasyn {
namespace {

// Keys in list order with their values: "key=value|key=value".
std::string dump(const ConfigFile& file) {
  std::string out;
  for (const std::string& key : file.keys()) {
    if (!out.empty()) out += '|';
    out += key + '=' + file.value(key);
  }
  return out;
}

struct Case {
  const char* input;
  const char* expected;
};

TEST(ConfigFile, ReadsKeysAndValuesAsTheFormatDefines) {
  const Case cases[] = {
      {"$k=\n$k\n", "k="},                                    // 3 bytes is a key line, 2 is not
      {"$a=1\nab\n  x\n", "a=1   x"},                         // short continuation dropped
      {"$KeyWords(KWA)=if else\n", "keywords(kwa)=if else"},  // keys lower-cased only
      {"  $a=1\n", "a=1"},                                    // indented key line
      {"$a =1\n$ b=2\n", "a=1| b=2"},  // trailing blanks trimmed, leading kept
      {"$a\t=1\n", "a=1"},
      {"$a=1 # note\n   # note\n", "a=1 # note"},  // no comment removal in values
      {"$a=x=y\n", "a=x=y"},
      {"$a=1\n   more\n", "a=1    more"},
      {"$a=1\n$b=2\n$a=3\n$b=4\n$a=5\n", "a=1|b=2|a#00001=3|b#00002=4|a#00003=5"},
      {"stray line\n$a=1\n", "a=1"},  // continuation before any key goes to the unlisted empty key
      {"no dollar = here\n$novalue\n$a=1", "a=1"},  // last line needs no line end
      {"\n\n \t \n$a=\xe4\xff\n", "a=\xe4\xff"},    // bytes kept as they are
      {"$A=ÄB\n", "a=ÄB"},
      {"$a=true \n", "a=true "},  // values are never trimmed
      {"$e=$x=1\n", "e=$x=1"},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ConfigFile file(dir.write("f.conf", c.input));
    EXPECT_TRUE(file.fileFound());
    EXPECT_EQ(dump(file), c.expected);
  }
}

// Lines count every line of the file, skipped ones and continuations too, so that a message
// can point at the key line.
TEST(ConfigFile, KeysKnowTheLineTheyStartOn) {
  test::TempDir dir;
  ConfigFile file(dir.write("f.conf", "# c\n\n$a=1\n  more\n$b=2\r\n$a=3\nab\n$c=4"));
  EXPECT_EQ(file.path(), dir.file("f.conf"));
  EXPECT_EQ(file.lineOf("a"), 3);
  EXPECT_EQ(file.lineOf("b"), 5);
  EXPECT_EQ(file.lineOf("a#00001"), 6);
  EXPECT_EQ(file.lineOf("c"), 8);
  EXPECT_EQ(file.lineOf("d"), 0);
}

TEST(ConfigFile, CrLfFileReadsExactlyLikeLfFile) {
  const char* lf = "$a=1\n  more\n$b= x \n# c\n$a=2\nab\n$c=3";
  std::string crlf;
  for (const char* p = lf; *p; ++p) {
    if (*p == '\n') crlf += '\r';
    crlf += *p;
  }
  test::TempDir dir;
  ConfigFile unix(dir.write("lf.conf", lf));
  ConfigFile windows(dir.write("crlf.conf", crlf + "\r"));
  EXPECT_EQ(dump(windows), dump(unix));
  EXPECT_EQ(dump(unix), "a=1   more|b= x |a#00001=2|c=3");
}

TEST(ConfigFile, CrInsideALineIsKept) {
  test::TempDir dir;
  ConfigFile file(dir.write("f.conf", "$a=x\ry\r\n"));
  EXPECT_EQ(file.value("a"), "x\ry");
}

TEST(ConfigFile, MissingFileHasNoKeysAndEmptyValues) {
  ConfigFile file("/nonexistent/chromasyn/none.conf");
  EXPECT_FALSE(file.fileFound());
  EXPECT_TRUE(file.keys().empty());
  EXPECT_EQ(file.value("a"), "");
  EXPECT_TRUE(file.keys().empty());
}

TEST(ConfigFile, AbsentKeyIsEmptyAndNotListed) {
  test::TempDir dir;
  ConfigFile file(dir.write("f.conf", "$a=1\n"));
  EXPECT_EQ(file.value("b"), "");
  EXPECT_EQ(file.value("A"), "");  // callers pass keys in lower case
  ASSERT_EQ(file.keys().size(), 1u);
}

TEST(ConfigFile, VeryLongLineIsReadWhole) {
  test::TempDir dir;
  std::string value(100000, 'v');
  ConfigFile file(dir.write("f.conf", "$a=" + value + "\n"));
  EXPECT_EQ(file.value("a"), value);
}

// Regression: a data file without end (a theme, a definition or an include that is /dev/zero)
// grew memory until the machine gave out. Beyond the limit a file is not read at all.
TEST(ConfigFile, DataFilesBeyondTheLimitAreRefusedWhole) {
  test::TempDir dir;
  const std::string atLimit = "$a=1" + std::string(kMaxDataFileSize - 4, '\n');
  const ConfigFile full(dir.write("full.conf", atLimit));
  EXPECT_TRUE(full.fileFound());
  EXPECT_EQ(full.value("a"), "1");
  for (const std::string& path :
       {dir.write("over.conf", atLimit + "\n"), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const ConfigFile over(path);
    EXPECT_FALSE(over.fileFound());
    EXPECT_TRUE(over.tooLarge());
    EXPECT_TRUE(over.keys().empty());
  }
  EXPECT_FALSE(ConfigFile(dir.file("missing.conf")).tooLarge());
}

}  // namespace
}  // namespace chromasyn
