#pragma once

#include <string>
#include <vector>

#include "config/SharedTypes.h"
#include "plugin/PluginState.h"

namespace chromasyn::plugin {

// The user's settings of the commands. The defaults are what the plug-in does without a settings
// file.
struct PluginSettings {
  std::string themePath;  // a theme file; empty: notepad_pp, or midnight in dark mode
  bool lineNumbers = false;
  std::string font;      // empty: each format's own
  std::string fontSize;  // points; empty: the theme's
  int tabWidth = 4;      // 0 keeps tabs
  WrapMode wrap = None;
  int lineLength = 80;  // where wrapping cuts
  bool openAfterWriting = false;
};

// The settings file, in the folder the editor names for plug-in settings, in UTF-8; empty when
// the editor names no such folder.
std::string settingsFilePath(PluginState& state);

// Reads the settings file at `path`: one "$name=value" a line, as in the data files, blank lines
// and lines starting with "#" skipped; a missing file gives the defaults. Every line that is no
// setting, names an unknown one or gives a malformed value adds one text to `problems` that names
// the file and the line; that setting keeps its default. `themesFolder` holds the bundled themes,
// which a theme setting names without their ".style".
PluginSettings readPluginSettings(const std::string& path, const std::string& themesFolder,
                                  std::vector<std::string>& problems);

// Creates the settings file at `path` with defaultSettingsText(), and its folder when missing;
// an existing file is kept as it is. False, leaving no file, when it cannot be written.
bool createSettingsFile(const std::string& path);

// A settings file that sets nothing: every setting with its default, commented out, and what it
// does. Lines end in CR LF, as the editor writes them.
std::string defaultSettingsText();

}  // namespace chromasyn::plugin
