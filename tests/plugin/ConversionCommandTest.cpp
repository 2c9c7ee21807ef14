#include "plugin/ConversionCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeEditor.h"
#include "PluginSession.h"
#include "TestSupport.h"
#include "engine/CodeGenerator.h"
#include "plugin/PluginSettings.h"
#include "plugin/PluginState.h"

namespace chromasyn::plugin {
namespace {

using test::Expected;
using test::FakeEditor;
using test::kSource;
using test::Session;
using Boxes = std::vector<std::string>;
using Dialog = FakeEditor::Dialog;

// The defaults, for a document of another name or encoding.
Expected with(const std::string& language, const std::string& title,
              const std::string& encoding = "windows-1252") {
  Expected how;
  how.language = language;
  how.title = title;
  how.encoding = encoding;
  return how;
}

struct Case {
  const char* scenario;
  OutputFormat format;
  const char* fileName;  // the document, in the session's folder
  const char* document;
  const char* missingData;  // data file removed before the run, or ""
  Dialog answer;
  const char* proposed;  // proposed output name; "" when no dialog may appear
  const char* language;  // language the written file is coloured with; "" for none
  bool written;          // the proposed file is written
  Boxes boxes;           // "title: text"
  bool result;
};

// One whole command: the boxes it shows, the name it proposes and the file it writes.
void runScenario(const Case& c) {
  SCOPED_TRACE(c.scenario);
  Session session;
  session.open(c.fileName, c.document);
  session.editor.dialogAnswer = c.answer;
  if (*c.missingData) session.removeData(c.missingData);

  EXPECT_EQ(session.run(c.format), c.result);

  FakeEditor& editor = session.editor;
  EXPECT_EQ(editor.boxSummary(), c.boxes);
  for (const FakeEditor::Box& box : editor.boxes) {
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.style, kMbIconWarning);
  }
  if (*c.proposed) {
    ASSERT_EQ(editor.dialogs.size(), 1u);
    EXPECT_EQ(editor.dialogs[0].proposed, session.dir.file(c.proposed));
  } else {
    EXPECT_TRUE(editor.dialogs.empty());
  }
  if (c.written) {
    EXPECT_EQ(session.outputFiles(), std::vector<std::string>{c.proposed});
    EXPECT_EQ(chromasyn::test::readFile(session.dir.file(c.proposed)),
              session.expected(c.format, c.document, with(c.language, c.fileName)));
  } else {
    EXPECT_TRUE(session.outputFiles().empty());
  }
}

TEST(ConversionCommand, EachMenuFormat) {
  const Case cases[] = {
      {"html",
       Html,
       "main.cpp",
       kSource,
       "",
       Dialog::Confirm,
       "main.cpp.html",
       "cpp",
       true,
       {},
       true},
      {"xhtml",
       XHtml,
       "main.cpp",
       kSource,
       "",
       Dialog::Confirm,
       "main.cpp.xhtml",
       "cpp",
       true,
       {},
       true},
      {"rtf", Rtf, "main.cpp", kSource, "", Dialog::Confirm, "main.cpp.rtf", "cpp", true, {}, true},
      {"latex",
       Latex,
       "main.cpp",
       kSource,
       "",
       Dialog::Confirm,
       "main.cpp.tex",
       "cpp",
       true,
       {},
       true},
      {"tex", Tex, "main.cpp", kSource, "", Dialog::Confirm, "main.cpp.tex", "cpp", true, {}, true},
      {"xml", Xml, "main.cpp", kSource, "", Dialog::Confirm, "main.cpp.xml", "cpp", true, {}, true},
  };
  for (const Case& c : cases) runScenario(c);
}

TEST(ConversionCommand, Scenarios) {
  const Boxes unknown = {"Chromasyn ERROR: Unknown source file extension."};
  const Case cases[] = {
      {"empty document does nothing",
       Html,
       "main.cpp",
       "",
       "",
       Dialog::Confirm,
       "",
       "",
       false,
       {},
       false},
      {"missing filetypes.conf",
       Html,
       "main.cpp",
       kSource,
       "filetypes.conf",
       Dialog::Confirm,
       "",
       "",
       false,
       {"ERROR: Extensions file not found"},
       false},
      {"dialog cancelled",
       Html,
       "main.cpp",
       kSource,
       "",
       Dialog::Cancel,
       "main.cpp.html",
       "",
       false,
       {},
       false},
      {"missing theme writes nothing",
       Html,
       "main.cpp",
       kSource,
       "themes\\notepad_pp.style",
       Dialog::Confirm,
       "main.cpp.html",
       "",
       false,
       {"Chromasyn ERROR: Could not find formatting style."},
       false},
      {"unknown suffix is written uncoloured", Html, "notes.zzz", kSource, "", Dialog::Confirm,
       "notes.zzz.html", "", true, unknown, false},
      {"name without a dot is written uncoloured", Html, "Makefile", kSource, "", Dialog::Confirm,
       "Makefile.html", "", true, unknown, false},
      {"suffix outside the map names the language",
       Html,
       "x.lua",
       kSource,
       "",
       Dialog::Confirm,
       "x.lua.html",
       "lua",
       true,
       {},
       true},
      {"missing language file", Html, "a.h", kSource, "langDefs\\cpp.lang", Dialog::Confirm,
       "a.h.html", "", true, unknown, false},
  };
  for (const Case& c : cases) runScenario(c);
}

TEST(ConversionCommand, AsksTheEditorInOrderAndShowsTheSaveDialog) {
  Session session;
  ASSERT_TRUE(session.run(Html));
  const FakeEditor& editor = session.editor;
  const WindowHandle npp = FakeEditor::editorWindow();
  const WindowHandle view = FakeEditor::mainView();
  const MessageWParam textBytes = std::string(kSource).size() + 1;
  // Without a folder for plug-in settings the editor is asked twice, the second time with a
  // buffer as editors before the length query need it; without a theme setting, for dark mode.
  const std::vector<FakeEditor::Message> expected = {{npp, kNppmGetCurrentScintilla, 0},
                                                     {view, kSciGetLength, 0},
                                                     {view, kSciGetSelectionEmpty, 0},
                                                     {view, kSciGetText, textBytes},
                                                     {view, kSciGetCodePage, 0},
                                                     {npp, kNppmGetFullCurrentPath, 260},
                                                     {npp, kNppmGetFileName, 100},
                                                     {npp, kNppmGetPluginsConfigDir, 0},
                                                     {npp, kNppmGetPluginsConfigDir, 1024},
                                                     {npp, kNppmIsDarkModeEnabled, 0}};
  ASSERT_EQ(editor.messages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(editor.messages[i].window, expected[i].window);
    EXPECT_EQ(editor.messages[i].message, expected[i].message);
    EXPECT_EQ(editor.messages[i].wParam, expected[i].wParam);
  }
  ASSERT_EQ(editor.dialogs.size(), 1u);
  const FakeEditor::SaveDialog& dialog = editor.dialogs[0];
  EXPECT_EQ(dialog.owner, npp);
  EXPECT_EQ(dialog.filter, (std::vector<std::string>{"All files (*.*)", "*.*"}));
  EXPECT_EQ(dialog.filterIndex, 1u);
  EXPECT_EQ(dialog.capacity, 260u);
  EXPECT_EQ(dialog.flags, kOfnExplorer | kOfnCreatePrompt | kOfnOverwritePrompt);
}

TEST(ConversionCommand, ConvertsTheSecondViewWhenItIsCurrent) {
  Session session;
  session.editor.currentView = 1;
  session.editor.otherDocument = "int unused;\n";
  ASSERT_TRUE(session.run(Html));
  EXPECT_EQ(session.editor.messages[1].window, FakeEditor::secondView());
  EXPECT_EQ(chromasyn::test::readFile(session.dir.file("main.cpp.html")),
            session.expected(Html, kSource, with("cpp", "main.cpp")));
}

TEST(ConversionCommand, WritesWhereTheUserChose) {
  Session session;
  session.editor.dialogAnswer = Dialog::Choose;
  session.editor.chosenPath = session.dir.file("elsewhere.htm");
  ASSERT_TRUE(session.run(Html));
  EXPECT_EQ(session.outputFiles(), std::vector<std::string>{"elsewhere.htm"});
}

TEST(ConversionCommand, UnwritableOutputPath) {
  struct Case {
    const char* scenario;
    std::string chosen;
  };
  chromasyn::test::TempDir other;
  const Case cases[] = {
      {"folder does not exist", other.file("no-such-folder/main.cpp.html")},
      {"name is a folder", other.path()},
      // The core would take an empty name for its standard output.
      {"dialog confirms an empty name", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Session session;
    session.editor.dialogAnswer = Dialog::Choose;
    session.editor.chosenPath = c.chosen;
    EXPECT_FALSE(session.run(Html));
    EXPECT_EQ(session.editor.boxSummary(), Boxes{"Chromasyn ERROR: Could not write output file."});
    EXPECT_TRUE(session.outputFiles().empty());
  }
}

// The view hands over its bytes up to the first NUL; nothing after it reaches the document.
TEST(ConversionCommand, TextEndsAtTheFirstNul) {
  Session session;
  session.editor.document = std::string("int a;\0int b;\n", 14);
  ASSERT_TRUE(session.run(Html));
  EXPECT_EQ(chromasyn::test::readFile(session.dir.file("main.cpp.html")),
            session.expected(Html, "int a;", with("cpp", "main.cpp")));
}

// The first listing of a suffix wins, and a suffix once known keeps its language for the life
// of the process even when filetypes.conf changes; new suffixes are still picked up.
TEST(ConversionCommand, ExtensionMapAcrossTwoRuns) {
  Session session;
  ASSERT_TRUE(session.run(Html));
  EXPECT_EQ(chromasyn::test::readFile(session.dir.file("main.cpp.html")),
            session.expected(Html, kSource, with("cpp", "main.cpp")));

  session.writeData("filetypes.conf", "$ext(other)=cpp new\n$ext(cpp)=c\n");
  ASSERT_TRUE(session.run(Html));
  EXPECT_EQ(chromasyn::test::readFile(session.dir.file("main.cpp.html")),
            session.expected(Html, kSource, with("cpp", "main.cpp")));
  EXPECT_EQ(session.state.extensionMap().at("cpp"), "cpp");
  EXPECT_EQ(session.state.extensionMap().at("new"), "other");

  session.open("x.new", kSource);
  ASSERT_TRUE(session.run(Html));
  EXPECT_EQ(chromasyn::test::readFile(session.dir.file("x.new.html")),
            session.expected(Html, kSource, with("other", "x.new")));
  // The two languages really colour differently, so the comparisons above tell them apart.
  EXPECT_NE(session.expected(Html, kSource, with("other", "x.new")),
            session.expected(Html, kSource, with("cpp", "x.new")));
}

// A UTF-8 document in a folder with a non-ASCII name: the path reaches the file system as
// UTF-8, the document declares UTF-8, and its title keeps its letters.
TEST(ConversionCommand, Utf8Document) {
  Session session;
  const std::string folder = session.dir.file(
      "Gr\xc3\xbc\xc3\x9f"
      "e");
  std::filesystem::create_directory(folder);
  const std::string text = "int x; // \xc3\xa9t\xc3\xa9 \xe2\x82\xac\n";
  session.editor.document = text;
  session.editor.fileName = "caf\xc3\xa9.cpp";
  session.editor.fullPath = folder + "/caf\xc3\xa9.cpp";
  session.editor.codePage = kCodePageUtf8;
  ASSERT_TRUE(session.run(Html));
  EXPECT_EQ(session.editor.dialogs[0].proposed, folder + "/caf\xc3\xa9.cpp.html");
  const std::string written = chromasyn::test::readFile(folder + "/caf\xc3\xa9.cpp.html");
  EXPECT_EQ(written, session.expected(Html, text, with("cpp", "caf\xc3\xa9.cpp", "UTF-8")));
  EXPECT_NE(written.find("UTF-8"), std::string::npos);
  EXPECT_NE(written.find("<title>caf\xc3\xa9.cpp</title>"), std::string::npos);
}

// The reason documents declare their code page: accented letters are well-formed XML only under
// a declared encoding, and LaTeX reads them only with the matching input setup. Each document is
// handed to its real consumer.
TEST(ConversionCommand, AccentedDocumentsOpenInTheirConsumers) {
  struct Document {
    const char* label;
    unsigned codePage;
    const char* text;
  };
  const Document documents[] = {
      {"UTF-8", kCodePageUtf8, "int caf\xc3\xa9 = 1; // d\xc3\xa9j\xc3\xa0 vu, 5 \xe2\x82\xac\n"},
      {"windows-1252", 1252, "int caf\xe9 = 1; // d\xe9j\xe0 vu, 5 \x80\n"},
  };
  struct Consumer {
    OutputFormat format;
    const char* suffix;
    const char* command;  // run in the document's folder with the file name appended
  };
  const Consumer consumers[] = {
      {XHtml, ".xhtml", "xmllint --noout --nonet"},
      {Xml, ".xml", "xmllint --noout --nonet"},
      {Latex, ".tex", "pdflatex -interaction=nonstopmode -halt-on-error"},
  };
  std::string skipped;
  for (const Consumer& consumer : consumers) {
    const std::string tool(consumer.command, std::string(consumer.command).find(' '));
    if (std::system(("command -v " + tool + " >/dev/null").c_str()) != 0) {
      skipped += " " + std::string(consumer.suffix);
      continue;
    }
    for (const Document& document : documents) {
      SCOPED_TRACE(std::string(document.label) + consumer.suffix);
      Session session;
      session.editor.document = document.text;
      session.editor.codePage = document.codePage;
      ASSERT_TRUE(session.run(consumer.format));
      const std::string command = "cd '" + session.dir.path() + "' && " + consumer.command +
                                  " main.cpp" + consumer.suffix + " >consumer.log 2>&1 </dev/null";
      EXPECT_EQ(std::system(command.c_str()), 0)
          << chromasyn::test::readFile(session.dir.file("consumer.log"));
    }
  }
  if (!skipped.empty()) GTEST_SKIP() << "consumer not installed for" << skipped;
}

// Documents in an ANSI code page declare it, and their title is written in it.
TEST(ConversionCommand, AnsiDocument) {
  struct Case {
    unsigned viewCodePage;
    unsigned systemCodePage;
    const char* encoding;
  };
  const Case cases[] = {
      {0, 1252, "windows-1252"},
      {1251, 1252, "windows-1251"},
      {0, 65001, "UTF-8"},  // a system whose ANSI code page is UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    Session session;
    session.editor.codePage = c.viewCodePage;
    session.editor.systemCodePage = c.systemCodePage;
    session.editor.fileName = "caf\xc3\xa9.cpp";  // UTF-8 here; the editor sends UTF-16
    ASSERT_TRUE(session.run(Html));
    const std::string title = std::string(c.encoding) == "UTF-8" ? "caf\xc3\xa9.cpp"
                              : c.viewCodePage == 1251           ? "caf?.cpp"
                                                                 : "caf\xe9.cpp";
    const std::string written = chromasyn::test::readFile(session.dir.file("main.cpp.html"));
    EXPECT_EQ(written, session.expected(Html, kSource, with("cpp", title, c.encoding)));
    EXPECT_NE(written.find(c.encoding), std::string::npos);
    EXPECT_NE(written.find("<title>" + title + "</title>"), std::string::npos);
  }
}

// The data folder that the release ships, installed as the plug-in's data: the documents users
// convert get their language and theme without a message.
TEST(ConversionCommand, ShippedData) {
  namespace fs = std::filesystem;
  struct Case {
    OutputFormat format;
    const char* fileName;
    const char* language;
  };
  const Case cases[] = {
      {Html, "main.cpp", "cpp"},   {XHtml, "main.cpp", "cpp"},  {Rtf, "main.cpp", "cpp"},
      {Latex, "main.cpp", "cpp"},  {Tex, "main.cpp", "cpp"},    {Xml, "main.cpp", "cpp"},
      {Html, "header.h", "c"},  // "h" is listed for C before C++
      {Html, "tool.py", "python"}, {Html, "Main.java", "java"},
  };
  const fs::path data = fs::path(chromasyn::test::sourceDir()) / "data";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fileName) + outputSuffix(c.format));
    Session session;
    session.writeData("filetypes.conf",
                      chromasyn::test::readFile((data / "filetypes.conf").string()));
    session.writeData("themes\\notepad_pp.style",
                      chromasyn::test::readFile((data / "themes" / "notepad_pp.style").string()));
    for (const auto& entry : fs::directory_iterator(data / "langDefs")) {
      session.writeData("langDefs\\" + entry.path().filename().string(),
                        chromasyn::test::readFile(entry.path().string()));
    }
    session.open(c.fileName, kSource);
    ASSERT_TRUE(session.run(c.format));
    EXPECT_TRUE(session.editor.boxes.empty());
    EXPECT_EQ(chromasyn::test::readFile(
                  session.dir.file(c.fileName + std::string(outputSuffix(c.format)))),
              session.expected(c.format, kSource, with(c.language, c.fileName)));
  }
}

