#include "plugin/EditorDocument.h"

#include <algorithm>

#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

constexpr unsigned kPathCapacity = 260;  // characters, NUL included, of the path buffer
constexpr unsigned kNameCapacity = 100;  // characters, NUL included, of the file-name buffer

MessageLParam addressOf(void* buffer) { return reinterpret_cast<MessageLParam>(buffer); }

// Asks `view` for `length` bytes into a buffer one larger, as the view's text messages need; the
// text ends at its first NUL, and at `length` even when the view wrote no NUL.
std::string copyText(Host& host, WindowHandle view, unsigned message, MessageWParam wParam,
                     MessageResult length) {
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  host.sendMessage(view, message, wParam, addressOf(text.data()));
  text.resize(std::min(text.find('\0'), static_cast<std::size_t>(length)));
  return text;
}

// Last component of a path, for a file name that did not fit the editor's name buffer.
WideString lastComponent(const WideString& path) {
  const std::size_t slash = path.find_last_of(WideString{WideChar('\\'), WideChar('/')});
  return slash == WideString::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<EditorDocument> readEditorDocument(PluginState& state) {
  Host& host = state.host();
  const NppData& windows = state.windows();

  int currentView = 0;
  host.sendMessage(windows.editorWindow, kNppmGetCurrentScintilla, 0, addressOf(&currentView));
  const WindowHandle view = currentView == 0 ? windows.mainView : windows.secondView;
  const MessageResult length = host.sendMessage(view, kSciGetLength, 0, 0);
  if (length <= 0) return std::nullopt;

  EditorDocument document;
  if (host.sendMessage(view, kSciGetSelectionEmpty, 0, 0) == 0) {
    // The selection is never longer than the document; a bigger answer would only cost memory.
    const MessageResult selected =
        std::min(host.sendMessage(view, kSciGetSelText, 0, 0), length + 1);
    document.text = copyText(host, view, kSciGetSelText, 0, selected);
    const MessageResult start = host.sendMessage(view, kSciGetSelectionStart, 0, 0);
    const MessageResult line =
        host.sendMessage(view, kSciLineFromPosition, static_cast<MessageWParam>(start), 0);
    document.firstLine = static_cast<int>(std::max<MessageResult>(line, 0)) + 1;
  }
  // Also when the view gave no selected text, as a view that does not know the messages does.
  if (document.text.empty()) {
    document.text =
        copyText(host, view, kSciGetText, static_cast<MessageWParam>(length) + 1, length);
    document.firstLine = 1;
  }
  const unsigned codePage = static_cast<unsigned>(host.sendMessage(view, kSciGetCodePage, 0, 0));
  document.codePage = codePage == 0 ? host.ansiCodePage() : codePage;

  // The editor answers these only when the whole text fits, so the capacity travels in wParam.
  WideChar pathBuffer[kPathCapacity] = {};
  WideChar nameBuffer[kNameCapacity] = {};
  host.sendMessage(windows.editorWindow, kNppmGetFullCurrentPath, kPathCapacity,
                   addressOf(pathBuffer));
  host.sendMessage(windows.editorWindow, kNppmGetFileName, kNameCapacity, addressOf(nameBuffer));
  document.fullPath.assign(pathBuffer, wideLength(pathBuffer, kPathCapacity));
  document.fileName.assign(nameBuffer, wideLength(nameBuffer, kNameCapacity));
  if (document.fileName.empty()) document.fileName = lastComponent(document.fullPath);
  return document;
}

WideString wideText(Host& host, const std::string& text, unsigned codePage) {
  return codePage == kCodePageUtf8 ? fromUtf8(text) : host.decodeText(text, codePage);
}

std::string utf8Text(Host& host, const std::string& text, unsigned codePage) {
  return codePage == kCodePageUtf8 ? text : toUtf8(host.decodeText(text, codePage));
}

}  // namespace chromasyn::plugin
