/*
 * Finds, creates and reads the user's settings file. settingsFilePath asks the editor for the
 * folder, createSettingsFile writes the commented default text there, and readPluginSettings
 * parses the file line by line. Each parsed name is looked up in the kSettings table, whose store
 * function checks the value and writes it into a PluginSettings that starts out with the defaults.
 * A bad line is reported as text and never stops the reading.
 */
#include "plugin/PluginSettings.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "config/FilePath.h"
#include "config/TextUtils.h"
#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

const char kSettingsFileName[] = "NPPChromasyn.conf";

// Strips spaces and tabs only, so a CR must be removed beforehand. For "  a b " first is 2 and the
// last kept index is 4, which gives 3 characters, "a b".
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Leaves out untouched when the value is malformed, which is how the default survives.
bool readBool(const std::string& value, bool& out) {
  const std::string v = changeCase(value, Lower);
  if (v == "true" || v == "yes" || v == "on" || v == "1") {
    out = true;
  } else if (v == "false" || v == "no" || v == "off" || v == "0") {
    out = false;
  } else {
    return false;
  }
  return true;
}

bool readNumber(const std::string& value, int minimum, int maximum, int& out) {
  // Nine digits at most, so the largest value, 999999999, fits a 32-bit int and std::stoi cannot
  // throw. Allowing digits only also turns away signs, so "-5" is malformed, while "007" reads as
  // 7.
  if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != value.npos) {
    return false;
  }
  const int number = std::stoi(value);
  if (number < minimum || number > maximum) return false;
  out = number;
  return true;
}

// What a store function may touch. Passing it as an argument keeps the lambdas below free of
// captures, which they need to convert to plain function pointers.
struct Context {
  PluginSettings& settings;
  const std::string& themesFolder;
};

// One setting: its name, the values it takes (for the message about a malformed one), and how a
// value is stored; false for a malformed value, which leaves the default.
struct Setting {
  const char* name;
  const char* expected;
  bool (*store)(Context&, const std::string& value);
};

// Names must be in lower case, since the reader lowers the name before comparing. The expected
// text completes the sentence "<name> must be ...".
const Setting kSettings[] = {
    {"theme", "a theme's name or the path of a .style file that exists",
     [](Context& c, const std::string& value) {
       std::string path = value;
       // A value without a slash is a theme name, with or without its suffix: both "midnight" and
       // "midnight.STYLE" become themesFolder + "midnight.style". The folder is joined as it is,
       // so it must end in a separator.
       if (value.find_first_of("\\/") == std::string::npos) {
         const std::string suffix = ".style";
         std::string name = value;
         if (name.size() > suffix.size() &&
             changeCase(name.substr(name.size() - suffix.size()), Lower) == suffix) {
           name.resize(name.size() - suffix.size());
         }
         path = c.themesFolder + name + suffix;
       }
       // Checked here so that a missing theme is reported with its line, and themePath stays as it
       // was.
       if (!isRegularFile(path)) return false;
       c.settings.themePath = path;
       return true;
     }},
    {"line-numbers", "true or false",
     [](Context& c, const std::string& value) { return readBool(value, c.settings.lineNumbers); }},
    {"font", "a font name without { } \\ ; < > & or \"",
     [](Context& c, const std::string& value) {
       // The name lands unescaped in RTF's font table and in style sheets.
       for (unsigned char ch : value) {
         // The character is unsigned, so the bytes of a non-ASCII UTF-8 name count as 0x80 and
         // above and pass; as negative values they would fall below 0x20.
         if (ch < 0x20 ||
             std::string("{}\\;<>&\"").find(static_cast<char>(ch)) != std::string::npos) {
           return false;
         }
       }
       c.settings.font = value;
       return true;
     }},
    {"font-size", "a whole number of points from 1 to 1000",
     [](Context& c, const std::string& value) {
       int points = 0;
       if (!readNumber(value, 1, 1000, points)) return false;
       // Stored as text because an empty size means the theme's own. Going through the number
       // normalises it: "010" becomes "10".
       c.settings.fontSize = std::to_string(points);
       return true;
     }},
    {"tab-width", "a whole number from 0 (tabs kept) to 100",
     [](Context& c, const std::string& value) {
       return readNumber(value, 0, 100, c.settings.tabWidth);
     }},
    {"wrap", "none, simple or smart",
     [](Context& c, const std::string& value) {
       const std::string mode = changeCase(value, Lower);
       if (mode == "none") {
         c.settings.wrap = None;
       } else if (mode == "simple") {
         c.settings.wrap = Simple;
       } else if (mode == "smart") {
         c.settings.wrap = Smart;
       } else {
         return false;
       }
       return true;
     }},
    {"line-length", "a whole number of characters from 1 to 1000000",
     [](Context& c, const std::string& value) {
       return readNumber(value, 1, 1000000, c.settings.lineLength);
     }},
    {"open-after-writing", "true or false",
     [](Context& c, const std::string& value) {
       return readBool(value, c.settings.openAfterWriting);
     }},
};

}  // namespace

