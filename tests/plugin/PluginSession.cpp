/*
 * Sets up a complete plug-in environment in a temporary folder and offers two routes to a
 * converted document. The constructor writes the data files, opens the sample source and gives the
 * plug-in state its window handles. After that run() converts through the plug-in, while
 * expected() drives the core generator directly over the same data files, so a test can compare
 * the two results byte for byte.
 */
#include "PluginSession.h"

#include <filesystem>
#include <memory>

#include "engine/CodeGenerator.h"
#include "plugin/ConversionCommand.h"

namespace chromasyn::plugin::test {
namespace {

const char kTheme[] =
    "$fontsize=10\n"
    "$bgcolour=#ffffff\n"
    "$defaultcolour=#000000\n"
    "$string=#a31515\n"
    "$number=#098658\n"
    "$comment=#008000 italic\n"
    "$symbol=#333333\n"
    "$kw_group(kwa)=#0000ff bold\n";

const char kDarkTheme[] =
    "$fontsize=11\n"
    "$bgcolour=#101820\n"
    "$defaultcolour=#d0d0d0\n"
    "$string=#e0b080\n"
    "$comment=#708090 italic\n"
    "$kw_group(kwa)=#c090f0 bold\n";

const char kLuaLang[] =
    "$keywords(kwa)=local function end return\n"
    "$sl_comment=--\n";

// Here main is a keyword and int is not, the reverse of kCppLang, so loading the wrong language
// visibly changes the output.
const char kOtherLang[] = "$keywords(kwa)=main\n";

}  // namespace

// The suffix cpp stands in both lists; Expected assumes the earlier one, cpp, for main.cpp.
const char kFiletypes[] =
    "# suffix lists per language\n"
    "$ext(cpp)=c cc cpp h hpp\n"
    "$ext(other)=cpp oth\n";

const char kCppLang[] =
    "$description=C and C++\n"
    "$keywords(kwa)=int return if else\n"
    "$stringdelimiters=\"\n"
    "$sl_comment=//\n"
    "$ml_comment=/* */\n"
    "$symbols=( ) { } ; = + -\n";

const char kSource[] = "int main() {\n  return 0; // done\n}\n";

// Returns an editor whose folder is already set, because the state member is constructed right
// after the editor member and reads the folder then. The trailing slash lets further path parts be
// appended directly.
FakeEditor Session::editorIn(const std::string& folder) {
  FakeEditor editor;
  editor.folder = folder + "/";
  return editor;
}

Session::Session() {
  writeData("filetypes.conf", kFiletypes);
  writeData("themes\\notepad_pp.style", kTheme);
  writeData("themes\\midnight.style", kDarkTheme);
  writeData("langDefs\\cpp.lang", kCppLang);
  writeData("langDefs\\lua.lang", kLuaLang);
  writeData("langDefs\\other.lang", kOtherLang);
  open("main.cpp", kSource);
  state.setWindows(FakeEditor::windows());
}

std::string Session::dataPath(const std::string& name) const {
  return dir.path() + "/plugins\\NPPChromasyn\\" + name;
}

void Session::writeData(const std::string& name, const std::string& bytes) {
  dir.write("plugins\\NPPChromasyn\\" + name, bytes);
}

void Session::removeData(const std::string& name) { std::filesystem::remove(dataPath(name)); }

// Only the editor's fields change and no source file is written, so outputFiles() does not list
// the document itself.
void Session::open(const std::string& name, const std::string& text) {
  editor.fileName = name;
  editor.fullPath = dir.file(name);
  editor.document = text;
}

void Session::writeSettings(const std::string& text) {
  editor.configFolder = dir.file("config/");
  std::filesystem::create_directories(editor.configFolder);
  dir.write("config/NPPChromasyn.conf", text);
}

std::string Session::settingsPath() const { return dir.file("config/NPPChromasyn.conf"); }

bool Session::run(OutputFormat format) { return ConversionCommand(state).run(format); }

std::string Session::expected(OutputFormat format, const std::string& text,
                              const Expected& how) const {
  std::unique_ptr<CodeGenerator> generator(createGenerator(format));
  if (how.clipboardHtml) {
    generator->setFragment(true);
    generator->setFormatOptions(false, false, true, true, false, false, "", "", "");
  }
  generator->loadTheme(dataPath("themes\\" + how.theme + ".style"));
  generator->setIncludeStyle(true);
  generator->setTitle(how.title);
  generator->setPreformatting(how.wrap, how.lineLength, how.tabWidth);
  generator->setEncoding(how.encoding);
  generator->setPrintLineNumbers(how.lineNumbers, how.firstLine);
  // An empty font or size leaves the value the generator already has, for the size possibly the
  // theme's own.
  if (!how.font.empty()) generator->setFontFace(how.font);
  if (!how.fontSize.empty()) generator->setFontSize(how.fontSize);
  if (!how.language.empty()) {
    generator->loadLanguage(dataPath("langDefs\\" + how.language + ".lang"));
  }
  return generator->generateString(text);
}

std::vector<std::string> Session::outputFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // The data files sit directly in this folder under names such as
    // "plugins\NPPChromasyn\filetypes.conf", so the prefix test drops them. Subfolders such as
    // config are not entered. The iteration order is unspecified.
    if (entry.is_regular_file() && name.rfind("plugins\\", 0) != 0) names.push_back(name);
  }
  return names;
}

}  // namespace chromasyn::plugin::test
