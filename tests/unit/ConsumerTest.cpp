// Documents checked by the programs their readers open them with. Each test is skipped when its
// program is not installed (Debian: libxml2-utils and w3c-sgml-lib; texlive-latex-base,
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

// Regression: pdflatex stopped at letters that only the T1 fonts have ("Command \dh unavailable
// in encoding OT1"), in UTF-8 and in Latin-1 documents.
TEST(Consumer, LatexCompilesLettersOutsideOt1) {
  if (!haveProgram("pdflatex")) GTEST_SKIP() << "pdflatex not installed";
  struct Case {
    const char* encoding;
    const char* source;
  };
  const Case cases[] = {
      {"utf-8", "// \xc3\xb0 \xc3\xbe \xc3\x90 \xc3\x9e \xc5\x82 ''\n"},
      {"iso-8859-1", "// \xf0 \xfe \xd0 \xde ''\n"},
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