std::string settingsFilePath(PluginState& state) {
  Host& host = state.host();
  const WindowHandle editor = state.windows().editorWindow;
  // Editors that cannot tell the length answer 0; a path buffer of their time is enough then.
  const MessageResult length = host.sendMessage(editor, kNppmGetPluginsConfigDir, 0, 0);
  // One more than the answer, for the NUL: a length of 40 gives 41. An answer outside 1 to 32767
  // falls back to 1024.
  const std::size_t capacity =
      length > 0 && length < 32768 ? static_cast<std::size_t>(length) + 1 : 1024;
  WideString folder(capacity, 0);
  if (host.sendMessage(editor, kNppmGetPluginsConfigDir, capacity,
                       reinterpret_cast<MessageLParam>(folder.data())) == 0) {
    return std::string();
  }
  // The buffer may be longer than the text, so it is cut at the first NUL before anything is
  // appended.
  folder.resize(wideLength(folder.data(), folder.size()));
  if (folder.empty()) return std::string();
  if (folder.back() != '\\' && folder.back() != '/') folder += WideChar('\\');
  return toUtf8(folder) + kSettingsFileName;
}

PluginSettings readPluginSettings(const std::string& path, const std::string& themesFolder,
                                  std::vector<std::string>& problems) {
  PluginSettings settings;
  // A missing file needs no special case: the first getline fails and the defaults are returned
  // without a problem. Binary mode leaves CR in place for the loop to remove.
  std::ifstream in(filePath(path), std::ios::binary);
  Context context{settings, themesFolder};
  std::string line;
  // Counting in the loop header includes the lines skipped with continue, so a reported number
  // matches the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // The editor may save the file with a byte-order mark.
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = path + ", line " + std::to_string(number) + ": ";
    // Splits at the first "=", so a value may contain more of them. In "$font = Courier New" it is
    // at index 6; substr(1, 5) gives "font " and trimming gives "font".
    const std::size_t equals = line.find('=');
    if (line[0] != '$' || equals == std::string::npos) {
      problems.push_back(where + "not a setting; settings are written $name=value.");
      continue;
    }
    const std::string name = changeCase(trimmed(line.substr(1, equals - 1)), Lower);
    const std::string value = trimmed(line.substr(equals + 1));
    const Setting* setting = nullptr;
    for (const Setting& s : kSettings) {
      if (name == s.name) setting = &s;
    }
    // An empty value, as in "$theme=", is accepted silently and changes nothing. When a name
    // occurs twice, the later valid value wins.
    if (setting == nullptr) {
      problems.push_back(where + "unknown setting \"" + name + "\".");
    } else if (!value.empty() && !setting->store(context, value)) {
      problems.push_back(where + name + " must be " + setting->expected + ", not \"" + value +
                         "\"; the default is used.");
    }
  }
  return settings;
}

bool createSettingsFile(const std::string& path) {
  if (isRegularFile(path)) return true;
  const std::filesystem::path file = filePath(path);
  std::error_code ignored;  // a folder that cannot be made shows as a file that cannot be written
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary);
  out << defaultSettingsText();
  // Closing flushes the buffer, so a write that fails only then still shows in the test below.
  out.close();
  if (out) return true;
  // A partly written file must not stay: the next call would find it and keep it as the user's
  // own.
  std::filesystem::remove(file, ignored);
  return false;
}

std::string defaultSettingsText() {
  // Each line is blank or starts with "#", so reading this text back sets nothing. The names and
  // values repeat kSettings and the defaults of PluginSettings and must change along with them.
  static const char kText[] =
      R"(# Settings of the Chromasyn Syntax plug-in, read each time a command runs. Each one is
# shown with its default; remove the "#" in front of it to change it.

# The colours: a theme of plugins\NPPChromasyn\themes named without ".style" (such as
# midnight or paper_ink), or the path of a .style file. Without a theme, notepad_pp, or
# midnight while the editor is in dark mode.
#$theme=notepad_pp

# Numbers in front of the lines: true or false. A selection counts from its first line.
#$line-numbers=false

# The font of HTML, XHTML, RTF and XML documents and its size in points; without a size,
# the theme's. TeX and LaTeX keep their own.
#$font=Courier New
#$font-size=10

# Tab stops every this many columns; 0 keeps the tabs.
#$tab-width=4

# Lines longer than line-length: none (kept whole), simple (cut, continuations indented
# like the line) or smart (continuations indented after ( { =).
#$wrap=none
#$line-length=80

# Open the written document with its default program afterwards: true or false.
#$open-after-writing=false
)";
  std::string text;
  // Writes CR LF itself; createSettingsFile opens its stream in binary mode, so the CR is not
  // doubled on Windows.
  for (const char* c = kText; *c != '\0'; ++c) text += *c == '\n' ? "\r\n" : std::string(1, *c);
  return text;
}

}  // namespace chromasyn::plugin
