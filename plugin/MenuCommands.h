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

// What menu row `row` (0-based, in table order) does. The two separator-looking rows and rows
// outside the table do nothing.
void runMenuEntry(PluginState& state, int row);

// Name of menu row `row` as the menu shows it; empty for rows outside the table.
const char* menuEntryName(int row);

}  // namespace chromasyn::plugin
