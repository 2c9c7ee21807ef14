/*
 * Checks where the plug-in looks for its settings file, what the default file says and what the
 * Settings menu entry does with it. The path test needs only a fake editor and a state, while the
 * others run whole sessions on real temporary files. The default text is tested by feeding it back
 * as a settings file and comparing the converted documents with those of the core.
 */
#include "plugin/PluginSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeEditor.h"
#include "PluginSession.h"
#include "TestSupport.h"
#include "plugin/MenuCommands.h"

namespace chromasyn::plugin {
namespace {

using test::FakeEditor;
using test::Session;

TEST(PluginSettings, FileIsInTheEditorsFolderForPluginSettings) {
  struct Case {
    const char* folder;
    bool answersLength;
    const char* path;
  };
  // The folder is joined with exactly one backslash, whether or not it already ends in one, and an
  // empty folder gives an empty path. The literals are split after \x9c because the b that follows
  // would otherwise be read as another hex digit.
  const Case cases[] = {
      {"C:\\Users\\Ann\\AppData\\Roaming\\Notepad++\\plugins\\config", true,
       "C:\\Users\\Ann\\AppData\\Roaming\\Notepad++\\plugins\\config\\NPPChromasyn.conf"},
      {"D:\\\xc3\x9c"
       "bung\\config\\",
       true,
       "D:\\\xc3\x9c"
       "bung\\config\\NPPChromasyn.conf"},
      {"C:\\npp\\plugins\\Config", false, "C:\\npp\\plugins\\Config\\NPPChromasyn.conf"},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    FakeEditor editor;
    editor.configFolder = c.folder;
    editor.answersConfigLength = c.answersLength;
    PluginState state(editor);
    state.setWindows(FakeEditor::windows());
    EXPECT_EQ(settingsFilePath(state), c.path);
  }
}

// The defaults the file shows are the real ones: with every "#" in front of a setting removed,
// the documents are the same as without a settings file.
TEST(PluginSettings, DefaultFileShowsTheDefaults) {
  std::string uncommented;
  const std::string text = defaultSettingsText();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    // This must stop the test when no line end is found: npos + 2 wraps round to 1, and the loop
    // would start over near the beginning of the text.
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    const std::string line = text.substr(at, end - at);
    EXPECT_TRUE(line.empty() || line[0] == '#') << line;
    // Only lines starting with "#$" hold settings; other "#" lines are prose. For example,
    // "#$tab-width=4" followed by CR LF is collected as "$tab-width=4" with a plain LF.
    if (line.rfind("#$", 0) == 0) uncommented += line.substr(1) + "\n";
    at = end + 2;
  }
  EXPECT_EQ(uncommented,
            "$theme=notepad_pp\n$line-numbers=false\n$font=Courier New\n$font-size=10\n"
            "$tab-width=4\n$wrap=none\n$line-length=80\n$open-after-writing=false\n");
  // expected() is called with its defaults and so sets no font or size, which means the explicit
  // Courier New and 10 must produce the same bytes as leaving them out. No shell call may happen,
  // since open-after-writing is false.
  for (OutputFormat format : {Html, Rtf, Latex, Xml}) {
    SCOPED_TRACE(outputSuffix(format));
    Session session;
    session.writeSettings(uncommented);
    ASSERT_TRUE(session.run(format));
    EXPECT_TRUE(session.editor.boxes.empty());
    EXPECT_TRUE(session.editor.shellCalls.empty());
    EXPECT_EQ(
        chromasyn::test::readFile(session.dir.file("main.cpp" + std::string(outputSuffix(format)))),
        session.expected(format, test::kSource));
  }
}

// The Settings entry opens the file in the editor, creating it with the defaults when missing.
TEST(PluginSettings, SettingsEntry) {
  using Boxes = std::vector<std::string>;
  struct Case {
    const char* scenario;
    const char* folder;    // below the session's folder; nullptr: the editor names none
    const char* existing;  // the file's content before; nullptr: no file
    bool opened;
    const char* box;  // "" for none
  };
  // "cannot create" is a marker rather than the box's text, because the real message contains the
  // temporary path, known only at run time.
  const Case cases[] = {
      {"created", "config/", nullptr, true, ""},
      {"created with its folder", "new/config/", nullptr, true, ""},
      {"an existing file is kept", "config/", "$theme=midnight\n", true, ""},
      {"no folder for plug-in settings", nullptr, nullptr, false,
       "Chromasyn ERROR: The editor names no folder for plug-in settings."},
      {"folder cannot be made", "blocked/config/", nullptr, false, "cannot create"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    Session session;
    // A regular file named blocked makes it impossible to create the folder blocked/config/ below
    // it. The other cases do not use that name.
    session.dir.write("blocked", "a file where a folder should be");
    std::string path;
    if (c.folder) {
      session.editor.configFolder = session.dir.file(c.folder);
      path = session.editor.configFolder + "NPPChromasyn.conf";
    }
    // A case with existing content must also name a folder, since c.folder is turned into a string
    // here and must not be null.
    if (c.existing) {
      std::filesystem::create_directories(session.editor.configFolder);
      session.dir.write(std::string(c.folder) + "NPPChromasyn.conf", c.existing);
    }
    // Row 16 is the Settings entry of the menu table.
    runMenuEntry(session.state, 16);

    EXPECT_EQ(session.editor.opened,
              c.opened ? std::vector<std::string>{path} : std::vector<std::string>{});
    if (std::string(c.box) == "cannot create") {
      EXPECT_EQ(session.editor.boxSummary(),
                Boxes{"Chromasyn ERROR: Could not create the settings file " + path + "."});
      EXPECT_FALSE(std::filesystem::exists(path));
    } else if (*c.box) {
      EXPECT_EQ(session.editor.boxSummary(), Boxes{c.box});
    } else {
      EXPECT_TRUE(session.editor.boxes.empty());
      // An existing file must come through byte for byte, and a new one must hold exactly the
      // default text.
      EXPECT_EQ(chromasyn::test::readFile(path), c.existing ? c.existing : defaultSettingsText());
    }
    for (const FakeEditor::Box& box : session.editor.boxes) {
      EXPECT_EQ(box.owner, FakeEditor::editorWindow());
    }
  }
}

}  // namespace
}  // namespace chromasyn::plugin