// The output name must fit the 260-character buffer with its NUL; a path is never cut short.
TEST(ConversionCommand, PathTooLong) {
  struct Case {
    std::size_t pathLength;  // characters of the document's full path
    bool fits;
  };
  const Case cases[] = {{254, true}, {255, false}, {259, false}, {300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pathLength);
    Session session;
    session.editor.fullPath = std::string(c.pathLength - 4, 'p') + ".cpp";
    session.editor.dialogAnswer = Dialog::Cancel;
    EXPECT_FALSE(session.run(Html));
    if (c.fits) {
      EXPECT_TRUE(session.editor.boxes.empty());
      ASSERT_EQ(session.editor.dialogs.size(), 1u);
      EXPECT_EQ(session.editor.dialogs[0].proposed, session.editor.fullPath + ".html");
    } else {
      EXPECT_EQ(session.editor.boxSummary(), Boxes{"Chromasyn ERROR: Path too long."});
      EXPECT_TRUE(session.editor.dialogs.empty());
    }
  }
}

// A file name that does not fit the editor's 100-character name buffer still selects its
// language and titles the document: it is the last part of the full path.
TEST(ConversionCommand, LongFileNameComesFromThePath) {
  Session session;
  const std::string name = std::string(120, 'n') + ".cpp";
  session.open(name, kSource);
  ASSERT_TRUE(session.run(Html));
  EXPECT_TRUE(session.editor.boxes.empty());
  EXPECT_EQ(chromasyn::test::readFile(session.dir.file(name + ".html")),
            session.expected(Html, kSource, with("cpp", name)));
}

