#include "plugin/PluginExports.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "FakeEditor.h"
#include "TestSupport.h"
#include "config/ProjectInfo.h"
#include "engine/CodeGenerator.h"
#include "plugin/MenuCommands.h"
#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

using test::FakeEditor;

// Each test gets a fresh process-wide state over its own fake editor, as after loading the module.
class PluginExports : public ::testing::Test {
 protected:
  void SetUp() override {
    installHost(&editor);
    setInfo(FakeEditor::windows());
  }
  void TearDown() override { installHost(nullptr); }

  // Clicks menu row `row` the way the editor does: through the table's function pointer, which
  // only a clickable item has.
  void click(int row) {
    int count = 0;
    FuncItem* menu = getFuncsArray(&count);
    ASSERT_LT(row, count);
    ASSERT_NE(menu[row].function, nullptr) << "row " << row << " is a separator";
    menu[row].function();
  }

  FakeEditor editor;
};

// The eleven entries the plug-in always had, then the new ones. The editor draws an entry without
// a function as a separator and never sends it a command; the dashes of the name are not shown.
TEST_F(PluginExports, MenuTable) {
  struct Row {
    const char* name;
    bool separator;
  };
  const Row rows[] = {
      {"HTML", false},
      {"XHTML", false},
      {"RTF", false},
      {"LaTeX", false},
      {"TeX", false},
      {"XML", false},
      {"----", true},
      {"Help", false},
      {"Chromasyn website", false},
      {"-----", true},
      {"About Chromasyn", false},
      {"------", true},
      {"Copy RTF to clipboard", false},
      {"Copy HTML to clipboard", false},
      {"Copy all formats to clipboard", false},
      {"-------", true},
      {"Settings", false},
  };
  int count = 0;
  FuncItem* menu = getFuncsArray(&count);
  ASSERT_EQ(count, static_cast<int>(std::size(rows)));
  ASSERT_NE(menu, nullptr);
  for (int row = 0; row < count; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(toUtf8(menu[row].name, wideLength(menu[row].name, kMenuNameLength)), rows[row].name);
    EXPECT_EQ(menu[row].function == nullptr, rows[row].separator);
    EXPECT_EQ(menu[row].commandId, 0);
    EXPECT_FALSE(menu[row].checkedOnStart);
    EXPECT_EQ(menu[row].shortcut, nullptr);
    // Through the portable entry point a separator still does nothing at all.
    if (rows[row].separator) runMenuEntry(*processState(), row);
  }
  EXPECT_TRUE(editor.messages.empty());
  EXPECT_TRUE(editor.boxes.empty());
  // The editor keeps the table and writes its command ids into it.
  EXPECT_EQ(getFuncsArray(&count), menu);
}

TEST_F(PluginExports, NameAndUnicodeExports) {
  const WideChar* name = getName();
  EXPECT_EQ(toUtf8(name, wideLength(name, 64)), "Chromasyn Syntax");
  EXPECT_EQ(isUnicode(), 1);
  EXPECT_EQ(messageProc(0x0111, 1, 2), 0);
  beNotified(nullptr);
  EXPECT_TRUE(editor.messages.empty());
  EXPECT_TRUE(editor.boxes.empty());
}

TEST_F(PluginExports, PluginDirIsBelowTheHostProgramFolder) {
  EXPECT_EQ(processState()->pluginDir(), "C:\\Apps\\Editor\\plugins\\NPPChromasyn\\");
}

TEST_F(PluginExports, HelpBox) {
  click(7);
  ASSERT_EQ(editor.boxes.size(), 1u);
  const FakeEditor::Box& box = editor.boxes[0];
  EXPECT_EQ(box.owner, FakeEditor::editorWindow());
  EXPECT_EQ(box.title, "Chromasyn Plugin Help");
  EXPECT_EQ(box.style, kMbIconInformation);
  EXPECT_EQ(box.text,
            "This plugin converts the current document to highlighted HTML, LaTeX, TeX, RTF or "
            "XML.\r\n"
            "The result is saved in the same directory as the source file.\r\n"
            "\r\n"
            "You may modify the language definitions and the highlighting style,\r\n"
            "which are defined in PLUGIN_DIR\\NPPChromasyn\\.\r\n"
            "The manual is at " +
                std::string(kManualUrl) +
                "\r\n"
                "\r\n"
                "Have fun!\r\n");
}

TEST_F(PluginExports, AboutBox) {
  click(10);
  ASSERT_EQ(editor.boxes.size(), 1u);
  const FakeEditor::Box& box = editor.boxes[0];
  EXPECT_EQ(box.owner, FakeEditor::editorWindow());
  EXPECT_EQ(box.title, "About Chromasyn Plugin");
  EXPECT_EQ(box.style, kMbIconInformation);
  EXPECT_EQ(
      box.text,
      "Chromasyn N++ Plugin version " + std::string(kPluginVersion) +
          " (chromasyn core: " + std::string(kCoreVersion) +
          ")\r\n"
          "Colours the current document by its language and saves it as a document of its "
          "own.\r\n"
          "\r\n"
          "Please do not post Chromasyn bugs in the Notepad++ bug tracker unless you believe\r\n"
          "the cause is Notepad++ and not Chromasyn.\r\n"
          "\r\n"
          "The full-featured command-line program is available at " +
          std::string(kProjectUrl));
}

