#pragma once

#include <string>

#include "plugin/Host.h"

namespace chromasyn::plugin {

// The real host: the editor's windows through SendMessage, and the user32, comdlg32 and shell32
// calls behind the message box, the save dialog, the clipboard and the shell's "open". Narrow texts
// are UTF-8 and go to the wide calls, so no text depends on the system's ANSI code page.
class Win32Host : public Host {
 public:
  MessageResult sendMessage(WindowHandle window, unsigned message, MessageWParam wParam,
                            MessageLParam lParam) override;
  int showMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                     unsigned style) override;
  bool showSaveDialog(SaveDialogRequest& request) override;
  void shellExecute(WindowHandle owner, const std::string& verb, const std::string& address,
                    const std::string& parameters, const std::string& directory,
                    int showState) override;
  bool setClipboard(WindowHandle owner, const ClipboardContent& content) override;
  std::string programFolder() override;
  unsigned ansiCodePage() override;
  std::string encodeText(const WideString& text, unsigned codePage) override;
  WideString decodeText(const std::string& bytes, unsigned codePage) override;
};

}  // namespace chromasyn::plugin
