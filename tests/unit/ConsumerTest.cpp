// Documents checked by the programs their readers open them with. Each test is skipped when its
// program is not installed (Debian: opensp, libxml2-utils and w3c-sgml-lib; texlive-latex-base,
// texlive-latex-extra and texlive-base; libreoffice-writer-nogui).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "FormatText.h"
#include "TestSupport.h"
#include "engine/CodeGenerator.h"

namespace chromasyn {
namespace {

// Every character that some format escapes, strings and comments over line ends, a form feed
// and an escape character, UTF-8 letters, and line numbers up to two digits.
const char kSource[] =
    "#include <stdio.h> /* a & b */\n"
    "\n"
    "int main(void) { // R&D <x> 100%\n"
    "    printf(\"%d \\\"q\\\" ~^_|{}[]$#@\\\\\\n\", 42);\f\n"
    "    char *s = \"multi\n"
    "line\"; /* block\n"
    "   comment */ \xc3\xa4 \xc3\x9f \xe2\x82\xac \x1b[1m `'-+=*\n"
    "}\n"
    "\n\n\n\n";

bool haveProgram(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs `command` in `dir`; its output goes to log.txt there. True on exit status 0.
bool runIn(const test::TempDir& dir, const std::string& command) {
  return std::system(("cd '" + dir.path() + "' && " + command + " >log.txt 2>&1").c_str()) == 0;
}

std::unique_ptr<CodeGenerator> consumerGenerator(OutputFormat format) {
  auto generator = test::fixtureGenerator(format);
  generator->setIncludeStyle(true);
  generator->setTitle("R&D <x> my_file 100%.c");
  generator->setPrintLineNumbers(true, 1);
  generator->setPreformatting(None, 80, 4);
  return generator;
}

// Regression: raw control bytes (the form feed and escape character of the source) made the
// document invalid ("non SGML character number 12").
TEST(Consumer, HtmlIsValidHtml40) {
  if (!haveProgram("onsgmls")) GTEST_SKIP() << "onsgmls not installed";
  test::TempDir dir;
  auto generator = consumerGenerator(Html);
  generator->setEncoding("utf-8");
  dir.write("doc.html", generator->generateString(kSource));
  EXPECT_TRUE(runIn(dir,
                    "SP_CHARSET_FIXED=1 SP_ENCODING=utf-8 onsgmls -s -c "
                    "/usr/share/xml/w3c-sgml-lib/schema/dtd/sgml.soc doc.html"))
      << test::readFile(dir.file("log.txt"));
}

TEST(Consumer, XhtmlIsValidXhtml11) {
  if (!haveProgram("xmllint")) GTEST_SKIP() << "xmllint not installed";
  test::TempDir dir;
  auto generator = consumerGenerator(XHtml);
  generator->setEncoding("utf-8");
  dir.write("doc.xhtml", generator->generateString(kSource));
  EXPECT_TRUE(runIn(dir, "xmllint --valid --nonet --noout doc.xhtml"))
      << test::readFile(dir.file("log.txt"));
}

TEST(Consumer, XmlIsWellFormed) {
  if (!haveProgram("xmllint")) GTEST_SKIP() << "xmllint not installed";
  test::TempDir dir;
  auto generator = consumerGenerator(Xml);
  dir.write("doc.xml", generator->generateString(kSource));
  EXPECT_TRUE(runIn(dir, "xmllint --noout doc.xml")) << test::readFile(dir.file("log.txt"));
  generator->setFragment(true);
  dir.write("fragment.xml", generator->generateString(kSource));
  EXPECT_TRUE(runIn(dir, "xmllint --noout fragment.xml")) << test::readFile(dir.file("log.txt"));
}

TEST(Consumer, LatexCompilesWithPdflatex) {
  if (!haveProgram("pdflatex")) GTEST_SKIP() << "pdflatex not installed";
  for (const char* encoding : {"utf-8", "none"}) {
    SCOPED_TRACE(encoding);
    test::TempDir dir;
    auto generator = consumerGenerator(Latex);
    generator->setEncoding(encoding);
    // Without an input encoding, pdflatex reads UTF-8 by default anyway.
    dir.write("doc.tex", generator->generateString(kSource));
    EXPECT_TRUE(runIn(dir, "pdflatex -halt-on-error -interaction=nonstopmode doc.tex"))
        << test::readFile(dir.file("log.txt"));
  }
  // Without colouring there are no definitions, and nothing may refer to them.
  for (bool lineNumbers : {false, true}) {
    SCOPED_TRACE(lineNumbers ? "uncoloured, numbered" : "uncoloured");
    test::TempDir dir;
    auto generator = test::fixtureGenerator(Latex, "plain.lang");
    generator->setIncludeStyle(true);
    generator->setPrintLineNumbers(lineNumbers, 1);
    dir.write("plain.tex", generator->generateString(kSource));
    EXPECT_TRUE(runIn(dir, "pdflatex -halt-on-error -interaction=nonstopmode plain.tex"))
        << test::readFile(dir.file("log.txt"));
  }
}

// Every character compiles, in UTF-8 and in every code page. Regressions: pdflatex stopped at
// letters that only the T1 fonts have ("Command \dh unavailable in encoding OT1"), at characters
// that ucs does not know ("Unknown Unicode character 10003 = U+2713"), and at the Latin-1
// characters that latin1.def sets in math only ("Missing $ inserted").
TEST(Consumer, LatexCompilesEveryCharacter) {
  if (!haveProgram("pdflatex")) GTEST_SKIP() << "pdflatex not installed";
  struct Case {
    const char* encoding;
    const char* source;
  };
  const Case cases[] = {
      {"utf-8", "// \xc3\xb0 \xc3\xbe \xc3\x90 \xc3\x9e \xc5\x82 ''\n"},
      {"iso-8859-1", "// \xf0 \xfe \xd0 \xde ''\n"},
      // A check mark, CJK, a corner bracket, a C1 control, a Latin-1 byte that is no UTF-8.
      {"utf-8",
       "s = \"\xe2\x9c\x93 \xe6\x9d\x8e \xe3\x80\x8c \xc2\x9b \xe4 \xe2\x82\xac\"; // "
       "\xe2\x9c\x93\n"},
      {"iso-8859-1", "x = 1; // \xac \xb1 \xb2 \xb3 \xb5 \xb9 \xd7 \xf7 \x9b \xb0\n"},
      {"windows-1252", "x = 1; // \xac \xb1 \xb2 \xb3 \xb5 \xb9 \xd7 \xf7 \x81 \x80\n"},
      {"windows-1250", "x = 1; // \xac \xb1 \xb2 \xb3 \xb5 \xb9 \xd7 \xf7 \x83 \x9a\n"},
      {"windows-1257", "x = 1; // \xac \xb1 \xb2 \xb3 \xb5 \xb9 \xd7 \xf7 \xa1 \xe0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    test::TempDir dir;
    auto generator = consumerGenerator(Latex);
    generator->setEncoding(c.encoding);
    dir.write("doc.tex", generator->generateString(c.source));
    EXPECT_TRUE(runIn(dir, "pdflatex -halt-on-error -interaction=nonstopmode doc.tex"))
        << test::readFile(dir.file("log.txt"));
  }
}

// Regression: in bold and italic runs (roman fonts) '"', '|' and "$" showed as other glyphs,
// "''" as one quote, and Latin-1 letters other than 23 vanished. What pdftotext reads: the
// letters built from accents come back as letter and combining mark, the typewriter apostrophe
// as a right quote, a letter that CM lacks as its code point.
TEST(Consumer, TexShowsTheSourceCharactersInPdftotext) {
  if (!haveProgram("pdftex") || !haveProgram("pdftotext")) {
    GTEST_SKIP() << "pdftex or pdftotext not installed";
  }
  test::TempDir dir;
  auto generator = test::fixtureGenerator(Tex);  // int bold, escapes bold, comments italic
  generator->setIncludeStyle(true);
  generator->setEncoding("utf-8");
  dir.write("doc.tex", generator->generateString("int x = \"\\\"\\|\\$~''\"; // \"|$~'' "
                                                 "\xc3\xa4\xc3\xb0\xc3\xa7\xc3\xb1\n"));
  ASSERT_TRUE(runIn(dir,
                    "pdftex -halt-on-error -interaction=nonstopmode doc.tex && "
                    "pdftotext -enc UTF-8 doc.pdf doc.txt"))
      << test::readFile(dir.file("log.txt"));
  const std::string text = test::readFile(dir.file("doc.txt"));
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "int x = \"\\\"\\|\\$~\u2019\u2019\"; // \"|$~\u2019\u2019 "
            "a\u0308<U+00F0>c\u0327n\u0303");
}

// The punctuation that plain TeX has glyphs for is typeset, not shown as code points.
TEST(Consumer, TexSetsCommonPunctuation) {
  if (!haveProgram("pdftex") || !haveProgram("pdftotext")) {
    GTEST_SKIP() << "pdftex or pdftotext not installed";
  }
  test::TempDir dir;
  auto generator = test::fixtureGenerator(Tex);
  generator->setIncludeStyle(true);
  generator->setEncoding("utf-8");
  const std::string punctuation =
      "\xe2\x80\x98"
      "a\xe2\x80\x99 \xe2\x80\x9c"
      "b\xe2\x80\x9d \xe2\x80\x93 \xe2\x80\x94 \xe2\x80\xa6 \xe2\x80\xa0 "
      "\xe2\x80\xa1 \xe2\x80\xa2";
  dir.write("doc.tex",
            generator->generateString("x = \"" + punctuation + "\"; // " + punctuation + "\n"));
  ASSERT_TRUE(runIn(dir,
                    "pdftex -halt-on-error -interaction=nonstopmode doc.tex && "
                    "pdftotext -enc UTF-8 doc.pdf doc.txt"))
      << test::readFile(dir.file("log.txt"));
  const std::string text = test::readFile(dir.file("doc.txt"));
  const std::string shown = "\u2018a\u2019 \u201cb\u201d \u2013 \u2014 . . . \u2020 \u2021 \u2022";
  EXPECT_EQ(text.substr(0, text.find('\n')), "x = \"" + shown + "\"; // " + shown);
}

TEST(Consumer, TexCompilesWithTex) {
  if (!haveProgram("tex")) GTEST_SKIP() << "tex not installed";
  test::TempDir dir;
  auto generator = consumerGenerator(Tex);
  dir.write("doc.tex", generator->generateString(kSource));
  EXPECT_TRUE(runIn(dir, "tex -halt-on-error -interaction=nonstopmode doc.tex"))
      << test::readFile(dir.file("log.txt"));
  // Without colouring, numbered lines.
  auto plain = test::fixtureGenerator(Tex, "plain.lang");
  plain->setIncludeStyle(true);
  plain->setPrintLineNumbers(true, 1);
  dir.write("plain.tex", plain->generateString(kSource));
  EXPECT_TRUE(runIn(dir, "tex -halt-on-error -interaction=nonstopmode plain.tex"))
      << test::readFile(dir.file("log.txt"));
}

// LibreOffice's plain-text export of the RTF is the source text itself. RTF readers drop
// control characters, so the source here has none.
TEST(Consumer, RtfReadsBackAsTheSourceInLibreOffice) {
  if (!haveProgram("soffice")) GTEST_SKIP() << "LibreOffice not installed";
  const std::string source =
      "#include <stdio.h> /* a & b */\n\n\tint main(void) { // R&D <x>\n"
      "    printf(\"%d \\\"q\\\" ~^_|{}[]$#@\\\\\\n\", 42);\n    char *s = \"multi\nline\";"
      " /* block\n   comment */ \xc3\xa4 \xc3\x9f \xc3\x80 \xe2\x82\xac \xf0\x9f\x98\x80 "
      "`'-+=*\n}\n";
  test::TempDir dir;
  auto generator = test::fixtureGenerator(Rtf);
  generator->setEncoding("utf-8");
  generator->setPreformatting(None, 80, 4);
  dir.write("doc.rtf", generator->generateString(source));
  ASSERT_TRUE(runIn(dir, "soffice --headless -env:UserInstallation=file://" + dir.path() +
                             "/profile --convert-to txt:Text --outdir out doc.rtf"))
      << test::readFile(dir.file("log.txt"));
  std::string text = test::readFile(dir.file("out/doc.txt"));
  if (text.rfind("\xef\xbb\xbf", 0) == 0) text.erase(0, 3);  // the export's byte-order mark
  std::string expected = source;
  expected.replace(expected.find('\t'), 1, "    ");
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace chromasyn
