/*
 * Checks the folder pages and navigation lines that TreeIndex generates for a tree of sources.
 * Each test passes the full list of source names to the constructor, reports finished documents
 * with add(), then calls write(), which returns one message per failure, so an empty result means
 * success. Pages are read back from a temporary directory and compared with exact markup
 * fragments, while pageHeader() is compared as a returned string. No source or converted document
 * is ever created on disk: names and made-up facts are enough.
 */
#include "TreeIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;
using test::readFile;

// Facts for a source whose conversion succeeded. The sizes are free numbers, tied to no real
// content, so totals and unit rounding can be chosen per test.
JobOutcome document(const char* language, std::uintmax_t lines, std::uintmax_t bytes) {
  JobOutcome facts;
  facts.fate = JobOutcome::Written;
  facts.language = language;
  facts.lines = lines;
  facts.bytes = bytes;
  return facts;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class TreeIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected markup depends on these values: the background, default colour and font size
    // reach the page style, and the kwa colour becomes the link colour #00aaff.
    theme.load(dir.write("t.style",
                         "$fontsize=11\n$bgcolour=#101010\n$defaultcolour=#eeeeee\n"
                         "$kw_group(kwa)=#00aaff\n$directive=#aa8800\n$number=#ff8800\n"));
  }

  // The fourth argument, "top", is the name of the root folder, which shows up as title, heading
  // and first link of each path.
  TreeIndex index(OutputFormat format, const std::vector<std::string>& sources) {
    return TreeIndex(format, theme, {}, "top", sources);
  }

  Theme theme;
  test::TempDir dir;
};

TEST_F(TreeIndexTest, ListsFoldersThenSourcesWithTheirFacts) {
  // The sources are given unsorted, and two of them, sub/notes.txt and empty/z.bin, are never
  // added, so they must not count anywhere.
  TreeIndex tree =
      index(Html, {"b.c", "a.c", "sub/x.h", "sub/deep/y.h", "sub/notes.txt", "empty/z.bin"});
  tree.add("b.c", document("c", 1, 2048));
  tree.add("a.c", document("c", 3, 30));
  tree.add("sub/x.h", document("cpp", 10, 100));
  // An empty language must appear as "text" in the row. The size is exactly 3 MiB, so the few
  // bytes of the other files vanish in rounding.
  tree.add("sub/deep/y.h", document("", 20, 3 * 1024 * 1024));
  EXPECT_TRUE(tree.write(dir.path() + "/").empty());

  const std::string top = readFile(dir.file("index.html"));
  EXPECT_TRUE(contains(top, "<title>top</title>")) << top;
  // Totals include subfolders: 1 + 3 + 10 + 20 = 34 lines, and 2048 + 30 + 100 + 3145728 bytes
  // round to 3.0 MiB.
  EXPECT_TRUE(contains(top,
                       "<h1>top</h1>\n<p class=\"total\">4 files, 34 lines, 3.0 MiB in this "
                       "folder and below</p>\n"))
      << top;
  // One fragment spanning all rows up to the closing table tag also proves their order: folders
  // first, then a.c before b.c. The row for sub sums x.h and deep/y.h, 10 + 20 = 30 lines.
  EXPECT_TRUE(contains(top,
                       "<tr><td><a class=\"folder\" href=\"sub/index.html\">sub/</a></td>"
                       "<td class=\"lang\">2 files</td><td class=\"n\">30</td>"
                       "<td class=\"n\">3.0 MiB</td></tr>\n"
                       "<tr><td><a href=\"a.c.html\">a.c</a></td><td class=\"lang\">c</td>"
                       "<td class=\"n\">3</td><td class=\"n\">30 B</td></tr>\n"
                       "<tr><td><a href=\"b.c.html\">b.c</a></td><td class=\"lang\">c</td>"
                       "<td class=\"n\">1</td><td class=\"n\">2.0 KiB</td></tr>\n</table>"))
      << top;
  EXPECT_FALSE(contains(top, "empty/")) << "a folder without documents is not listed";
  EXPECT_FALSE(fs::exists(dir.file("empty")));
  EXPECT_TRUE(contains(top,
                       "background-color:#101010; color:#eeeeee; font-family:'Courier "
                       "New', monospace; font-size:11pt;"))
      << top;

  const std::string deep = readFile(dir.file("sub/deep/index.html"));
  // Links climb one level per folder, and the current folder is plain text. With no subfolder
  // here, the total drops "in this folder and below", and a single file takes the singular.
  EXPECT_TRUE(contains(deep,
                       "<p class=\"path\"><a style=\"color:#00aaff; text-decoration:none\" "
                       "href=\"../../index.html\">top</a> / <a style=\"color:#00aaff; "
                       "text-decoration:none\" href=\"../index.html\">sub</a> / deep</p>\n"
                       "<h1>deep</h1>\n<p class=\"total\">1 file, 20 lines, 3.0 MiB</p>"))
      << deep;
  EXPECT_TRUE(contains(deep, "<td class=\"lang\">text</td>")) << deep;

  // The header belongs to a document inside sub, so sub's own page is "index.html" and the top
  // page is one level up.
  EXPECT_EQ(tree.pageHeader("sub/x.h"),
            "<p style=\"margin:0 0 0.6em 0; color:#eeeeee; font-family:'Courier New', "
            "monospace; font-size:11pt\"><a style=\"color:#00aaff; text-decoration:none\" "
            "href=\"../index.html\">top</a> / <a style=\"color:#00aaff; text-decoration:none\" "
            "href=\"index.html\">sub</a> / x.h</p>\n");
}

