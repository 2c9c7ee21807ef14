#pragma once

#include <string>

#include "plugin/PluginState.h"

namespace chromasyn::plugin {

// The texts of the help and about boxes, lines separated by CR LF.
std::string helpText();
std::string aboutText();

// Help box: owned by the editor window, information icon, title "Chromasyn Plugin Help".
void showHelp(PluginState& state);

// About box: owned by the editor window, information icon, title "About Chromasyn Plugin".
void showAbout(PluginState& state);

// Hands the project web address to the shell's "open", owned by the editor window.
void openWebsite(PluginState& state);

// Opens the settings file in the editor, first creating it with its commented defaults when it
// is missing. Failures show a box owned by the editor window.
void openSettings(PluginState& state);

// What menu row `row` (0-based, in table order) does. Separators and rows outside the table do
// nothing.
void runMenuEntry(PluginState& state, int row);

// Name of menu row `row`; empty for rows outside the table. Separators keep a name of dashes,
// which the editor does not show.
const char* menuEntryName(int row);

// Whether row `row` is a separator: its menu entry has no function, which is what makes the
// editor draw a separator line instead of a clickable item.
bool menuEntryIsSeparator(int row);

}  // namespace chromasyn::plugin
