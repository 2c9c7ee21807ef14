#pragma once

#include <string>
#include <vector>

#include "FakeEditor.h"
#include "TestSupport.h"
#include "config/SharedTypes.h"
#include "plugin/PluginState.h"

namespace chromasyn::plugin::test {

// A small C-like language and two themes, enough to tell colouring and settings apart.
extern const char kFiletypes[];
extern const char kCppLang[];
extern const char kSource[];

// How the plug-in is expected to configure the core for one document; the defaults are the
// plug-in's without a settings file.
struct Expected {
  std::string language = "cpp";  // empty: none
  std::string title = "main.cpp";
  std::string encoding = "windows-1252";
  std::string theme = "notepad_pp";
  bool lineNumbers = false;
  int firstLine = 1;
  std::string font;
  std::string fontSize;
  int tabWidth = 4;
  WrapMode wrap = None;
  int lineLength = 80;
  bool clipboardHtml = false;  // the fragment with inline styles that the clipboard gets
};

// One editor session: a temporary folder standing for the editor's program folder, with the
// plug-in's data below it and the document beside it, the fake editor and the plug-in's state.
// The plug-in composes its data paths with backslashes; here those are plain characters of a
// file name, so the data files are written under exactly the names the plug-in asks for.
struct Session {
  Session();

  std::string dataPath(const std::string& name) const;
  void writeData(const std::string& name, const std::string& bytes);
  void removeData(const std::string& name);
  void open(const std::string& name, const std::string& text);

  // Gives the editor a folder for plug-in settings and writes `text` as the settings file there.
  void writeSettings(const std::string& text);
  std::string settingsPath() const;

  bool run(OutputFormat format);

  // What the core itself writes for `text` with the settings the plug-in must apply.
  std::string expected(OutputFormat format, const std::string& text,
                       const Expected& how = {}) const;

  // Files beside the data: only the documents the commands wrote.
  std::vector<std::string> outputFiles() const;

  static FakeEditor editorIn(const std::string& folder);

  chromasyn::test::TempDir dir;
  FakeEditor editor = editorIn(dir.path());
  PluginState state{editor};  // reads the program folder once, as the module does at load time
};

}  // namespace chromasyn::plugin::test
