#pragma once

#include <string>

#include "config/SharedTypes.h"
#include "plugin/PluginState.h"

namespace chromasyn::plugin {

// What the six format entries of the menu run: the current document, coloured by the language
// its file-name suffix selects and the plug-in's theme, written to a file the user confirms in
// the save dialog. Every failure is reported in a message box without owner and with the
// warning icon; one run owns its generator and keeps nothing but what it adds to the state's
// extension map.
class ConversionCommand {
 public:
  explicit ConversionCommand(PluginState& state) : state_(state) {}

  // True when the document was converted and written without any reported problem; false when
  // the document is empty, the user cancelled, or a problem was reported.
  bool run(OutputFormat format);

 private:
  void report(const std::string& text, const std::string& title = "Chromasyn ERROR");

  PluginState& state_;
};

// The label that documents in a code page declare: "UTF-8" for 65001, "windows-N" for code
// page N otherwise.
std::string encodingForCodePage(unsigned codePage);

}  // namespace chromasyn::plugin
