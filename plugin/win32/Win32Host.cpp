#include "plugin/win32/Win32Host.h"

// windows.h first: the other platform headers rely on its types.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include <vector>

#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

HWND toHwnd(WindowHandle window) { return static_cast<HWND>(window); }

}  // namespace

MessageResult Win32Host::sendMessage(WindowHandle window, unsigned message, MessageWParam wParam,
                                     MessageLParam lParam) {
  return SendMessageW(toHwnd(window), message, wParam, lParam);
}

int Win32Host::showMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                              unsigned style) {
  return MessageBoxW(toHwnd(owner), fromUtf8(text).c_str(), fromUtf8(title).c_str(), style);
}

bool Win32Host::showSaveDialog(SaveDialogRequest& request) {
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = toHwnd(request.owner);
  dialog.lpstrFilter = request.filter;
  dialog.nFilterIndex = request.filterIndex;
  dialog.lpstrFile = request.fileName;
  dialog.nMaxFile = request.fileNameCapacity;
  dialog.Flags = request.flags;
  return GetSaveFileNameW(&dialog) != FALSE;
}

void Win32Host::shellExecute(WindowHandle owner, const std::string& verb,
                             const std::string& address, const std::string& parameters,
                             const std::string& directory, int showState) {
  const std::wstring wideParameters = fromUtf8(parameters);
  ShellExecuteW(toHwnd(owner), fromUtf8(verb).c_str(), fromUtf8(address).c_str(),
                parameters.empty() ? nullptr : wideParameters.c_str(),
                directory.empty() ? nullptr : fromUtf8(directory).c_str(), showState);
}

// The wide module name, so that an editor installed below a folder whose name the ANSI code page
// cannot spell still finds its data files. Long paths grow the buffer instead of being cut.
std::string Win32Host::programFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    if (length < path.size()) {
      std::wstring folder(path.data(), length);
      const std::size_t separator = folder.find_last_of(L"\\/");
      if (separator == std::wstring::npos) return std::string();
      folder.resize(separator + 1);
      return toUtf8(folder);
    }
    if (path.size() >= 32768) return std::string();  // beyond the longest path Windows has
    path.resize(path.size() * 2);
  }
}

unsigned Win32Host::ansiCodePage() { return GetACP(); }

std::string Win32Host::encodeText(const WideString& text, unsigned codePage) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  // Some code pages (the ISO-2022 and UTF-7 families) refuse a replacement character; for those
  // the system's own default stands in.
  const char question[] = "?";
  for (const char* replacement : {question, static_cast<const char*>(nullptr)}) {
    const int size =
        WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, replacement, nullptr);
    if (size <= 0) continue;
    std::string out(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), size, replacement,
                            nullptr) == size) {
      return out;
    }
  }
  return std::string(text.size(), '?');
}

}  // namespace chromasyn::plugin
