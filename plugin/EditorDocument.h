#pragma once

#include <optional>
#include <string>

#include "plugin/PluginInterface.h"
#include "plugin/PluginState.h"

namespace chromasyn::plugin {

// What a command converts: the selection of the current view, or its whole document when nothing
// is selected, with what the editor tells about the document.
struct EditorDocument {
  std::string text;     // the view's bytes up to their first NUL
  unsigned codePage{};  // the bytes' code page; the view's 0 is resolved to the system's
  int firstLine = 1;    // 1-based line of the document that the text starts in
  WideString fullPath;  // as the editor names the document; "new 1" for one never saved
  WideString fileName;  // the last part of fullPath when the editor's name buffer was too small
};

// The current view's selection or document; nothing when the view's document is empty.
std::optional<EditorDocument> readEditorDocument(PluginState& state);

// `text` of `codePage` as UTF-16 and as UTF-8, the encodings of the clipboard.
WideString wideText(Host& host, const std::string& text, unsigned codePage);
std::string utf8Text(Host& host, const std::string& text, unsigned codePage);

}  // namespace chromasyn::plugin