TEST_F(TreeIndexTest, EachDialectHasItsOwnHeadAndLinks) {
  for (OutputFormat format : {XHtml, Html32}) {
    // A fresh directory per format keeps one dialect's pages from being mistaken for the other's.
    test::TempDir out;
    TreeIndex tree = index(format, {"a.c", "sub/b.c"});
    tree.add("a.c", document("c", 1, 1));
    tree.add("sub/b.c", document("c", 1, 1));
    EXPECT_TRUE(tree.write(out.path() + "/").empty());
    if (format == XHtml) {
      const std::string page = readFile(out.file("index.xhtml"));
      // Searching backwards from position 0 can only match at the start, so this is a prefix test:
      // nothing may precede the XML declaration.
      EXPECT_EQ(page.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << page;
      EXPECT_TRUE(contains(page, "href=\"sub/index.xhtml\"")) << page;
      EXPECT_TRUE(contains(page, "href=\"a.c.xhtml\"")) << page;
    } else {
      const std::string page = readFile(out.file("index.html"));
      EXPECT_TRUE(contains(page, "<body bgcolor=\"#101010\" text=\"#eeeeee\" link=\"#00aaff\""));
      EXPECT_FALSE(contains(page, "style")) << "HTML 3.2 has no style sheets";
      EXPECT_EQ(tree.pageHeader("sub/b.c"),
                "<p><font face=\"Courier New\" color=\"#eeeeee\"><a href=\"../index.html\"><font "
                "color=\"#00aaff\">top</font></a> / <a href=\"index.html\"><font "
                "color=\"#00aaff\">sub</font></a> / b.c</font></p>\n");
    }
  }
}

TEST_F(TreeIndexTest, NamesAreEscapedAndLinksEncoded) {
  // Each name breaks a different rule: markup characters, a literal percent sign, a byte that is
  // not valid UTF-8, a colon that would make "java" read as a URL scheme, and a control character.
  TreeIndex tree = index(Html, {"a&b <c>.c", "%20 #x?.c", "caf\xE9.c", "java:x.c", "tab\t.c"});
  for (const char* name : {"a&b <c>.c", "%20 #x?.c", "caf\xE9.c", "java:x.c", "tab\t.c"}) {
    tree.add(name, document("c", 1, 1));
  }
  EXPECT_TRUE(tree.write(dir.path() + "/").empty());
  const std::string page = readFile(dir.file("index.html"));
  // Link and label are encoded separately. The percent sign itself becomes %25, so "%20" turns
  // into "%2520" and decodes back to the real name. The label shows the tab as the visible symbol
  // U+2409.
  for (const char* row :
       {"<a href=\"%2520%20%23x%3F.c.html\">%20 #x?.c</a>",
        "<a href=\"a%26b%20%3Cc%3E.c.html\">a&amp;b &lt;c&gt;.c</a>",
        "<a href=\"caf%E9.c.html\">caf&#xE9;.c</a>", "<a href=\"java%3Ax.c.html\">java:x.c</a>",
        "<a href=\"tab%09.c.html\">tab&#x2409;.c</a>"}) {
    EXPECT_TRUE(contains(page, row)) << row << "\n" << page;
  }
}

// A source called "index" keeps "index.html" for its document; the page takes another name, and
// every link to it follows.
TEST_F(TreeIndexTest, PagesNeverTakeTheNameOfADocumentOrFolder) {
  // "index_" is never added, yet it still reserves "index_.html", so the top page moves on to
  // "index__.html". In sub, a folder already holds the name "index.html", so that page becomes
  // "index_.html".
  TreeIndex tree = index(Html, {"index", "index_", "sub/index.html/x.c", "sub/y.c"});
  tree.add("index", document("sh", 1, 1));
  tree.add("sub/index.html/x.c", document("c", 1, 1));
  tree.add("sub/y.c", document("c", 1, 1));
  EXPECT_TRUE(tree.write(dir.path() + "/").empty());
  EXPECT_TRUE(fs::exists(dir.file("index__.html")));
  // Only index pages are written here, so a file of this name would mean the page had taken the
  // document's place.
  EXPECT_FALSE(fs::exists(dir.file("index.html")));
  EXPECT_TRUE(fs::exists(dir.file("sub/index_.html")));
  EXPECT_TRUE(contains(readFile(dir.file("index__.html")), "href=\"sub/index_.html\""));
  // Three folders, three page names: the choice is made per folder, and the innermost one has no
  // clash and keeps "index.html".
  EXPECT_TRUE(contains(tree.pageHeader("sub/index.html/x.c"),
                       "href=\"../../index__.html\">top</a> / <a style=\"color:#00aaff; "
                       "text-decoration:none\" href=\"../index_.html\">sub</a> / <a "
                       "style=\"color:#00aaff; text-decoration:none\" "
                       "href=\"index.html\">index.html</a> / x.c"));
}

TEST_F(TreeIndexTest, APageWithTheSameBytesIsNotWrittenAgain) {
  TreeIndex tree = index(Html, {"a.c", "b.c"});
  tree.add("a.c", document("c", 1, 1));
  EXPECT_TRUE(tree.write(dir.path() + "/").empty());
  // Backdating by an hour makes a rewrite visible even where file times are coarse.
  const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(dir.file("index.html"), old);
  EXPECT_TRUE(tree.write(dir.path() + "/").empty());
  EXPECT_EQ(fs::last_write_time(dir.file("index.html")), old);
  // Adding after a write is allowed, and the new row changes the bytes, so this time the page must
  // be replaced.
  tree.add("b.c", document("c", 1, 1));
  EXPECT_TRUE(tree.write(dir.path() + "/").empty());
  EXPECT_NE(fs::last_write_time(dir.file("index.html")), old);

  fs::remove(dir.file("index.html"));
  // A directory in the page's place makes writing fail without relying on permissions. The file
  // has to go first, since a directory cannot be created over it.
  fs::create_directories(dir.file("index.html"));
  const std::vector<std::string> failures = tree.write(dir.path() + "/");
  ASSERT_EQ(failures.size(), 1u);
  // Only the start of the message is compared, because the reason after the colon may differ
  // between systems.
  EXPECT_EQ(failures[0].rfind("cannot write " + dir.file("index.html") + ": ", 0), 0u)
      << failures[0];
}

}  // namespace
}  // namespace chromasyn::cli
