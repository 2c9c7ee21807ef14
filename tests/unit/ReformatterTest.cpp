#include "reformat/Reformatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

namespace chromasyn {
namespace {

#if defined(CHROMASYN_WITH_ASTYLE)

// Every line the formatter yields for `source`, each followed by LF.
std::string run(Reformatter& formatter, const std::string& source) {
  std::istringstream in(source);
  Reformatter::Session session = formatter.start(in);
  std::string out;
  while (formatter.hasMoreLines()) out += formatter.nextLine() + "\n";
  return out;
}

// `source` re-indented under a scheme file with the content `scheme`.
std::string reformat(const std::string& scheme, const std::string& source) {
  test::TempDir dir;
  IndentationScheme settings;
  EXPECT_TRUE(readIndentationScheme(dir.write("s.indent", scheme), settings));
  std::unique_ptr<Reformatter> formatter = Reformatter::create(settings);
  if (!formatter) return "(no formatter)";
  return run(*formatter, source);
}

struct Case {
  const char* scheme;
  const char* source;
  const char* expected;
};

void check(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(testing::Message()
                 << "scheme \"" << c->scheme << "\", source \"" << c->source << "\"");
    EXPECT_EQ(reformat(c->scheme, c->source), c->expected);
  }
}

const char kNested[] = "void f() {\nif (x) {\ny();\n}\n}\n";
const char kLongCall[] = "void f() {\nint x = somefunctionwithalongname(aaaa,\nbbbb);\n}\n";
const char kElse[] = "void f() {\nx();\nif (a) {\ny();\n} else {\nz();\n}\nw();\n}\n";
const char kSwitch[] = "void f() {\nswitch (a) {\ncase 1:\n{\ng();\n}\nbreak;\n}\n}\n";

// One or more rows per row of the scheme table, each showing what the setting does to the text.
TEST(Reformatter, AppliesEverySettingOfTheScheme) {
  const Case cases[] = {
      {"$brackets=attach\n", "void f()\n{\ng();\n}\n", "void f() {\n    g();\n}\n"},
      {"$brackets=break\n", kNested, "void f()\n{\n    if (x)\n    {\n        y();\n    }\n}\n"},
      {"$brackets=linux\n", "void f() {\nif (x)\n{\ny();\n}\n}\n",
       "void f()\n{\n    if (x) {\n        y();\n    }\n}\n"},
      {"$brackets=break-closing-headers\n", kElse,
       "void f() {\n    x();\n    if (a) {\n        y();\n    }\n    else {\n        z();\n    }\n"
       "    w();\n}\n"},
      {"$brackets=Break\n", kNested, "void f() {\n    if (x) {\n        y();\n    }\n}\n"},
      {"$pad=paren\n", "f(a);\n", "f ( a );\n"},
      {"$pad=paren-out\n", "f(a);\n", "f (a);\n"},
      {"$pad=paren-in\n", "f(a);\n", "f( a );\n"},
      {"$pad=oper\n", "x=a+b;\n", "x = a + b;\n"},
      {"$pad=\n", "x=f(a+b);\n", "x=f(a+b);\n"},
      {"$one-line=keep-blocks\n", "void f() {\nif (a) { g(); }\n}\n",
       "void f() {\n    if (a) { g(); }\n}\n"},
      {"$one-line=keep-statements\n", "void f() {\nx(); y();\n}\n",
       "void f() {\n    x(); y();\n}\n"},
      {"$one-line=other\n", "void f() {\nif (a) { g(); } x(); y();\n}\n",
       "void f() {\n    if (a) {\n        g();\n    }\n    x();\n    y();\n}\n"},
      {"$break-blocks=all\n", kElse,
       "void f() {\n    x();\n\n    if (a) {\n        y();\n\n    } else {\n        z();\n    }\n"
       "\n    w();\n}\n"},
      {"$indent-brackets=true\n$brackets=break\n$indent-spaces=2\n", kNested,
       "void f()\n  {\n  if (x)\n    {\n    y();\n    }\n  }\n"},
      {"$indent-blocks=true\n$brackets=break\n$indent-spaces=2\n", kNested,
       "void f()\n{\n  if (x)\n    {\n      y();\n    }\n}\n"},
      {"$indent-namespaces=true\n", "namespace n {\nint x;\n}\n", "namespace n {\n    int x;\n}\n"},
      {"$indent-classes=true\n", "class A {\npublic:\nint x;\n};\n",
       "class A {\n    public:\n        int x;\n};\n"},
      {"$indent-switches=true\n$indent-spaces=2\n", kSwitch,
       "void f() {\n  switch (a) {\n    case 1:\n    {\n      g();\n    }\n    break;\n  }\n}\n"},
      {"$indent-cases=true\n$indent-spaces=2\n", kSwitch,
       "void f() {\n  switch (a) {\n  case 1:\n    {\n      g();\n    }\n    break;\n  }\n}\n"},
      {"$indent-labels=true\n$indent-spaces=2\n", "void f() {\nif (a) {\nagain:\ng();\n}\n}\n",
       "void f() {\n  if (a) {\n  again:\n    g();\n  }\n}\n"},
      {"$indent-labels=false\n$indent-spaces=2\n", "void f() {\nif (a) {\nagain:\ng();\n}\n}\n",
       "void f() {\n  if (a) {\nagain:\n    g();\n  }\n}\n"},
      {"$indent-preprocessor=true\n$indent-spaces=2\n",
       "#define M \\\ndo { \\\na; \\\n} while (0)\n",
       "#define M \\\n  do { \\\n    a; \\\n  } while (0)\n"},
      {"$break-elseifs=true\n$indent-spaces=2\n", "void f() {\nif (a) g(); else if (b) h();\n}\n",
       "void f() {\n  if (a) g();\n  else\n    if (b) h();\n}\n"},
      {"$java-style=true\n", "class A {\npublic:\nint x;\n}\n",
       "class A {\n    public:\n    int x;\n}\n"},
      {"$java-style=yes\n", "class A {\npublic:\nint x;\n}\n",
       "class A {\npublic:\n    int x;\n}\n"},
      {"$min-conditional-indent=0\n$indent-spaces=8\n", "void f() {\nif (aaaa &&\nbbbb) {}\n}\n",
       "void f() {\n        if (aaaa &&\n            bbbb) {}\n}\n"},
  };
  check(std::begin(cases), std::end(cases));
}

// The cases where the order of application decides, and the values that only look right.
TEST(Reformatter, OrderAndExactValuesDecide) {
  const Case cases[] = {
      // Block indentation is applied after bracket indentation and turns it off again.
      {"$indent-blocks=true\n$indent-brackets=true\n$brackets=break\n$indent-spaces=2\n", kNested,
       "void f()\n{\n  if (x)\n    {\n      y();\n    }\n}\n"},
      // The indentation implies a maximum continuation indent of twice itself: the call's
      // arguments would need 34 columns, so they fall back to indentation plus two levels.
      {"$indent-spaces=4\n", kLongCall,
       "void f() {\n    int x = somefunctionwithalongname(aaaa,\n            bbbb);\n}\n"},
      // An explicit maximum wins, wherever the file puts it.
      {"$indent-spaces=4\n$max-instatement-indent=40\n", kLongCall,
       "void f() {\n    int x = somefunctionwithalongname(aaaa,\n"
       "                                      bbbb);\n}\n"},
      {"$max-instatement-indent=40\n$indent-spaces=4\n", kLongCall,
       "void f() {\n    int x = somefunctionwithalongname(aaaa,\n"
       "                                      bbbb);\n}\n"},
      // Comparisons are case-sensitive.
      {"$indent-classes=True\n", "class A {\npublic:\nint x;\n};\n",
       "class A {\npublic:\n    int x;\n};\n"},
      // Any other non-empty text breaks blocks, but not closing-header blocks.
      {"$break-blocks=yes\n", kElse,
       "void f() {\n    x();\n\n    if (a) {\n        y();\n    } else {\n        z();\n    }\n"
       "\n    w();\n}\n"},
      {"$break-blocks=\n", kElse,
       "void f() {\n    x();\n    if (a) {\n        y();\n    } else {\n        z();\n    }\n"
       "    w();\n}\n"},
  };
  check(std::begin(cases), std::end(cases));
}

// Text that is not a number reads as an indentation of 0, and the library divides by the
// indentation when a line holds a tab; the smallest indentation it survives is used instead.
TEST(Reformatter, IndentOfZeroDividedByZeroOnTabs) {
  const Case cases[] = {
      {"$indent-spaces=abc\n", "void f() {\n\tint\tx;\nif (x) {\ny();\n}\n}\n",
       "void f() {\n int\tx;\n if (x) {\n  y();\n }\n}\n"},
      {"$indent-spaces=-3\n", "void f() {\n\tint\tx;\n}\n", "void f() {\n int\tx;\n}\n"},
      // Huge indentations are capped, so that the output stays in proportion to the input.
      {"$indent-spaces=100000\n", "void f() {\nx;\n}\n", "void f() {\n                    x;\n}\n"},
  };
  check(std::begin(cases), std::end(cases));
}

// A final line end does not become an extra empty line, so re-indented text has as many lines
// as the text read without re-indentation.
TEST(Reformatter, FinalLineEndAddsNoLine) {
  const Case cases[] = {
      {"$indent-spaces=2\n", "x;\n", "x;\n"},
      {"$indent-spaces=2\n", "x;", "x;\n"},
      {"$indent-spaces=2\n", "x;\n\n", "x;\n\n"},
      {"$indent-spaces=2\n", "x;\r\n", "x;\n"},
      {"$indent-spaces=2\n", "", ""},
      {"$indent-spaces=2\n", "\n", "\n"},
  };
  check(std::begin(cases), std::end(cases));
}

// The formatter's work and output grow with the square of a line's length or of the nesting
// depth. Past the limits it is given no further input, and the rest follows unchanged.
TEST(Reformatter, PathologicalInputIsLeftAsItIs) {
  const std::string longLine = "x = f(" + std::string(2000, 'a') + ");";
  EXPECT_EQ(reformat("$brackets=break\n", longLine + "\nif (a) {\n"), longLine + "\nif (a) {\n")
      << "a long first line: the formatter gets nothing, and adds no empty line of its own";
  EXPECT_EQ(reformat("$brackets=break\n", "if (a) {\n" + longLine + "\nif (b) {\n"),
            "if (a)\n{\n" + longLine + "\nif (b) {\n");

  // Every line opens one more parenthesis: each line would be indented further than the last.
  std::string nested;
  for (int i = 0; i < 5000; ++i) nested += "f(a,\n";
  const std::string out = reformat("$indent-spaces=4\n", nested);
  EXPECT_LT(out.size(), 2 * nested.size());
  auto withoutBlanks = [](std::string text) {
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }),
        text.end());
    return text;
  };
  EXPECT_EQ(withoutBlanks(out), nested) << "only indentation changes";
}

