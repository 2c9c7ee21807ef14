/*
 * Turns a menu row number into work. A constant table pairs each row's name with an action and
 * that action's argument. runMenuEntry looks the row up and either starts a ConversionCommand or
 * calls one of the functions here for help, the website, the about box or the settings file. The
 * name and separator queries read the same table, so the label and the work of a row stay in step.
 * The functions keep nothing between calls: host and window handles come from the PluginState
 * passed in.
 */
#include "plugin/MenuCommands.h"

#include "config/ProjectInfo.h"
#include "plugin/ConversionCommand.h"
#include "plugin/PluginSettings.h"
#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

enum class Action { Convert, Copy, Separator, Help, Website, About, Settings };

// The two defaults let a row list only what its action reads, though a Copy row must still fill in
// format to reach copy. The table's size is kMenuEntryCount in PluginState.h, so a new row needs
// that count raised with it. A count larger than the list would leave rows with a null name, which
// fillMenu reads through.
struct MenuRow {
  const char* name;
  Action action;
  OutputFormat format = Html;                   // for Convert only
  ClipboardChoice copy = ClipboardChoice::Rtf;  // for Copy only
};

// The first eleven rows are the menu the plug-in always had; new entries go behind them.
constexpr MenuRow kMenuRows[kMenuEntryCount] = {
    {"HTML", Action::Convert, Html},
    {"XHTML", Action::Convert, XHtml},
    {"RTF", Action::Convert, Rtf},
    {"LaTeX", Action::Convert, Latex},
    {"TeX", Action::Convert, Tex},
    {"XML", Action::Convert, Xml},
    {"----", Action::Separator},
    {"Help", Action::Help},
    {"Chromasyn website", Action::Website},
    {"-----", Action::Separator},
    {"About Chromasyn", Action::About},
    {"------", Action::Separator},
    {"Copy RTF to clipboard", Action::Copy, Html, ClipboardChoice::Rtf},
    {"Copy HTML to clipboard", Action::Copy, Html, ClipboardChoice::Html},
    {"Copy all formats to clipboard", Action::Copy, Html, ClipboardChoice::AllFormats},
    {"-------", Action::Separator},
    {"Settings", Action::Settings},
};

void reportSettingsFailure(PluginState& state, const std::string& text) {
  state.host().showMessageBox(state.windows().editorWindow, text, "Chromasyn ERROR",
                              kMbIconWarning);
}

}  // namespace

std::string helpText() {
  // The leading std::string makes each + that follows a string concatenation.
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

void openSettings(PluginState& state) {
  const std::string path = settingsFilePath(state);
  if (path.empty()) {
    reportSettingsFailure(state, "The editor names no folder for plug-in settings.");
    return;
  }
  // An existing file counts as success, so the user's edits stay and only a failed write ends the
  // command here.
  if (!createSettingsFile(path)) {
    reportSettingsFailure(state, "Could not create the settings file " + path + ".");
    return;
  }
  // The message carries a bare pointer to this text, so the wide copy must stay alive until
  // sendMessage returns.
  const WideString widePath = fromUtf8(path);
  if (state.host().sendMessage(state.windows().editorWindow, kNppmDoOpen, 0,
                               reinterpret_cast<MessageLParam>(widePath.c_str())) == 0) {
    reportSettingsFailure(state, "Could not open the settings file " + path + ".");
  }
}

void runMenuEntry(PluginState& state, int row) {
  // Checked before the table is indexed; valid rows are 0 to kMenuEntryCount - 1, that is 0 to 16.
  if (row < 0 || row >= kMenuEntryCount) return;
  const MenuRow& entry = kMenuRows[row];
  switch (entry.action) {
    case Action::Convert:
      ConversionCommand(state).run(entry.format);
      break;
    case Action::Copy:
      ConversionCommand(state).copy(entry.copy);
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
    case Action::Settings:
      openSettings(state);
      break;
    // Listed although it does nothing: with each action named and no default, a compiler can warn
    // when a new action has no case.
    case Action::Separator:
      break;
  }
}

const char* menuEntryName(int row) {
  // The fallback is an empty string and not null, so a caller may read up to the NUL without a
  // check.
  return row >= 0 && row < kMenuEntryCount ? kMenuRows[row].name : "";
}

bool menuEntryIsSeparator(int row) {
  return row >= 0 && row < kMenuEntryCount && kMenuRows[row].action == Action::Separator;
}

}  // namespace chromasyn::plugin
