#include "plugin/MenuCommands.h"

#include "config/ProjectInfo.h"
#include "plugin/ConversionCommand.h"

namespace chromasyn::plugin {
namespace {

enum class Action { Convert, Nothing, Help, Website, About };

struct MenuRow {
  const char* name;
  Action action;
  OutputFormat format;  // for Convert only
};

constexpr MenuRow kMenuRows[kMenuEntryCount] = {
    {"HTML", Action::Convert, Html},
    {"XHTML", Action::Convert, XHtml},
    {"RTF", Action::Convert, Rtf},
    {"LaTeX", Action::Convert, Latex},
    {"TeX", Action::Convert, Tex},
    {"XML", Action::Convert, Xml},
    // Clickable entries that only look like separators.
    {"----", Action::Nothing, Html},
    {"Help", Action::Help, Html},
    {"Chromasyn website", Action::Website, Html},
    {"-----", Action::Nothing, Html},
    {"About Chromasyn", Action::About, Html},
};

}  // namespace

std::string helpText() {
  return std::string(
             "This plugin converts the current document to highlighted HTML, LaTeX, TeX, RTF or "
             "XML.\r\n"
             "The result is saved in the same directory as the source file.\r\n"
             "\r\n"
             "You may modify the language definitions and the highlighting style,\r\n"
             "which are defined in PLUGIN_DIR\\NPPChromasyn\\.\r\n"
             "The manual is at ") +
         kManualUrl +
         "\r\n"
         "\r\n"
         "Have fun!\r\n";
}

std::string aboutText() {
  return std::string("Chromasyn N++ Plugin version ") + kPluginVersion +
         " (chromasyn core: " + kCoreVersion +
         ")\r\n"
         "Colours the current document by its language and saves it as a document of its own.\r\n"
         "\r\n"
         "Please do not post Chromasyn bugs in the Notepad++ bug tracker unless you believe\r\n"
         "the cause is Notepad++ and not Chromasyn.\r\n"
         "\r\n"
         "The full-featured command-line program is available at " +
         kProjectUrl;
}

void showHelp(PluginState& state) {
  state.host().showMessageBox(state.windows().editorWindow, helpText(), "Chromasyn Plugin Help",
                              kMbIconInformation);
}

void showAbout(PluginState& state) {
  state.host().showMessageBox(state.windows().editorWindow, aboutText(), "About Chromasyn Plugin",
                              kMbIconInformation);
}

void openWebsite(PluginState& state) {
  state.host().shellExecute(state.windows().editorWindow, "open", kProjectUrl, "", ".", kSwHide);
}

void runMenuEntry(PluginState& state, int row) {
  if (row < 0 || row >= kMenuEntryCount) return;
  const MenuRow& entry = kMenuRows[row];
  switch (entry.action) {
    case Action::Convert:
      ConversionCommand(state).run(entry.format);
      break;
    case Action::Help:
      showHelp(state);
      break;
    case Action::Website:
      openWebsite(state);
      break;
    case Action::About:
      showAbout(state);
      break;
    case Action::Nothing:
      break;
  }
}

const char* menuEntryName(int row) {
  return row >= 0 && row < kMenuEntryCount ? kMenuRows[row].name : "";
}

}  // namespace chromasyn::plugin
