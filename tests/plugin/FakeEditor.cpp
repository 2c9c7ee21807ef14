/*
 * Stands in for the editor in the plugin tests: it answers window messages from plain fields and
 * records what the plugin asks for. A test sets the fields first, runs the plugin code, then reads
 * the recorded lists. Messages to the editor window are answered from paths, names and modes, and
 * those to the two views from the document texts and the selection. Dialogs, message boxes, shell
 * calls and the clipboard are only recorded, with outcomes the test chooses.
 */
#include "FakeEditor.h"

#include <algorithm>
#include <cstring>

#include "plugin/WideText.h"

namespace chromasyn::plugin::test {
namespace {

// Copies `text` into the caller's buffer the way the editor does: only when it fits with its NUL.
MessageResult answerWide(const std::string& text, MessageWParam capacity, MessageLParam buffer) {
  const WideString wide = fromUtf8(text);
  // The capacity counts the NUL, so a name of 5 units needs at least 6. A text that does not fit
  // leaves the buffer untouched.
  if (buffer == 0 || wide.size() >= capacity) return 0;
  auto* out = reinterpret_cast<WideChar*>(buffer);
  wide.copy(out, wide.size());
  out[wide.size()] = 0;
  return 1;
}

}  // namespace

std::vector<std::string> FakeEditor::boxSummary() const {
  std::vector<std::string> lines;
  for (const Box& box : boxes) lines.push_back(box.title + ": " + box.text);
  return lines;
}

MessageResult FakeEditor::sendMessage(WindowHandle window, unsigned message, MessageWParam wParam,
                                      MessageLParam lParam) {
  // Recorded before any dispatch, so messages that get no answer are listed too.
  messages.push_back({window, message, wParam});
  WindowHandle current = currentView == 0 ? mainView() : secondView();
  if (window == editorWindow()) {
    switch (message) {
      case kNppmGetCurrentScintilla:
        *reinterpret_cast<int*>(lParam) = currentView;
        return 1;
      case kNppmGetFullCurrentPath:
        return answerWide(fullPath, wParam, lParam);
      case kNppmGetFileName:
        return answerWide(fileName, wParam, lParam);
      case kNppmGetCurrentLangType:
        if (languageName.empty()) return 0;
        *reinterpret_cast<int*>(lParam) = 7;
        return 1;
      case kNppmGetLanguageName:
        // The length without the NUL, also when the buffer is filled.
        if (wParam != 7) return 0;
        // This message carries no buffer size, so the caller must have made room from the returned
        // length. The capacity passed here always suffices, as a UTF-8 text has at least as many
        // bytes as UTF-16 units.
        if (lParam != 0) answerWide(languageName, languageName.size() + 1, lParam);
        return static_cast<MessageResult>(fromUtf8(languageName).size());
      case kNppmGetPluginsConfigDir:
        if (configFolder.empty()) return 0;
        // A null buffer asks for the length without the NUL. With answersConfigLength off the
        // answer is 0, so a caller can't size its buffer this way; a filled buffer returns 1, not
        // the length.
        if (lParam == 0) {
          return answersConfigLength ? static_cast<MessageResult>(fromUtf8(configFolder).size())
                                     : 0;
        }
        return answerWide(configFolder, wParam, lParam);
      case kNppmIsDarkModeEnabled:
        return darkMode ? 1 : 0;
      case kNppmDoOpen:
        opened.push_back(toUtf8(reinterpret_cast<const WideChar*>(lParam),
                                wideLength(reinterpret_cast<const WideChar*>(lParam), 32768)));
        return 1;
    }
    return 0;
  }
  if (window != mainView() && window != secondView()) return 0;
  // `document` belongs to whichever view is current, so switching currentView moves it to the
  // other window. The selection and code page fields are shared by both views.
  const std::string& text = window == current ? document : otherDocument;
  switch (message) {
    case kSciGetLength:
      return static_cast<MessageResult>(text.size());
    case kSciGetText: {
      // Copies at most wParam - 1 bytes and always terminates, as the view does.
      if (wParam == 0) return 0;
      const std::size_t n = std::min<std::size_t>(wParam - 1, text.size());
      std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<MessageResult>(n);
    }
    case kSciGetCodePage:
      return codePage;
    case kSciGetSelectionEmpty:
      return selectionStart == selectionEnd ? 1 : 0;
    case kSciGetSelectionStart:
      return static_cast<MessageResult>(selectionStart);
    // Lines count from 0: with one line break before position 13 the answer is 1. Positions beyond
    // the text are clamped to its end.
    case kSciLineFromPosition:
      return static_cast<MessageResult>(std::count(
          text.begin(), text.begin() + std::min<std::ptrdiff_t>(wParam, text.size()), '\n'));
    case kSciGetSelText: {
      // As the editor's current Scintilla: the length without the NUL for a null buffer.
      const std::string selected = text.substr(selectionStart, selectionEnd - selectionStart);
      // Writes one byte more than the returned length, for the NUL; the buffer must have room for
      // it.
      if (lParam != 0)
        std::memcpy(reinterpret_cast<char*>(lParam), selected.c_str(), selected.size() + 1);
      return static_cast<MessageResult>(selected.size());
    }
  }
  return 0;
}

int FakeEditor::showMessageBox(WindowHandle owner, const std::string& text,
                               const std::string& title, unsigned style) {
  boxes.push_back({owner, text, title, style});
  return 1;  // IDOK
}

bool FakeEditor::showSaveDialog(SaveDialogRequest& request) {
  // Taken before the answer is applied, so the record keeps the file name the plugin proposed, not
  // the one chosen.
  SaveDialog seen{request.owner,
                  toUtf8(request.fileName, wideLength(request.fileName, request.fileNameCapacity)),
                  {},
                  request.filterIndex,
                  request.fileNameCapacity,
                  request.flags};
  // The filter is a run of NUL-terminated strings closed by an empty one, hence the step of length
  // + 1 past each.
  for (const WideChar* p = request.filter; p && *p; p += wideLength(p, 1024) + 1) {
    seen.filter.push_back(toUtf8(p, wideLength(p, 1024)));
  }
  dialogs.push_back(seen);
  switch (dialogAnswer) {
    case Dialog::Cancel:
      return false;
    case Dialog::Confirm:
      return true;
    case Dialog::Choose:
      // A chosen path too long for the request's buffer returns false, just like a cancelled
      // dialog.
      return answerWide(chosenPath, request.fileNameCapacity,
                        reinterpret_cast<MessageLParam>(request.fileName)) != 0;
  }
  return false;
}

void FakeEditor::shellExecute(WindowHandle owner, const std::string& verb,
                              const std::string& address, const std::string& parameters,
                              const std::string& directory, int showState) {
  shellCalls.push_back({owner, verb, address, parameters, directory, showState});
}

bool FakeEditor::setClipboard(WindowHandle, const ClipboardContent& content) {
  // A refused clipboard is not recorded, so the list holds successful copies only.
  if (!clipboardWorks) return false;
  clipboards.push_back(content);
  return true;
}

std::string FakeEditor::encodeText(const WideString& text, unsigned codePage) {
  std::string out;
  for (WideChar c : text) {
    const unsigned u = static_cast<char16_t>(c);
    // Works on single UTF-16 units, so a surrogate pair becomes two question marks. For 1252 only
    // U+00A0 to U+00FF pass beyond ASCII, where the code page and Unicode share the same numbers.
    out += (u < 0x80 || (codePage == 1252 && u >= 0xA0 && u <= 0xFF)) ? static_cast<char>(u) : '?';
  }
  return out;
}

WideString FakeEditor::decodeText(const std::string& bytes, unsigned codePage) {
  WideString out;
  for (char c : bytes) {
    // Without this cast, a byte from 0x80 up would be negative where char is signed and would pass
    // as ASCII below.
    const unsigned char b = static_cast<unsigned char>(c);
    out += static_cast<WideChar>(b < 0x80 || codePage == 1252 ? b : 0xFFFD);
  }
  return out;
}

}  // namespace chromasyn::plugin::test
