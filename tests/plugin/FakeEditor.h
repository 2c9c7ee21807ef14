#pragma once

#include <string>
#include <vector>

#include "plugin/Host.h"

namespace chromasyn::plugin::test {

// Stands in for the editor, its two views and the platform: answers the plug-in's messages from
// the fields below and records every call, so a test can check what the plug-in asked, showed
// and proposed.
class FakeEditor : public Host {
 public:
  // Recognisable handles; any other window gets no answer.
  static WindowHandle editorWindow() { return reinterpret_cast<WindowHandle>(0x1000); }
  static WindowHandle mainView() { return reinterpret_cast<WindowHandle>(0x2000); }
  static WindowHandle secondView() { return reinterpret_cast<WindowHandle>(0x3000); }
  static NppData windows() { return {editorWindow(), mainView(), secondView()}; }

  // The current document, as the editor would report it.
  std::string document;       // bytes of the current view
  std::string otherDocument;  // bytes of the view that is not current
  int currentView = 0;        // 0: main view, 1: second view
  unsigned codePage = 0;      // answer to the code-page query
  std::string fullPath;       // UTF-8; sent back as UTF-16
  std::string fileName;       // UTF-8; sent back as UTF-16
  unsigned systemCodePage = 1252;
  std::string folder = "C:\\Apps\\Editor\\";

  // The selection of the current view, as byte offsets into `document`; none when they are equal.
  std::size_t selectionStart = 0;
  std::size_t selectionEnd = 0;
  // The language the editor shows, as NPPM_GETLANGUAGENAME names it; empty: no answer.
  std::string languageName;
  std::string configFolder;         // UTF-8; empty: the editor names no folder for plug-in settings
  bool answersConfigLength = true;  // false: as editors before the length query
  bool darkMode = false;
  bool clipboardWorks = true;

  // How the save dialog answers: confirm the proposal, cancel, or confirm another name.
  enum class Dialog { Confirm, Cancel, Choose };
  Dialog dialogAnswer = Dialog::Confirm;
  std::string chosenPath;  // UTF-8, for Dialog::Choose

  struct Message {
    WindowHandle window;
    unsigned message;
    MessageWParam wParam;
  };
  struct Box {
    WindowHandle owner;
    std::string text;
    std::string title;
    unsigned style;
  };
  struct SaveDialog {
    WindowHandle owner;
    std::string proposed;             // UTF-8
    std::vector<std::string> filter;  // the texts of the filter, in order
    unsigned filterIndex;
    unsigned capacity;
    unsigned long flags;
  };
  struct ShellCall {
    WindowHandle owner;
    std::string verb, address, parameters, directory;
    int showState;
  };
  std::vector<Message> messages;
  std::vector<Box> boxes;
  std::vector<SaveDialog> dialogs;
  std::vector<ShellCall> shellCalls;
  std::vector<std::string> opened;           // UTF-8 paths of NPPM_DOOPEN
  std::vector<ClipboardContent> clipboards;  // what each successful setClipboard put there

  // Titles and texts of the boxes shown, as "title: text" lines.
  std::vector<std::string> boxSummary() const;

  MessageResult sendMessage(WindowHandle window, unsigned message, MessageWParam wParam,
                            MessageLParam lParam) override;
  int showMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                     unsigned style) override;
  bool showSaveDialog(SaveDialogRequest& request) override;
  void shellExecute(WindowHandle owner, const std::string& verb, const std::string& address,
                    const std::string& parameters, const std::string& directory,
                    int showState) override;
  bool setClipboard(WindowHandle owner, const ClipboardContent& content) override;
  std::string programFolder() override { return folder; }
  unsigned ansiCodePage() override { return systemCodePage; }
  // Latin-1 for code page 1252's letters, '?' for everything else; enough for the tests' names.
  std::string encodeText(const WideString& text, unsigned codePage) override;
  // Latin-1 for code page 1252, U+FFFD for other bytes above 0x7F.
  WideString decodeText(const std::string& bytes, unsigned codePage) override;
};

}  // namespace chromasyn::plugin::test
