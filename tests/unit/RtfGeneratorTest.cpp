/*
 * Runs RTF generators on short inputs and checks the documents they return. One test compares a
 * whole document exactly, which pins the header, the colour table and the markup of runs and
 * lines. Most others search a document for one distinctive piece, so they fail only when that
 * piece changes. Each generator gets its settings before generateString is called, and a new one
 * is made for each table row so that no setting carries over.
 */
#include "generators/RtfGenerator.h"

#include <gtest/gtest.h>

#include <string>

#include "FormatText.h"
#include "TestSupport.h"

namespace chromasyn {
namespace {

using test::fixtureGenerator;

// Mixes a directive, strings, an escape sequence, a number, both comment forms and words from two
// keyword classes, so many colours appear in one document. The final newline matters: it yields an
// empty last line in the expected output.
const char kSample[] = "#include \"x.h\"\nint a = 1; // one\n/* two */ printf(\"t\\n\");\n";

// The lone semicolon after \colortbl is an empty entry 0, so \cfN picks the Nth colour after it:
// \cf2 is black and \cf12 is the dark blue of "int". White, entry 1, is the line background set by
// \cbpat1.
const char kColourTable[] =
    "{\\colortbl;\\red255\\green255\\blue255;\\red00\\green00\\blue00;\\red255\\green00\\blue00;"
    "\\red00\\green00\\blue255;\\red128\\green128\\blue128;\\red128\\green128\\blue128;"
    "\\red255\\green00\\blue255;\\red00\\green128\\blue00;\\red00\\green255\\blue00;"
    "\\red85\\green85\\blue85;\\red255\\green128\\blue00;\\red00\\green00\\blue128;"
    "\\red128\\green00\\blue128;}\n";

TEST(RtfGenerator, WholeDocument) {
  auto generator = fixtureGenerator(Rtf);
  // The empty {\cf2{}} runs between tokens belong to the exact output, so a generator that dropped
  // them would fail here even though the text would look the same.
  const std::string expected =
      std::string(
          "{\\rtf1\\ansi\\uc0 \\deff1{\\fonttbl{\\f1\\fmodern\\fprq1\\fcharset0 Courier New;}}") +
      kColourTable +
      "\\paperw11905\\paperh16837\\margl1134\\margr1134\\margt1134\\margb1134\\sectd\\plain\\f1\\fs"
      "20\n"
      "\\pard \\cbpat1{{\\cf2{}}{\\cf8{#include}} {\\cf9{\"x.h\"}}{\\cf8{}}}\\par\\pard\n"
      "\\cbpat1{{\\cf2{}}{\\cf12{\\b int\\b0 }} {\\cf2{a}} {\\cf11{=}} {\\cf2{}}{\\cf4{\\b {1}\\b0 "
      "}}"
      "{\\cf2{}}{\\cf11{;}} {\\cf2{}}{\\cf5{\\i // one\\i0 }}}\\par\\pard\n"
      "\\cbpat1{{\\cf2{}}{\\cf6{\\i /* two */\\i0 }}{\\cf2{}} {\\cf13{\\i \\ul printf\\i0 \\ul0 }}"
      "{\\cf2{}}{\\cf11{(}}{\\cf2{}}{\\cf3{\"t}}{\\cf7{\\b \\\\n\\b0 }}{\\cf3{\"}}{\\cf2{}}"
      "{\\cf11{);}}{\\cf2{}}}\\par\\pard\n"
      "\\cbpat1{}}\n";
  EXPECT_EQ(generator->generateString(kSample), expected);
}

TEST(RtfGenerator, LineNumbersAreDigitGroupsInTheirOwnColour) {
  auto generator = fixtureGenerator(Rtf);
  generator->setPrintLineNumbers(true, 9);
  const std::string document = generator->generateString("x\ny\n");
  EXPECT_NE(document.find("{\\cf10{    {9} }}"), std::string::npos) << document;
  EXPECT_NE(document.find("{\\cf10{   {1}{0} }}"), std::string::npos) << document;
}

TEST(RtfGenerator, FragmentIsStillTheWholeDocument) {
  // Two generators with equal input, so the fragment setting is the only difference that could
  // show.
  auto whole = fixtureGenerator(Rtf);
  auto fragment = fixtureGenerator(Rtf);
  fragment->setFragment(true);
  EXPECT_EQ(fragment->generateString(kSample), whole->generateString(kSample));
}

TEST(RtfGenerator, WithoutKeywordClassesTheColourTableHasElevenEntries) {
  auto generator = fixtureGenerator(Rtf, "plain.lang");
  const std::string document = generator->generateString("x");
  const size_t start = document.find("{\\colortbl;");
  // If the table is missing, start is npos and this search also gives npos; the assertion below
  // then stops the test before substr could throw.
  const size_t end = document.find('}', start);
  ASSERT_NE(start, std::string::npos);
  const std::string table = document.substr(start, end - start);
  size_t entries = 0;
  for (char c : table) entries += c == ';';
  EXPECT_EQ(entries, 1u + 11u) << table;  // the leading empty entry, then eleven colours
}

TEST(RtfGenerator, PageSizes) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // RTF measures paper in twips, 1440 to the inch: letter, 8.5 by 11 inches, gives 12240 by 15840.
  const Case cases[] = {
      {nullptr, "\\paperw11905\\paperh16837"},  // no call: a4
      {"letter", "\\paperw12240\\paperh15840"}, {"legal", "\\paperw12240\\paperh20163"},
      {"a3", "\\paperw16837\\paperh23811"},     {"b6", "\\paperw7086\\paperh9977"},
      {"A3", "\\paperw11905\\paperh16837"},  // names are case-sensitive: a4 stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(none)");
    auto generator = fixtureGenerator(Rtf);
    // The unchecked downcast is valid because the generator was created for Rtf. A null name skips
    // the call, which leaves the default size to be tested.
    if (c.name) static_cast<RtfGenerator&>(*generator).setPageSize(c.name);
    EXPECT_NE(generator->generateString("x").find(c.expected), std::string::npos);
  }
  // Through the format options, after a valid size an unknown one keeps it.
  auto generator = fixtureGenerator(Rtf);
  // Using b5 first tells keeping the size from resetting it: a reset to the default would give
  // width 11905, not 9977.
  generator->setFormatOptions(false, false, false, false, false, false, "b5", "", "");
  generator->setFormatOptions(false, false, false, false, false, false, "A4", "", "");
  EXPECT_NE(generator->generateString("x").find("\\paperw9977\\paperh14173"), std::string::npos);
}

TEST(RtfGenerator, FontSizeInHalfPoints) {
  struct Case {
    const char* fontSize;
    const char* expected;
  };
  // Sizes double, so " 9pt" gives 18: the leading blank and the unit are ignored. Zero and text
  // without a number give the same 20 as the default. The newline in each expected text keeps
  // \fs20 from matching a longer number such as \fs200.
  const Case cases[] = {{"10", "\\fs20\n"}, {"12", "\\fs24\n"},   {"0", "\\fs20\n"},
                        {"", "\\fs20\n"},   {" 9pt", "\\fs18\n"}, {"large", "\\fs20\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fontSize);
    auto generator = fixtureGenerator(Rtf);
    generator->setFontSize(c.fontSize);  // empty: the theme's "10"
    EXPECT_NE(generator->generateString("x").find(c.expected), std::string::npos);
  }
}

TEST(RtfGenerator, FontFaceSetting) {
  auto generator = fixtureGenerator(Rtf);
  generator->setFontFace("DejaVu Sans Mono");
  EXPECT_NE(generator->generateString("x").find("\\fcharset0 DejaVu Sans Mono;}}"),
            std::string::npos);
}

TEST(RtfGenerator, TokenTextIsEscapedInsideItsRun) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // The expected pieces include the run's own braces and style switches, which must stay unescaped
  // while the token's braces and backslash gain a backslash. In the last row \xe4 has a table
  // escape and \xe7 passes through unchanged.
  const Case cases[] = {
      {"// {a\\b}", "{\\cf5{\\i // \\{a\\\\b\\}\\i0 }}"},
      {"x = 10;", "{\\cf4{\\b {1}{0}\\b0 }}"},
      {"// \xe4\xe7", "{\\cf5{\\i // \\'e4\xe7\\i0 }}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    auto generator = fixtureGenerator(Rtf);
    const std::string document = generator->generateString(c.input);
    EXPECT_NE(document.find(c.expected), std::string::npos) << document;
  }
}

// UTF-8 text would otherwise be read in the reader's ANSI code page, and the Latin-1 escapes
// would even split its sequences.
TEST(RtfGenerator, Utf8EncodingWritesUnicodeEscapes) {
  struct Case {
    const char* encoding;
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"utf-8", "// \xc3\xa4\xf0\x9f\x98\x80", "// \\u228 \\u-10179 \\u-8704 \\i0 }}"},
      {"UTF-8", "// \xc3\xa4", "// \\u228 \\i0 }}"},
      // Not UTF-8: the byte table. Regression, the byte, held as a possible lead to the end of
      // its run, was written after the run's closing braces.
      {"utf-8", "// \xe4", "// \\'e4\\i0 }}"},
      {"utf-8", "x\xc3\"s\"", "{\\cf2{x\xc3}}{\\cf3{\"s\"}}"},
      {"iso-8859-1", "// \xc3\xa4\xe4", "// \xc3\xa4\\'e4\\i0 }}"},
      // A sequence cut short by the line end stays on its line.
      {"utf-8", "\xc3\nb", "\xc3}\\par\\pard\n\\cbpat1{"},
      // A blank after a lead byte: the byte keeps its place before the blank.
      {"utf-8", "\xc3 b", "{\\cf2{\xc3 b}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + " " + c.input);
    auto generator = fixtureGenerator(Rtf);
    generator->setEncoding(c.encoding);
    const std::string document = generator->generateString(c.input);
    EXPECT_NE(document.find(c.expected), std::string::npos) << document;
  }
}

TEST(RtfGenerator, KeywordClassWithoutThemeStyleTakesTheStandardStyle) {
  test::TempDir dir;
  // Two classes put zzz behind kwa: keyword colours follow the eleven fixed ones, so kwa is 12 and
  // zzz is 13.
  const std::string language = dir.write("k.lang", "$keywords(kwa)=int\n$keywords(zzz)=long\n");
  auto generator = createGenerator(Rtf);
  generator->loadTheme(test::generatorFixture("mini.style"));
  generator->loadLanguage(language);
  const std::string document = generator->generateString("long");
  // Colour 13 is class zzz: black, as Standard, and its markup has no attributes.
  EXPECT_NE(document.find("\\red00\\green00\\blue128;\\red00\\green00\\blue00;}"),
            std::string::npos);
  EXPECT_NE(document.find("{\\cf13{long}}"), std::string::npos) << document;
}

}  // namespace
}  // namespace chromasyn