TEST(Reformatter, EverySessionStartsAfresh) {
  IndentationScheme scheme;
  scheme.bracketMode = 2;
  std::unique_ptr<Reformatter> formatter = Reformatter::create(scheme);
  ASSERT_TRUE(formatter);
  EXPECT_FALSE(formatter->hasSource());
  EXPECT_FALSE(formatter->hasMoreLines());
  EXPECT_EQ(run(*formatter, "void f() {\nif (x) {\n"), "void f()\n{\n    if (x)\n    {\n");
  EXPECT_FALSE(formatter->hasSource()) << "the session has ended";
  EXPECT_EQ(run(*formatter, "int a;\n"), "int a;\n") << "no indentation left over";
}

// Regression (found by fuzzing, shown by the leak checker of the sanitizer build): a session
// that ended inside an unfinished "#if" left beautifiers waiting, which setting the library up
// for the next session dropped without deleting.
TEST(Reformatter, UnfinishedConditionalLeavesNothingBehind) {
  std::unique_ptr<Reformatter> formatter = Reformatter::create(IndentationScheme());
  ASSERT_TRUE(formatter);
  for (int session = 0; session < 3; ++session) {
    EXPECT_EQ(run(*formatter, "#if A\n#if B\nint a;\n"), "#if A\n#if B\nint a;\n");
  }
  EXPECT_EQ(run(*formatter, "int b;\n"), "int b;\n");
}

