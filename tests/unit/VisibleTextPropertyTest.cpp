// Properties over generated inputs (random bytes, and random mixes of code-like pieces): the
// text a reader sees in the HTML document equals the input after tab expansion and right-trimming
// of each line (with wrapping: the wrapper's pieces of each line), and the markup stays balanced
// across line breaks.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "TestSupport.h"
#include "VisibleText.h"
#include "engine/CodeGenerator.h"

namespace chromasyn {
namespace {

using test::expectedVisibleText;
using test::sourceDir;
using test::visibleText;

std::string cEscaped(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

std::string withoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
  }
  return out;
}

std::string randomBytes(std::mt19937& rng) {
  std::uniform_int_distribution<int> length(0, 300);
  std::uniform_int_distribution<int> byte(1, 255);
  std::uniform_int_distribution<int> lineEnd(0, 20);
  std::string s;
  for (int i = length(rng); i > 0; --i)
    s += lineEnd(rng) == 0 ? '\n' : static_cast<char>(byte(rng));
  return s;
}

std::string codeLike(std::mt19937& rng) {
  static const char* const kPieces[] = {
      "int", "if", "void", "return", "x",  "foo_1", "R",    "42",  "0x1F", "3.5e+2", "\"",
      "'",   "\\", "\\n",  "\\\"",   "/*", "*/",    "//",   "#",   "(",    ")",      "{",
      "}",   ";",  "=",    "<",      ">",  "&",     "@",    "$nl", " ",    "  ",     "\t",
      "\n",  "\n", "\r\n", "\r",     "\v", "\xe4",  "\x01", "<<",  ">>",   "%%",     "(*",
      "*)",  "ab", "abc",  ".",      ",",  "-",     "+",    "*",   "/",    "\t\t",   "\n\n",
  };
  std::uniform_int_distribution<int> count(0, 80);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> longRun(0, 30);
  std::string s;
  for (int i = count(rng); i > 0; --i) {
    if (longRun(rng) == 0) {
      s += std::string(150, "a (,"[i % 4]);
    } else {
      s += kPieces[pick(rng)];
    }
  }
  return s;
}

// Empty when every span closes, none closes that was not open, and every line-number span and
// every line end stand outside all other spans; otherwise what went wrong.
std::string markupFault(const std::string& document) {
  const std::size_t begin = document.find("<pre");
  const std::size_t end = document.rfind("</pre>");
  int depth = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (document.compare(i, 5, "<span") == 0) {
      if (depth != 0 && document.compare(i, 22, "<span class=\"hl line\">") == 0) {
        return "line number inside a run at byte " + std::to_string(i);
      }
      ++depth;
    } else if (document.compare(i, 7, "</span>") == 0) {
      if (--depth < 0) return "unopened closing tag at byte " + std::to_string(i);
    } else if (document[i] == '\n' && depth != 0) {
      return "line end inside a run at byte " + std::to_string(i);
    }
  }
  return depth == 0 ? "" : "unclosed run";
}

struct Mode {
  const char* name;
  WrapMode wrap;
  int maxLength;
  int tabWidth;
};

void checkProperty(const std::string& language, const Mode& mode) {
  std::unique_ptr<CodeGenerator> g = createGenerator(Html);
  g->loadTheme(sourceDir() + "/tests/fixtures/engine/tiny.style");
  g->setPreformatting(mode.wrap, mode.maxLength, mode.tabWidth);
  ASSERT_EQ(g->loadLanguage(language), LoadResult::Loaded);
  std::mt19937 rng(20261222);
  for (int i = 0; i < 400; ++i) {
    const std::string input = i % 2 ? randomBytes(rng) : codeLike(rng);
    const std::string expected =
        expectedVisibleText(input, mode.tabWidth, mode.wrap, mode.maxLength);
    const std::string visible = visibleText(Html, g->generateString(input));
    ASSERT_EQ(visible, expected) << "input " << i << ": \"" << cEscaped(input) << "\"";
    // Independent of how the wrapper cuts: the pieces rejoin to the line minus blanks.
    ASSERT_EQ(withoutBlanks(visible), withoutBlanks(input))
        << "input " << i << ": \"" << cEscaped(input) << "\"";
  }
  // The same inputs with line numbers: the markup nests, and numbers and line ends stand
  // outside every run.
  g->setPrintLineNumbers(true, 1);
  rng.seed(20261222);
  for (int i = 0; i < 400; ++i) {
    const std::string input = i % 2 ? randomBytes(rng) : codeLike(rng);
    ASSERT_EQ(markupFault(g->generateString(input)), "")
        << "input " << i << ": \"" << cEscaped(input) << "\"";
  }
}

const Mode kModes[] = {
    {"wrap off", None, 80, 4},
    {"wrap off, tabs kept", None, 80, 0},
    {"simple wrap", Simple, 20, 4},
    {"smart wrap", Smart, 12, 8},
};

TEST(VisibleTextProperty, DelimiterLanguage) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    checkProperty(sourceDir() + "/tests/fixtures/engine/tiny.lang", mode);
  }
}

// Patterns everywhere, nested comments, extended escapes, unequal strings and a pattern that can
// match empty.
TEST(VisibleTextProperty, PatternLanguage) {
  test::TempDir dir;
  const std::string lang = dir.write(
      "p.lang",
      "$stringdelimiters=regex(\"[^\"]*\"?)\n$string_unequal=<< >>\n$escchar=regex(\\\\.)\n"
      "$allowextescape=true\n$sl_comment=regex(//.*)\n$ml_comment=/* */ (* *) %%\n"
      "$allownestedcomments=true\n$directive=regex(^#\\w*)\n$symbols=regex([(){};=]*)\n"
      "$keywords(kwa)=int if\n$kw_re(kwb)=regex(v(o)id,1)\n$ignorecase=true\n"
      "$continuationsymbol=\\\n$rawstringprefix=R\n");
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    checkProperty(lang, mode);
  }
}

}  // namespace
}  // namespace chromasyn
