#pragma once

// Everything the plug-in asks of the editor and of the operating system goes through `Host`, so
// that the plug-in's logic runs the same over the real editor (Win32Host) and over the fake
// editor of the tests. Implementations are called on the editor's user-interface thread only.
//
// Texts that are not the editor's own buffers (message texts, titles, the web address, folders)
// travel as UTF-8; implementations convert them for the platform's wide calls.

#include <string>

#include "plugin/PluginInterface.h"

namespace chromasyn::plugin {

// A save dialog as the plug-in shows it. `fileName` is the caller's buffer: it holds the
// proposed name when the dialog opens and the chosen path, NUL-terminated, when the user
// confirms; it is never written beyond `fileNameCapacity` characters.
struct SaveDialogRequest {
  WindowHandle owner = nullptr;
  const WideChar* filter = nullptr;  // pairs of NUL-terminated texts (label, pattern), ended by
                                     // an empty text, as the platform's dialog takes them
  unsigned filterIndex = 1;          // 1-based
  WideChar* fileName = nullptr;
  unsigned fileNameCapacity = 0;  // characters, including the terminating NUL
  unsigned long flags = 0;        // kOfn* options
};

// What one copy command puts on the clipboard; an empty member is not offered.
struct ClipboardContent {
  std::string rtf;   // a whole RTF document, for the "Rich Text Format" format
  std::string html;  // data of the "HTML Format" format, its header of offsets included
  WideString text;   // plain text, for the system's Unicode text format
};

class Host {
 public:
  virtual ~Host() = default;

  // Sends `message` to `window` and returns the window's answer; pointer arguments travel in
  // wParam/lParam exactly as the editor's messages define them (see PluginInterface.h).
  virtual MessageResult sendMessage(WindowHandle window, unsigned message, MessageWParam wParam,
                                    MessageLParam lParam) = 0;

  // Shows a modal message box and returns the button chosen. `owner` may be null; `style` is a
  // combination of kMb* values.
  virtual int showMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                             unsigned style) = 0;

  // Shows the modal save dialog. Returns true when the user confirmed a name (then
  // request.fileName holds it); false when the user cancelled or the dialog failed.
  virtual bool showSaveDialog(SaveDialogRequest& request) = 0;

  // Asks the shell to run `verb` on `address`. An empty `parameters` means none. Failures are not
  // reported: the shell shows its own.
  virtual void shellExecute(WindowHandle owner, const std::string& verb, const std::string& address,
                            const std::string& parameters, const std::string& directory,
                            int showState) = 0;

  // Drive and folder of the program that hosts the plug-in (the editor's executable, not the
  // plug-in module), with a trailing backslash, in UTF-8.
  virtual std::string programFolder() = 0;

  // Replaces the clipboard's content by `content`, every format at once, owned by `owner`.
  // False when the clipboard could not be opened or a format not set; then it may be empty.
  virtual bool setClipboard(WindowHandle owner, const ClipboardContent& content) = 0;

  // The system's ANSI code page; what a view's code page 0 means.
  virtual unsigned ansiCodePage() = 0;

  // `text` in the byte encoding of `codePage` (never 65001: the plug-in converts to UTF-8
  // itself). Characters that the code page cannot represent become '?'.
  virtual std::string encodeText(const WideString& text, unsigned codePage) = 0;

  // `bytes` of code page `codePage` (never 65001) as UTF-16; a byte the code page does not define
  // becomes a replacement character.
  virtual WideString decodeText(const std::string& bytes, unsigned codePage) = 0;
};

}  // namespace chromasyn::plugin