// Two threads re-indent at once; the library's process-wide state must not mix them up.
TEST(Reformatter, ThreadsTakeTurns) {
  IndentationScheme scheme;
  scheme.bracketMode = 2;
  std::string source;
  std::string expected;
  // The library tracks guarded extern "C" blocks, whose bodies stay unindented, in a
  // process-wide variable.
  for (int i = 0; i < 300; ++i) {
    source += "#ifdef __cplusplus\nextern \"C\" {\n#endif\nint x" + std::to_string(i) +
              ";\n#ifdef __cplusplus\n}\n#endif\n";
  }
  {
    std::unique_ptr<Reformatter> formatter = Reformatter::create(scheme);
    expected = run(*formatter, source);
  }
  std::vector<int> mismatches(4);
  std::vector<std::thread> threads;
  for (int& mismatch : mismatches) {
    threads.emplace_back([&] {
      std::unique_ptr<Reformatter> formatter = Reformatter::create(scheme);
      for (int round = 0; round < 5; ++round) mismatch += run(*formatter, source) != expected;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0)) << "runs whose output differed";
}

TEST(Reformatter, SurvivesAnyBytes) {
  IndentationScheme scheme;
  scheme.bracketMode = 3;
  scheme.indentSpaces = 1;
  scheme.padOperators = true;
  std::unique_ptr<Reformatter> formatter = Reformatter::create(scheme);
  std::string bytes;
  unsigned seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Mostly C punctuation, so that the formatter's parser gets deep into its states.
    const char alphabet[] = "{}()[];:,.<>=+-*/%&|!?~^#\"'\\\t\n\r @abcxyz019";
    bytes += (seed >> 24) % 8 == 0 ? static_cast<char>(seed >> 16)
                                   : alphabet[(seed >> 16) % (sizeof alphabet - 1)];
  }
  const std::string out = run(*formatter, bytes);
  EXPECT_FALSE(out.empty());
}

#else

TEST(Reformatter, NotBuiltIn) { EXPECT_EQ(Reformatter::create(IndentationScheme()), nullptr); }

#endif

}  // namespace
}  // namespace chromasyn
