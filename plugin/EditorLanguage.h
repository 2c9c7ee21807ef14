#pragma once

#include <string>

#include "plugin/PluginState.h"

namespace chromasyn::plugin {

// The name of the language the editor shows for the current document ("C++", "Python", "Normal
// text", or a user-defined language's name), in UTF-8; empty when the editor does not tell.
std::string editorLanguageName(PluginState& state);

// Our language definition for the editor's language `name`: the name of a file of langDefs
// without ".lang", made of the letters a to z and digits only (so it can never leave that
// folder); empty when the name cannot be one of ours. Case does not matter, and a user-defined
// language's note in parentheses ("Markdown (preinstalled)") is left out.
std::string languageForEditorName(const std::string& name);

}  // namespace chromasyn::plugin
