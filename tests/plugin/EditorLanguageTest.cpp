#include "plugin/EditorLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "FakeEditor.h"
#include "TestSupport.h"

namespace chromasyn::plugin {
namespace {

TEST(EditorLanguage, Names) {
  struct Case {
    const char* shown;
    const char* language;
  };
  const Case cases[] = {
      {"C++", "cpp"},
      {"c#", "csharp"},
      {"Python", "python"},
      {"PowerShell", "powershell"},
      {"Fortran free form", "fortran"},
      {"Markdown (preinstalled)", "markdown"},  // a user-defined language
      {"Normal text", "normaltext"},            // no definition of ours; fails to load
      {"..\\..\\secret", "secret"},  // a user-defined language's name never leaves langDefs
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(languageForEditorName(c.shown), c.language);
  }
}

// The editor's own languages that we colour too (its names as NPPM_GETLANGUAGENAME gives
// them) find a definition in the data the release ships.
TEST(EditorLanguage, EditorsLanguagesFindShippedDefinitions) {
  // Separated by "|".
  const std::string shown =
      "C|C++|C#|Objective-C|Java|HTML|XML|Makefile|Pascal|Batch|ini|SQL|mssql|Visual Basic|"
      "JavaScript|CSS|Perl|Python|Lua|TeX|LaTeX|Shell|TCL|Lisp|Scheme|Assembly|Diff|"
      "Properties file|Ruby|VHDL|CAML|Ada|Verilog|MATLAB|Haskell|CMake|YAML|COBOL|D|"
      "PowerShell|R|json|json5|Swift|Erlang|Rust|TypeScript|Go|TOML|PHP|Fortran free form|"
      "Fortran fixed form|NFO|registry|Intel HEX|S-Record|Tektronix extended HEX|AutoIt|"
      "AviSynth|Forth|KiXtart|NSIS|Inno Setup|PureBasic|BlitzBasic|FreeBasic|GDScript|Nim|"
      "CoffeeScript";
  const std::filesystem::path langDefs =
      std::filesystem::path(chromasyn::test::sourceDir()) / "data" / "langDefs";
  std::istringstream names(shown);
  for (std::string name; std::getline(names, name, '|');) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::exists(langDefs / (languageForEditorName(name) + ".lang")))
        << languageForEditorName(name);
  }
}

TEST(EditorLanguage, AsksTheEditor) {
  test::FakeEditor editor;
  PluginState state(editor);
  state.setWindows(test::FakeEditor::windows());
  EXPECT_EQ(editorLanguageName(state), "");  // the editor does not answer
  editor.languageName = "Objective-C";
  EXPECT_EQ(editorLanguageName(state), "Objective-C");
}

}  // namespace
}  // namespace chromasyn::plugin
