// Conversions with an indentation scheme: which entries re-indent, under which languages, and
// what the coloured document then shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DumpGenerator.h"
#include "TestSupport.h"
#include "VisibleText.h"
#include "engine/CodeGenerator.h"
#include "reformat/IndentationScheme.h"
#include "reformat/Reformatter.h"

namespace chromasyn {
namespace {

// The tests run a badly laid out C source, or a short literal, through generators with a theme, a
// language and usually an indentation scheme set. The result is compared with fixed text, with a
// conversion made without a scheme, or with the formatter run by itself. HTML results pass through
// test::visibleText first, so those comparisons are about characters and lines, while
// DumpGenerator results are compared as they stand, token classes included. Tests that need a
// scheme in force are built only with CHROMASYN_WITH_ASTYLE; the last test is built either way.
const std::string kFixtures = CHROMASYN_SOURCE_DIR "/tests/fixtures/";
const std::string kReformattable = kFixtures + "reformat/reformattable.lang";
const std::string kNotReformattable = kFixtures + "engine/tiny.lang";  // no "reformatting"
const std::string kSchemes = CHROMASYN_SOURCE_DIR "/data/indentSchemes/";

// A language definition's base name and the name of its sample file. Despite its name, expected
// holds no expected output: the text to compare with is computed from that file.
struct Case {
  const char* input;
  const char* expected;
};

std::string messySource() { return test::readFile(kFixtures + "reformat/messy.c"); }

// What messy.c must read as under allman.indent: braces on lines of their own, four columns per
// level, and no padding inside if(argc>1). It is compared after visibleText, so it holds a plain <
// and not an HTML entity.
const char kAllmanText[] =
    "#include <stdio.h>\n"
    "int main(int argc, char **argv)\n"
    "{\n"
    "    if(argc>1)\n"
    "    {\n"
    "        printf(\"many\\n\");\n"
    "    }\n"
    "    else\n"
    "    {\n"
    "        printf(\"one\\n\");\n"
    "    }\n"
    "    return 0;\n"
    "}\n";

#if defined(CHROMASYN_WITH_ASTYLE)

// No scheme is set here, so each test must call initIndentationScheme itself. The checks are
// EXPECT because the fatal ASSERT macros need a function returning void; after a failed load the
// generator is still returned and later comparisons fail as well.
std::unique_ptr<CodeGenerator> htmlGenerator(const std::string& language) {
  std::unique_ptr<CodeGenerator> generator = createGenerator(Html);
  EXPECT_TRUE(generator->loadTheme(kFixtures + "engine/tiny.style"));
  EXPECT_EQ(generator->loadLanguage(language), LoadResult::Loaded);
  return generator;
}

TEST(ReformatConversion, ReindentsThenColours) {
  const std::string dumped =
      test::dump(kReformattable, "int f(){\nif(x){return 1;}\n}\n", [](test::DumpGenerator& g) {
        // A failed ASSERT_TRUE returns from this lambda only and does not by itself end the test.
        ASSERT_TRUE(g.initIndentationScheme(kSchemes + "allman.indent"));
      });
  // A classed token is written as its class with the text in braces, so sym{{} is an opening brace
  // and sym{}} a closing one. Three input lines become seven: the one-line block {return 1;} alone
  // is spread over three, and its tokens still get their classes.
  EXPECT_EQ(dumped,
            "kwa{int} fsym{()}\n"
            "sym{{}\n"
            "    kwa{if}sym{(}xsym{)}\n"
            "    sym{{}\n"
            "        kwa{return} num{1}sym{;}\n"
            "    sym{}}\n"
            "sym{}}\n");
}

// The whole way through a real format: file in, HTML file out, as the command-line tool runs it.
TEST(ReformatConversion, HtmlDocumentShowsTheReindentedText) {
  test::TempDir dir;
  const std::string in = dir.write("messy.c", messySource());
  const std::string out = dir.file("messy.c.html");
  std::unique_ptr<CodeGenerator> generator = htmlGenerator(kReformattable);
  ASSERT_TRUE(generator->initIndentationScheme(kSchemes + "allman.indent"));
  ASSERT_EQ(generator->generateFile(in, out), Ok);

  const std::string document = test::readFile(out);
  EXPECT_EQ(test::visibleText(Html, document), kAllmanText);
  // visibleText drops the markup, so the comparison above would also pass for a document without
  // any colouring; this search covers that.
  EXPECT_NE(document.find("<span class=\"hl kwa\">return</span>"), std::string::npos)
      << "keywords are still coloured:\n"
      << document;
}

// Every entry that reads a text or a file re-indents and a second run starts afresh; only
// generateFileFromString reads its text unchanged.
TEST(ReformatConversion, EveryEntryButFileFromStringReindents) {
  test::TempDir dir;
  const std::string in = dir.write("messy.c", messySource());
  std::unique_ptr<CodeGenerator> generator = htmlGenerator(kReformattable);
  ASSERT_TRUE(generator->initIndentationScheme(kSchemes + "allman.indent"));

  EXPECT_EQ(test::visibleText(Html, generator->generateString(messySource())), kAllmanText);
  EXPECT_EQ(test::visibleText(Html, generator->generateStringFromFile(in)), kAllmanText);
  EXPECT_EQ(test::visibleText(Html, generator->generateString(messySource())), kAllmanText)
      << "a second run starts afresh";
  ASSERT_EQ(generator->generateFile(in, dir.file("file.html")), Ok);
  EXPECT_EQ(test::visibleText(Html, test::readFile(dir.file("file.html"))), kAllmanText);

  // The scheme is still in force and four re-indented conversions have gone before on this
  // generator, so unchanged text here comes from the entry itself and not from a missing scheme.
  ASSERT_EQ(generator->generateFileFromString(messySource(), dir.file("text.html")), Ok);
  EXPECT_EQ(test::visibleText(Html, test::readFile(dir.file("text.html"))),
            test::expectedVisibleText(messySource(), 0));
}

TEST(ReformatConversion, LanguageWithoutReformattingIsNeverReindented) {
  const auto withScheme = [](test::DumpGenerator& g) {
    ASSERT_TRUE(g.initIndentationScheme(kSchemes + "allman.indent"));
  };
  EXPECT_EQ(test::dump(kNotReformattable, messySource(), withScheme),
            test::dump(kNotReformattable, messySource()));

  // Switching languages on one generator decides anew each time.
  test::DumpGenerator generator;
  generator.loadTheme(kFixtures + "engine/tiny.style");
  // The scheme is accepted before any language is loaded; whether it applies depends on the
  // language loaded when a conversion runs.
  ASSERT_TRUE(generator.initIndentationScheme(kSchemes + "allman.indent"));
  generator.loadLanguage(kReformattable);
  const std::string reindented = generator.generateString(messySource());
  generator.loadLanguage(kNotReformattable);
  // The reference comes from a separate conversion that never had a scheme, so leftovers of the
  // re-indented run before it would show as a difference.
  EXPECT_EQ(generator.generateString(messySource()), test::dump(kNotReformattable, messySource()));
  generator.loadLanguage(kReformattable);
  EXPECT_EQ(generator.generateString(messySource()), reindented);
}

TEST(ReformatConversion, FirstSchemeStaysInForce) {
  test::DumpGenerator generator;
  generator.loadTheme(kFixtures + "engine/tiny.style");
  generator.loadLanguage(kReformattable);
  ASSERT_TRUE(generator.initIndentationScheme(kSchemes + "allman.indent"));
  const std::string allman = generator.generateString(messySource());
  // True means that a scheme is in force, not that the named file was taken: gnu.indent has no
  // effect, and even the absent file below returns true.
  EXPECT_TRUE(generator.initIndentationScheme(kSchemes + "gnu.indent"));
  EXPECT_TRUE(generator.initIndentationScheme(kFixtures + "reformat/absent.indent"));
  EXPECT_EQ(generator.generateString(messySource()), allman);
}

TEST(ReformatConversion, LineLimitCountsReindentedLines) {
  std::unique_ptr<CodeGenerator> generator = htmlGenerator(kReformattable);
  ASSERT_TRUE(generator->initIndentationScheme(kSchemes + "allman.indent"));
  // The brace alone on the third line uses up one of the four, so the output stops after the if
  // and before its own brace.
  generator->setMaxLines(4);
  EXPECT_EQ(test::visibleText(Html, generator->generateString(messySource())),
            "#include <stdio.h>\nint main(int argc, char **argv)\n{\n    if(argc>1)\n");
}

// The shipped languages that allow re-indentation, over their samples and under every shipped
// scheme: the document shows exactly the formatter's text, nothing lost, altered or added.
TEST(ReformatConversion, DocumentsShowTheFormattersTextForEverySchemeAndSample) {
  const std::string root = CHROMASYN_SOURCE_DIR;
  const Case samples[] = {
      {"c", "sample.c"},       {"cpp", "sample.cpp"}, {"csharp", "sample.cs"},
      {"java", "sample.java"}, {"objc", "sample.m"},
  };
  for (const std::string& name : indentationSchemeNames(root + "/data")) {
    const std::string schemePath = indentationSchemePath(name, root + "/data");
    IndentationScheme scheme;
    ASSERT_TRUE(readIndentationScheme(schemePath, scheme));
    for (const Case& sample : samples) {
      SCOPED_TRACE(testing::Message() << name << " over " << sample.expected);
      const std::string source = test::readFile(root + "/tests/samples/" + sample.expected);
      ASSERT_FALSE(source.empty());
      // A separate formatter built from the same scheme file supplies the expected text, so no
      // stored result is needed for each pair of scheme and sample.
      std::unique_ptr<Reformatter> formatter = Reformatter::create(scheme);
      std::istringstream in(source);
      std::string formatted;
      {
        // Lines can be drawn from the source only while the session lives. The enclosing block
        // ends it before the generator starts formatting on its own.
        Reformatter::Session session = formatter->start(in);
        while (formatter->hasMoreLines()) formatted += formatter->nextLine() + "\n";
      }
      std::unique_ptr<CodeGenerator> generator =
          htmlGenerator(root + "/data/langDefs/" + sample.input + ".lang");
      ASSERT_TRUE(generator->initIndentationScheme(schemePath));
      const std::string document = generator->generateString(source);
      EXPECT_EQ(test::visibleText(Html, document), test::expectedVisibleText(formatted, 0));
    }
  }
}

#endif  // CHROMASYN_WITH_ASTYLE

TEST(ReformatConversion, MissingSchemeLeavesTheInputAlone) {
  test::DumpGenerator generator;
  generator.loadTheme(kFixtures + "engine/tiny.style");
  generator.loadLanguage(kReformattable);
  // The same absent path returns true in FirstSchemeStaysInForce, where a scheme is already set;
  // here none is, so the failure is reported.
  EXPECT_FALSE(generator.initIndentationScheme(kFixtures + "reformat/absent.indent"));
  EXPECT_EQ(generator.generateString(messySource()), test::dump(kReformattable, messySource()));
#if defined(CHROMASYN_WITH_ASTYLE)
  EXPECT_TRUE(generator.initIndentationScheme(kSchemes + "allman.indent"))
      << "a failed attempt does not block a later one";
#else
  // The path is the one the other build accepts, so false comes from the absent library and not
  // from the file.
  EXPECT_FALSE(generator.initIndentationScheme(kSchemes + "allman.indent"))
      << "without the library no scheme is ever in force";
#endif
}

}  // namespace
}  // namespace chromasyn
