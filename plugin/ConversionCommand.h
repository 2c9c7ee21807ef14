#pragma once

#include <string>
#include <vector>

#include "config/SharedTypes.h"
#include "plugin/EditorDocument.h"
#include "plugin/PluginSettings.h"
#include "plugin/PluginState.h"

namespace chromasyn {
class CodeGenerator;
}

namespace chromasyn::plugin {

// What the copy entries of the menu put on the clipboard.
enum class ClipboardChoice { Rtf, Html, AllFormats };

// What the format and copy entries of the menu run: the selection, or the whole document when
// nothing is selected, coloured by the language its file-name suffix selects (or else the one the
// editor shows) with the theme and options of the settings file, and written to a file the user
// confirms in the save dialog or put on the clipboard. Every failure is reported in a message
// box without owner and with the warning icon; one run owns its generators and keeps nothing but
// what it adds to the state's extension map and its list of reported settings problems.
class ConversionCommand {
 public:
  explicit ConversionCommand(PluginState& state) : state_(state) {}

  // True when the document was converted and written without any reported problem (settings
  // problems shown in an earlier run are not shown again); false when the document is empty, the
  // user cancelled, or a problem was reported.
  bool run(OutputFormat format);

  // True when the clipboard holds the document in the chosen formats and no problem was
  // reported. RTF and HTML are converted from the text in UTF-8, as the clipboard's readers take
  // them whatever the document's code page.
  bool copy(ClipboardChoice choice);

 private:
  // Reads the document, the extension map and the settings and finds the language. False when
  // the command ends here: an empty document, or no extension map (reported).
  bool begin();
  // Loads the theme and the language into `generator` and applies the settings for text in
  // `codePage`; the messages of what went wrong, in the order they are shown.
  std::vector<std::string> configure(CodeGenerator& generator, unsigned codePage);
  std::string themePath();
  std::string languagePath();
  // `text` in the code page documents of `codePage` are written in.
  std::string encoded(const WideString& text, unsigned codePage);
  // Shows the box and marks the run as one with a problem.
  void report(const std::string& text, const std::string& title = "Chromasyn ERROR");

  PluginState& state_;
  bool reported_ = false;
  EditorDocument document_;
  PluginSettings settings_;
  std::string languagePath_;
};

// The label that documents in a code page declare: "UTF-8" for 65001, "windows-N" for code
// page N otherwise.
std::string encodingForCodePage(unsigned codePage);

// The data of the "HTML Format" clipboard format for `fragment` (UTF-8 HTML): a header of
// zero-padded byte offsets (of the HTML and of the fragment, from the start of the data), then a
// minimal HTML document in which `fragment` lies between the start and end markers.
std::string htmlClipboardData(const std::string& fragment);

}  // namespace chromasyn::plugin
