/*
 * Checks the reading of indentation scheme files, the lookup of schemes by name or path, and the
 * layout each shipped scheme gives to one small class. The tests compare a scheme through
 * describe(), which writes out what differs from the defaults, so a setting changed by mistake
 * shows up as well. Reading and lookup work in temporary folders, while the shipped schemes come
 * from the source tree's data folder and are run through the Reformatter only when
 * CHROMASYN_WITH_ASTYLE is defined.
 */
#include "reformat/IndentationScheme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "reformat/Reformatter.h"

namespace chromasyn {
namespace {

// The settings that differ from the defaults, e.g. "bracketMode=2 indentSpaces=0".
std::string describe(const IndentationScheme& s) {
  std::ostringstream out;
  auto flag = [&out](const char* name, bool on) {
    if (on) out << name << ' ';
  };
  // A number is printed whenever it holds a value, so a stored 0 shows as "indentSpaces=0" and
  // stays distinct from a setting that was not given.
  auto number = [&out](const char* name, const std::optional<int>& value) {
    if (value) out << name << '=' << *value << ' ';
  };
  // Expected strings must follow the order of these calls, not that of the lines in the file:
  // $indent-blocks before $indent-brackets still gives "indentBrackets indentBlocks".
  if (s.bracketMode != 0) out << "bracketMode=" << s.bracketMode << ' ';
  flag("breakClosingHeaderBrackets", s.breakClosingHeaderBrackets);
  flag("padParensOutside", s.padParensOutside);
  flag("padParensInside", s.padParensInside);
  flag("padOperators", s.padOperators);
  flag("keepOneLineBlocks", s.keepOneLineBlocks);
  flag("keepOneLineStatements", s.keepOneLineStatements);
  flag("breakBlocks", s.breakBlocks);
  flag("breakClosingHeaderBlocks", s.breakClosingHeaderBlocks);
  flag("indentBrackets", s.indentBrackets);
  flag("indentBlocks", s.indentBlocks);
  flag("indentNamespaces", s.indentNamespaces);
  flag("indentClasses", s.indentClasses);
  flag("indentSwitches", s.indentSwitches);
  flag("indentCases", s.indentCases);
  flag("indentLabels", s.indentLabels);
  flag("indentPreprocessor", s.indentPreprocessor);
  flag("breakElseIfs", s.breakElseIfs);
  flag("javaStyle", s.javaStyle);
  number("indentSpaces", s.indentSpaces);
  number("minConditionalIndent", s.minConditionalIndent);
  number("maxInStatementIndent", s.maxInStatementIndent);
  std::string text = out.str();
  // Each part ends in a blank, so the last one is dropped; pop_back on an empty string would be
  // undefined.
  if (!text.empty()) text.pop_back();
  return text;
}

// Input is a file's content in the reading test and a scheme name or path in the others; expected
// is a describe() text, a path or formatted source.
struct Case {
  const char* input;
  const char* expected;
};

TEST(IndentationScheme, ReadsTheFileExactlyAsWritten) {
  // A flag such as $indent-classes needs exactly "true", so "True" and "1" leave it off. Numbers
  // skip leading blanks and stop at the first other character: " 6x" gives 6 and "abc" gives 0,
  // while an empty value leaves the setting unset.
  const Case cases[] = {
      {"", ""},
      {"$brackets=attach\n", "bracketMode=1"},
      {"$BRACKETS=linux\n", "bracketMode=3"},  // keys are read in lower case
      {"$brackets=break-closing-headers\n", "breakClosingHeaderBrackets"},
      {"$brackets=break \n", ""},                                // values are not trimmed
      {"$brackets=break\n$brackets=attach\n", "bracketMode=2"},  // the first line of a key counts
      {"$pad=paren\n", "padParensOutside padParensInside"},
      {"$pad=oper\n", "padOperators"},
      {"$one-line=keep-statements\n", "keepOneLineStatements"},
      {"$break-blocks=all\n", "breakBlocks breakClosingHeaderBlocks"},
      {"$break-blocks=yes\n", "breakBlocks"},
      {"$break-blocks=\n", ""},
      {"$indent-blocks=true\n$indent-brackets=true\n", "indentBrackets indentBlocks"},
      {"$indent-classes=True\n$indent-cases=true\n", "indentCases"},
      {"$java-style=true\n$break-elseifs=1\n", "javaStyle"},
      {"$indent-spaces=4\n", "indentSpaces=4"},
      {"$indent-spaces=abc\n", "indentSpaces=0"},
      {"$indent-spaces= 6x\n$max-instatement-indent=40\n",
       "indentSpaces=6 maxInStatementIndent=40"},
      {"$indent-spaces=\n$min-conditional-indent=1\n", "minConditionalIndent=1"},
      {"$indent-spaces=99999999999\n", "indentSpaces=0"},  // too big to be a number
      {"$tabs=8\n# $indent-spaces=3\n", ""},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "file \"" << c.input << "\"");
    // A new scheme per case keeps the settings of one file out of the next comparison.
    IndentationScheme scheme;
    ASSERT_TRUE(readIndentationScheme(dir.write("s.indent", c.input), scheme));
    EXPECT_EQ(describe(scheme), c.expected);
  }
}

TEST(IndentationScheme, MissingFileReadsNothing) {
  test::TempDir dir;
  IndentationScheme scheme;
  // A value set beforehand shows that a failed read leaves the scheme as it was and does not put
  // the defaults back.
  scheme.indentSpaces = 3;
  EXPECT_FALSE(readIndentationScheme(dir.file("absent.indent"), scheme));
  EXPECT_EQ(describe(scheme), "indentSpaces=3");
}

TEST(IndentationScheme, FindsSchemesByNameOrPath) {
  test::TempDir data;
  // This file lies beside the indentSchemes folder, so "../mine" would reach it if the name were
  // simply joined to that folder.
  const std::string own = data.write("mine.indent", "$brackets=break\n");
  std::filesystem::create_directories(data.file("indentSchemes"));
  const std::string allman = data.write("indentSchemes/allman.indent", "$brackets=break\n");
  // Has another ending than .indent, so the list of names must leave it out.
  data.write("indentSchemes/notes.txt", "");

  // The table holds pointers into own and allman, so both strings must stay alive and unchanged
  // until the loop ends.
  const Case cases[] = {
      {"allman", allman.c_str()},
      {"allman.indent", allman.c_str()},
      {own.c_str(), own.c_str()},
      {"gnu", ""},
      {"", ""},
      {"../mine", ""},  // a name never reaches outside the scheme folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(indentationSchemePath(c.input, data.path()), c.expected);
  }
  // Names are listed without their .indent ending, and a folder that does not exist gives an empty
  // list.
  EXPECT_EQ(indentationSchemeNames(data.path()), std::vector<std::string>{"allman"});
  EXPECT_TRUE(indentationSchemeNames(data.file("nowhere")).empty());
}

// The schemes that ship with the data folder, each over the same small class.
TEST(IndentationScheme, ShippedSchemesFormatTheirStyle) {
  const std::string data = test::sourceDir() + "/data";
  // The vectors are compared in order, so a scheme added to the data folder needs its name here at
  // its alphabetical place.
  EXPECT_EQ(indentationSchemeNames(data),
            (std::vector<std::string>{"allman", "banner", "gnu", "horstmann", "java", "kr", "linux",
                                      "otbs", "stroustrup", "whitesmith"}));
#if defined(CHROMASYN_WITH_ASTYLE)
  // The source has no indentation and mixes attached braces with one-line blocks, so each scheme
  // has to place the braces, the else and the public label itself.
  const char source[] =
      "class A {\npublic:\nint f(int x) {\nif (x) { return 1; } else {\nreturn 2; }\n}\n};\n";
  // Shared by kr, otbs and stroustrup, which lay out this source alike: class and function braces
  // on their own lines, the if brace attached.
  const char kr[] =
      "class A\n{\npublic:\n    int f(int x)\n    {\n        if (x) {\n            return 1;\n"
      "        } else {\n            return 2;\n        }\n    }\n};\n";
  const Case cases[] = {
      {"allman",
       "class A\n{\npublic:\n    int f(int x)\n    {\n        if (x)\n        {\n"
       "            return 1;\n        }\n        else\n        {\n            return 2;\n"
       "        }\n    }\n};\n"},
      {"banner",
       "class A {\npublic:\n    int f(int x) {\n        if (x) {\n            return 1;\n"
       "            }\n        else {\n            return 2;\n            }\n        }\n    };\n"},
      {"gnu",
       "class A\n{\npublic:\n  int f(int x)\n  {\n    if (x)\n      {\n        return 1;\n"
       "      }\n    else\n      {\n        return 2;\n      }\n  }\n};\n"},
      {"horstmann",
       "class A\n{\npublic:\n   int f(int x)\n   {\n      if (x)\n      {\n         return 1;\n"
       "      }\n      else\n      {\n         return 2;\n      }\n   }\n};\n"},
      {"java",
       "class A {\n    public:\n    int f(int x) {\n        if (x) {\n            return 1;\n"
       "        } else {\n            return 2;\n        }\n    }\n};\n"},
      {"kr", kr},
      {"linux",
       "class A\n{\npublic:\n        int f(int x)\n        {\n                if (x) {\n"
       "                        return 1;\n                } else {\n"
       "                        return 2;\n                }\n        }\n};\n"},
      {"otbs", kr},
      {"stroustrup", kr},
      {"whitesmith",
       "class A\n    {\npublic:\n    int f(int x)\n        {\n        if (x)\n            {\n"
       "            return 1;\n            }\n        else\n            {\n            return 2;\n"
       "            }\n        }\n    };\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    IndentationScheme scheme;
    ASSERT_TRUE(readIndentationScheme(indentationSchemePath(c.input, data), scheme));
    std::unique_ptr<Reformatter> formatter = Reformatter::create(scheme);
    std::istringstream in(source);
    // Declared after formatter and in, so it is destroyed before both and stays alive while the
    // lines are pulled.
    Reformatter::Session session = formatter->start(in);
    // The lines come without their line feed; the loop adds one to each, the last included.
    std::string out;
    while (formatter->hasMoreLines()) out += formatter->nextLine() + "\n";
    EXPECT_EQ(out, c.expected);
  }
#endif
}

}  // namespace
}  // namespace chromasyn