TEST(ConversionCommand, OutputSuffixes) {
  struct Case {
    OutputFormat format;
    const char* suffix;
  };
  const Case cases[] = {{Html, ".html"}, {XHtml, ".xhtml"},   {Tex, ".tex"},
                        {Latex, ".tex"}, {Rtf, ".rtf"},       {Xml, ".xml"},
                        {Ansi, ".ansi"}, {Xterm256, ".html"}, {Html32, ".html"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suffix);
    EXPECT_STREQ(outputSuffix(c.format), c.suffix);
  }
}

}  // namespace
}  // namespace chromasyn::plugin

namespace chromasyn::plugin {
namespace {

using test::Expected;
using test::FakeEditor;
using test::kSource;
using test::Session;

// Only the selection is converted, from wherever it starts and ends; line numbers count from
// the line it starts in.
TEST(ConversionCommand, Selection) {
  const std::string document = "int a;\nint b = 1;\n  return b;\nint c;\n";
  struct Case {
    const char* scenario;
    std::size_t start, end;  // byte offsets into the document
    bool lineNumbers;
    const char* converted;
    int firstLine;
  };
  const Case cases[] = {
      {"no selection: the whole document", 0, 0, false, document.c_str(), 1},
      {"whole lines", 7, 30, false, "int b = 1;\n  return b;\n", 2},
      {"inside one line", 11, 16, false, "b = 1", 2},
      {"across lines, numbered from the first", 11, 32, true, "b = 1;\n  return b;\nin", 2},
      {"from the last line", 30, 37, true, "int c;\n", 4},
      {"everything, numbered", 0, document.size(), true, document.c_str(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Session session;
    session.open("main.cpp", document);
    session.editor.selectionStart = c.start;
    session.editor.selectionEnd = c.end;
    if (c.lineNumbers) session.writeSettings("$line-numbers=true\n");
    ASSERT_TRUE(session.run(Html));
    Expected how;
    how.lineNumbers = c.lineNumbers;
    how.firstLine = c.firstLine;
    EXPECT_EQ(chromasyn::test::readFile(session.dir.file("main.cpp.html")),
              session.expected(Html, c.converted, how));
  }
}

// A suffix without a definition of ours falls back to the language the editor shows; only when
// that has none either is the document written uncoloured with the old message.
TEST(ConversionCommand, EditorsLanguage) {
  const std::vector<std::string> unknown = {"Chromasyn ERROR: Unknown source file extension."};
  struct Case {
    const char* fileName;
    const char* editorShows;  // "": the editor does not answer
    const char* language;     // the written file's colouring; "" for none
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"new 1", "C++", "cpp", {}},                        // never saved
      {"README", "Lua", "lua", {}},                       // no suffix
      {"notes.zzz", "lua", "lua", {}},                    // a suffix of no language
      {"main.cpp", "Lua", "cpp", {}},                     // the suffix's language comes first
      {"x.lua", "C++", "lua", {}},                        // a suffix that names a language itself
      {"new 1", "Normal text", "", unknown},              // the editor colours nothing either
      {"new 1", "Markdown (preinstalled)", "", unknown},  // none of ours in this data
      {"new 1", "", "", unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fileName) + " shown as " + c.editorShows);
    Session session;
    session.open(c.fileName, kSource);
    session.editor.languageName = c.editorShows;
    session.run(Html);
    EXPECT_EQ(session.editor.boxSummary(), c.boxes);
    Expected how;
    how.language = c.language;
    how.title = c.fileName;
    EXPECT_EQ(chromasyn::test::readFile(session.dir.file(std::string(c.fileName) + ".html")),
              session.expected(Html, kSource, how));
  }
}

// Each setting as the written document shows it; a commented-out file, as the Settings entry
// creates it, changes nothing.
TEST(ConversionCommand, Settings) {
  struct Case {
    const char* scenario;
    OutputFormat format;
    std::string settings;
    Expected how;
  };
  const auto expect = [](auto change) {
    Expected how;
    change(how);
    return how;
  };
  const Case cases[] = {
      {"commented defaults", Html, defaultSettingsText(), {}},
      {"commented defaults, RTF", Rtf, defaultSettingsText(), {}},
      {"theme by name", Html, "$theme=midnight\n",
       expect([](Expected& e) { e.theme = "midnight"; })},
      {"theme by file name", Html, "$theme=midnight.Style\n",
       expect([](Expected& e) { e.theme = "midnight"; })},
      {"line numbers", Xml, "$line-numbers=yes\n",
       expect([](Expected& e) { e.lineNumbers = true; })},
      {"font and size", Html, "$font=Consolas\n$font-size=12\n",
       expect([](Expected& e) { e.font = "Consolas", e.fontSize = "12"; })},
      {"font and size, RTF", Rtf, "$font = Lucida Console \n$FONT-SIZE=9\r\n",
       expect([](Expected& e) { e.font = "Lucida Console", e.fontSize = "9"; })},
      // A font's name and points would break TeX's font switch and size command.
      {"LaTeX keeps its font", Latex, "$font=Consolas\n$font-size=12\n", {}},
      {"TeX keeps its font", Tex, "$font=Consolas\n$font-size=12\n", {}},
      {"tabs and wrapping", Html, "$tab-width=8\n$wrap=smart\n$line-length=12\n",
       expect([](Expected& e) { e.tabWidth = 8, e.wrap = Smart, e.lineLength = 12; })},
      {"simple wrapping", Tex, "$wrap=Simple\n$line-length=10\n",
       expect([](Expected& e) { e.wrap = Simple, e.lineLength = 10; })},
      {"tabs kept", Html, "$tab-width=0\n", expect([](Expected& e) { e.tabWidth = 0; })},
      {"byte-order mark and a later repeat", Html,
       "\xEF\xBB\xBF$theme=notepad_pp\n$theme=midnight\n",
       expect([](Expected& e) { e.theme = "midnight"; })},
      {"empty values keep the defaults", Html, "$theme=\n$font-size=\n", {}},
  };
  const std::string text = "int main() {\n\treturn 0; /* a comment long enough to wrap */\n}\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Session session;
    session.open("main.cpp", text);
    session.writeSettings(c.settings);
    ASSERT_TRUE(session.run(c.format));
    EXPECT_TRUE(session.editor.boxes.empty());
    EXPECT_EQ(chromasyn::test::readFile(
                  session.dir.file("main.cpp" + std::string(outputSuffix(c.format)))),
              session.expected(c.format, text, c.how));
  }
}

// A malformed setting is reported once per editor session, with the file and the line, and its
// default is used; the well-formed ones around it still apply.
TEST(ConversionCommand, MalformedSettingsAreReportedOnce) {
  Session session;
  session.writeSettings(
      "# comment\n"
      "$line-numbers=maybe\n"
      "$theme=midnight\n"
      "theme=notepad_pp\n"
      "$colour=red\n"
      "$tab-width=-2\n"
      "$theme=nonexistent\n");
  const std::string file = session.settingsPath();
  EXPECT_FALSE(session.run(Html));  // a problem was reported
  EXPECT_EQ(session.editor.boxSummary(),
            std::vector<std::string>{
                "Chromasyn settings: " + file +
                ", line 2: line-numbers must be true or false, not \"maybe\"; the default is "
                "used.\r\n" +
                file + ", line 4: not a setting; settings are written $name=value.\r\n" + file +
                ", line 5: unknown setting \"colour\".\r\n" + file +
                ", line 6: tab-width must be a whole number from 0 (tabs kept) to 100, not "
                "\"-2\"; the default is used.\r\n" +
                file +
                ", line 7: theme must be a theme's name or the path of a .style file that "
                "exists, not \"nonexistent\"; the default is used."});
  Expected how;
  how.theme = "midnight";
  EXPECT_EQ(chromasyn::test::readFile(session.dir.file("main.cpp.html")),
            session.expected(Html, kSource, how));

  session.editor.boxes.clear();
  EXPECT_TRUE(session.run(Html));
  EXPECT_TRUE(session.editor.boxes.empty());

  // A new mistake is new news.
  session.writeSettings("$wrap=sometimes\n");
  session.run(Rtf);
  EXPECT_EQ(session.editor.boxSummary(),
            std::vector<std::string>{"Chromasyn settings: " + file +
                                     ", line 1: wrap must be none, simple or smart, not "
                                     "\"sometimes\"; the default is used."});
}

// In dark mode a document gets a dark theme unless the settings name one.
TEST(ConversionCommand, DarkMode) {
  struct Case {
    bool dark;
    const char* settings;  // nullptr: no settings file
    const char* theme;
  };
  const Case cases[] = {
      {true, nullptr, "midnight"},
      {true, "#$theme=notepad_pp\n", "midnight"},
      {true, "$theme=notepad_pp\n", "notepad_pp"},
      {false, nullptr, "notepad_pp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dark ? "dark" : "light") + (c.settings ? c.settings : " (no file)"));
    Session session;
    session.editor.darkMode = c.dark;
    if (c.settings) session.writeSettings(c.settings);
    ASSERT_TRUE(session.run(Html));
    Expected how;
    how.theme = c.theme;
    EXPECT_EQ(chromasyn::test::readFile(session.dir.file("main.cpp.html")),
              session.expected(Html, kSource, how));
  }
}

// Opening the written document is off unless set, and only follows a document really written.
TEST(ConversionCommand, OpenAfterWriting) {
  struct Case {
    const char* scenario;
    const char* settings;
    FakeEditor::Dialog answer;
    bool opened;
  };
  const Case cases[] = {
      {"off by default", "", FakeEditor::Dialog::Confirm, false},
      {"on", "$open-after-writing=true\n", FakeEditor::Dialog::Confirm, true},
      {"cancelled", "$open-after-writing=true\n", FakeEditor::Dialog::Cancel, false},
      {"not written", "$open-after-writing=true\n", FakeEditor::Dialog::Choose, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Session session;
    session.writeSettings(c.settings);
    session.editor.dialogAnswer = c.answer;
    session.editor.chosenPath = session.dir.file("no-such-folder/x.html");
    session.run(Xml);
    if (!c.opened) {
      EXPECT_TRUE(session.editor.shellCalls.empty());
      continue;
    }
    ASSERT_EQ(session.editor.shellCalls.size(), 1u);
    const FakeEditor::ShellCall& call = session.editor.shellCalls[0];
    EXPECT_EQ(call.owner, FakeEditor::editorWindow());
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(call.address, session.dir.file("main.cpp.xml"));
    EXPECT_EQ(call.parameters, "");
    EXPECT_EQ(call.directory, "");
    EXPECT_EQ(call.showState, kSwShowNormal);
  }
}

}  // namespace
}  // namespace chromasyn::plugin
