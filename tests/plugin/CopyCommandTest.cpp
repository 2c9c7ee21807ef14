/*
 * Checks what a copy command leaves on the clipboard as RTF, HTML and plain text, with a fake
 * editor supplying the document and recording the result. Each copying test sets up a Session,
 * changes its document, settings or failure switches, and only then runs copy(). It then compares
 * the recorded clipboard with the document that Session::expected() gives for the same text and
 * options. The HTML passes through fragmentOf() first, because the clipboard form wraps the
 * fragment in a header and markers that expected() does not include.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeEditor.h"
#include "PluginSession.h"
#include "TestSupport.h"
#include "plugin/ConversionCommand.h"
#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

using test::Expected;
using test::FakeEditor;
using test::kSource;
using test::Session;

// The numbers of one header line of the "HTML Format" data; -1 when the line is missing.
long headerNumber(const std::string& data, const std::string& name) {
  // The leading line break ties the match to the start of a header line, so the first line of the
  // data can never be found this way. The 3 added below skips that CR LF and the colon, leaving
  // the ten digits of the number.
  const std::size_t at = data.find("\r\n" + name + ":");
  if (at == std::string::npos) return -1;
  return std::stol(data.substr(at + name.size() + 3, 10));
}

// The fragment that the header's offsets point at, checked against the markers around it and
// the HTML's own bounds.
std::string fragmentOf(const std::string& data) {
  // A missing header line gives -1, which turns into a huge offset once cast to size_t. For
  // StartHTML and the two fragment offsets, compare() then throws std::out_of_range and the test
  // fails; for EndHTML the comparison with the size fails.
  const long startHtml = headerNumber(data, "StartHTML");
  const long endHtml = headerNumber(data, "EndHTML");
  const long start = headerNumber(data, "StartFragment");
  const long end = headerNumber(data, "EndFragment");
  EXPECT_EQ(data.rfind("Version:0.9\r\n", 0), 0u);
  EXPECT_EQ(data.compare(static_cast<std::size_t>(startHtml), 6, "<html>"), 0);
  EXPECT_EQ(static_cast<std::size_t>(endHtml), data.size());
  const std::string startMarker = "<!--StartFragment-->";
  // StartFragment points just behind its marker, so the marker is looked for in the bytes before
  // it; EndFragment points at the first byte of the closing marker.
  EXPECT_EQ(data.compare(static_cast<std::size_t>(start) - startMarker.size(), startMarker.size(),
                         startMarker),
            0);
  EXPECT_EQ(data.compare(static_cast<std::size_t>(end), 18, "<!--EndFragment-->"), 0);
  EXPECT_LE(startHtml, start);
  EXPECT_LE(start, end);
  return data.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// The offsets count bytes from the start of the data. The five header lines take 13 + 22 + 20 + 26
// + 24 = 105 bytes, which is StartHTML. The two tag lines (8 each) and the 20-byte start marker
// lead to 141, the 12-byte fragment ends at 153, and the remaining 38 bytes end at 191. Numbers
// padded to ten digits keep the header's length the same whatever the offsets are.
TEST(CopyCommand, HtmlClipboardData) {
  const std::string data = htmlClipboardData("<pre>x</pre>");
  EXPECT_EQ(data,
            "Version:0.9\r\n"
            "StartHTML:0000000105\r\n"
            "EndHTML:0000000191\r\n"
            "StartFragment:0000000141\r\n"
            "EndFragment:0000000153\r\n"
            "<html>\r\n<body>\r\n<!--StartFragment--><pre>x</pre><!--EndFragment-->\r\n"
            "</body>\r\n</html>\r\n");
  EXPECT_EQ(fragmentOf(data), "<pre>x</pre>");
}

// Each entry puts its formats and no others; RTF and HTML are the core's documents of the text
// in UTF-8, whatever the document's code page; the plain text is the document's own.
TEST(CopyCommand, Formats) {
  struct Case {
    const char* scenario;
    ClipboardChoice choice;
    unsigned codePage;
    std::string document;
    std::string utf8;  // the document in UTF-8
    bool rtf, html, text;
  };
  const std::string accented = "int caf\xc3\xa9 = 1; // \xc3\xa0 vu\r\n";
  const Case cases[] = {
      {"RTF", ClipboardChoice::Rtf, kCodePageUtf8, kSource, kSource, true, false, false},
      {"HTML", ClipboardChoice::Html, kCodePageUtf8, kSource, kSource, false, true, false},
      {"all", ClipboardChoice::AllFormats, kCodePageUtf8, accented, accented, true, true, true},
      {"all, windows-1252", ClipboardChoice::AllFormats, 1252, "int caf\xe9 = 1; // \xe0 vu\r\n",
       accented, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Session session;
    session.open("main.cpp", c.document);
    session.editor.codePage = c.codePage;
    EXPECT_TRUE(ConversionCommand(session.state).copy(c.choice));
    EXPECT_TRUE(session.editor.boxes.empty());
    EXPECT_TRUE(session.editor.dialogs.empty());
    EXPECT_TRUE(session.outputFiles().empty());
    ASSERT_EQ(session.editor.clipboards.size(), 1u);
    const ClipboardContent& clipboard = session.editor.clipboards[0];

    Expected how;
    how.encoding = "UTF-8";
    EXPECT_EQ(clipboard.rtf, c.rtf ? session.expected(Rtf, c.utf8, how) : "");
    // Set only after the RTF comparison, since it belongs to the HTML expectation alone.
    how.clipboardHtml = true;
    if (c.html) {
      EXPECT_EQ(fragmentOf(clipboard.html), session.expected(Html, c.utf8, how));
    } else {
      EXPECT_EQ(clipboard.html, "");
    }
    // For the windows-1252 case this shows that the bytes were decoded with the document's code
    // page: 0xE9 has to come back as C3 A9.
    EXPECT_EQ(toUtf8(clipboard.text), c.text ? c.utf8 : "");
  }
}

// The selection and the settings apply as they do to the written documents.
TEST(CopyCommand, SelectionAndSettings) {
  Session session;
  session.writeSettings("$line-numbers=true\n$theme=midnight\n$font=Consolas\n");
  // Offset 13 is the start of the second line, so one line break precedes the selection. The
  // numbering must therefore begin at 2, as firstLine says below, and not restart at 1 for the
  // selected part.
  session.editor.selectionStart = 13;  // "  return 0; // done\n}\n"
  session.editor.selectionEnd = std::string(kSource).size();
  ASSERT_TRUE(ConversionCommand(session.state).copy(ClipboardChoice::AllFormats));
  ASSERT_EQ(session.editor.clipboards.size(), 1u);
  const ClipboardContent& clipboard = session.editor.clipboards[0];
  const std::string selected = std::string(kSource).substr(13);
  Expected how;
  how.encoding = "UTF-8";
  how.lineNumbers = true;
  how.firstLine = 2;
  how.theme = "midnight";
  how.font = "Consolas";
  EXPECT_EQ(clipboard.rtf, session.expected(Rtf, selected, how));
  how.clipboardHtml = true;
  EXPECT_EQ(fragmentOf(clipboard.html), session.expected(Html, selected, how));
  EXPECT_EQ(toUtf8(clipboard.text), selected);
}

// copy() returns false in every case here, even when the text reaches the clipboard uncoloured, so
// the return value alone does not tell whether something was copied. That is why each case also
// states the expected boxes and whether a clipboard was recorded. An empty document fails without
// a box.
TEST(CopyCommand, Failures) {
  using Boxes = std::vector<std::string>;
  struct Case {
    const char* scenario;
    const char* document;
    const char* missingData;
    bool clipboardWorks;
    Boxes boxes;
    bool copied;
  };
  const Case cases[] = {
      {"empty document", "", "", true, {}, false},
      {"no filetypes.conf",
       kSource,
       "filetypes.conf",
       true,
       {"ERROR: Extensions file not found"},
       false},
      {"no theme",
       kSource,
       "themes\\notepad_pp.style",
       true,
       {"Chromasyn ERROR: Could not find formatting style."},
       false},
      // Uncoloured, but copied, as the written documents are.
      {"no language",
       kSource,
       "langDefs\\cpp.lang",
       true,
       {"Chromasyn ERROR: Unknown source file extension."},
       true},
      {"clipboard refused",
       kSource,
       "",
       false,
       {"Chromasyn ERROR: Could not copy to the clipboard."},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Session session;
    session.open("main.cpp", c.document);
    // An empty string means that no data file is removed; the pointer itself must not be null, as
    // its first character is read.
    if (*c.missingData) session.removeData(c.missingData);
    session.editor.clipboardWorks = c.clipboardWorks;
    EXPECT_FALSE(ConversionCommand(session.state).copy(ClipboardChoice::AllFormats));
    EXPECT_EQ(session.editor.boxSummary(), c.boxes);
    EXPECT_EQ(session.editor.clipboards.size(), c.copied ? 1u : 0u);
  }
}

}  // namespace
}  // namespace chromasyn::plugin