TEST_F(PluginExports, WebsiteOpensTheProjectAddressHidden) {
  click(8);
  ASSERT_EQ(editor.shellCalls.size(), 1u);
  const FakeEditor::ShellCall& call = editor.shellCalls[0];
  EXPECT_EQ(call.owner, FakeEditor::editorWindow());
  EXPECT_EQ(call.verb, "open");
  EXPECT_EQ(call.address, kProjectUrl);
  EXPECT_EQ(call.parameters, "");
  EXPECT_EQ(call.directory, ".");
  EXPECT_EQ(call.showState, kSwHide);
  EXPECT_TRUE(editor.boxes.empty());
}

// Each format row, clicked through the table, converts to its own format: the proposal carries
// the row's suffix and the written document is the one that format's generator writes. The
// other command rows run their own commands.
TEST_F(PluginExports, CommandRowsRunTheirCommands) {
  struct Case {
    int row;
    OutputFormat format;
    const char* suffix;
  };
  const Case cases[] = {{0, Html, ".html"}, {1, XHtml, ".xhtml"}, {2, Rtf, ".rtf"},
                        {3, Latex, ".tex"}, {4, Tex, ".tex"},     {5, Xml, ".xml"}};
  chromasyn::test::TempDir dir;
  const std::string data = dir.path() + "/plugins\\NPPChromasyn\\";
  dir.write("plugins\\NPPChromasyn\\filetypes.conf", "$ext(cpp)=cpp\n");
  dir.write(
      "plugins\\NPPChromasyn\\themes\\notepad_pp.style",
      chromasyn::test::readFile(chromasyn::test::sourceDir() + "/data/themes/notepad_pp.style"));
  dir.write("plugins\\NPPChromasyn\\langDefs\\cpp.lang",
            chromasyn::test::readFile(chromasyn::test::sourceDir() + "/data/langDefs/cpp.lang"));
  editor.folder = dir.path() + "/";
  installHost(&editor);  // a fresh state over the new folder
  setInfo(FakeEditor::windows());
  editor.document = "int main() { return 0; }\n";
  editor.fileName = "main.cpp";
  editor.fullPath = dir.file("main.cpp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    editor.dialogs.clear();
    click(c.row);
    EXPECT_TRUE(editor.boxes.empty());
    ASSERT_EQ(editor.dialogs.size(), 1u);
    const std::string written = editor.fullPath + c.suffix;
    EXPECT_EQ(editor.dialogs[0].proposed, written);

    auto generator = createGenerator(c.format);
    generator->loadTheme(data + "themes\\notepad_pp.style");
    generator->setIncludeStyle(true);
    generator->setTitle("main.cpp");
    generator->setPreformatting(None, 80, 4);
    generator->setEncoding("windows-1252");
    generator->loadLanguage(data + "langDefs\\cpp.lang");
    EXPECT_EQ(chromasyn::test::readFile(written), generator->generateString(editor.document));
  }

  // The copy rows, each with its formats, and the settings row.
  struct Copy {
    int row;
    bool rtf, html, text;
  };
  for (const Copy& c :
       {Copy{12, true, false, false}, Copy{13, false, true, false}, Copy{14, true, true, true}}) {
    SCOPED_TRACE(c.row);
    editor.clipboards.clear();
    click(c.row);
    EXPECT_TRUE(editor.boxes.empty());
    ASSERT_EQ(editor.clipboards.size(), 1u);
    EXPECT_EQ(!editor.clipboards[0].rtf.empty(), c.rtf);
    EXPECT_EQ(!editor.clipboards[0].html.empty(), c.html);
    EXPECT_EQ(!editor.clipboards[0].text.empty(), c.text);
  }
  editor.configFolder = dir.file("config/");
  click(16);
  EXPECT_EQ(editor.opened, std::vector<std::string>{editor.configFolder + "NPPChromasyn.conf"});
}

// A host whose calls fail by throwing, as a platform layer may on exhausted memory.
class ThrowingEditor : public FakeEditor {
 public:
  MessageResult sendMessage(WindowHandle, unsigned, MessageWParam, MessageLParam) override {
    throw std::runtime_error("no answer");
  }
};

TEST(PluginExportsBoundary, NoExceptionLeavesAMenuCommand) {
  ThrowingEditor editor;
  installHost(&editor);
  setInfo(FakeEditor::windows());
  int count = 0;
  FuncItem* menu = getFuncsArray(&count);
  ASSERT_EQ(count, kMenuEntryCount);
  EXPECT_NO_THROW(menu[0].function());
  ASSERT_EQ(editor.boxes.size(), 1u);
  EXPECT_EQ(editor.boxes[0].title, "Chromasyn ERROR");
  EXPECT_EQ(editor.boxes[0].text, "Unexpected error: no answer");
  EXPECT_EQ(editor.boxes[0].style, kMbIconWarning);
  installHost(nullptr);
}

TEST(PluginExportsBoundary, WithoutAHostExportsAnswerSafely) {
  installHost(nullptr);
  int count = -1;
  EXPECT_EQ(getFuncsArray(&count), nullptr);
  EXPECT_EQ(count, 0);
  setInfo(FakeEditor::windows());
  EXPECT_EQ(processState(), nullptr);
}

}  // namespace
}  // namespace chromasyn::plugin
