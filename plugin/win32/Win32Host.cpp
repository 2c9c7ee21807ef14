#include "plugin/win32/Win32Host.h"

// windows.h first: the other platform headers rely on its types.
#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

HWND toHwnd(WindowHandle window) { return static_cast<HWND>(window); }

// Hands `size` bytes to the clipboard as `format`; the memory is the system's once set.
bool putClipboardData(UINT format, const void* bytes, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return false;
  void* target = GlobalLock(memory);
  if (target != nullptr) {
    std::memcpy(target, bytes, size);
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory) != nullptr) return true;
  }
  GlobalFree(memory);
  return false;
}

// Another program may hold the clipboard open for a moment.
bool openClipboard(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(20);
  }
  return false;
}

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

// The texts go with their terminating NULs, which the readers of both formats expect.
bool Win32Host::setClipboard(WindowHandle owner, const ClipboardContent& content) {
  // Without an owner, EmptyClipboard would leave one that SetClipboardData refuses.
  if (!openClipboard(toHwnd(owner))) return false;
  bool ok = EmptyClipboard() != FALSE;
  if (ok && !content.rtf.empty()) {
    ok = putClipboardData(RegisterClipboardFormatW(L"Rich Text Format"), content.rtf.c_str(),
                          content.rtf.size() + 1);
  }
  if (ok && !content.html.empty()) {
    ok = putClipboardData(RegisterClipboardFormatW(L"HTML Format"), content.html.c_str(),
                          content.html.size() + 1);
  }
  if (ok && !content.text.empty()) {
    ok = putClipboardData(CF_UNICODETEXT, content.text.c_str(),
                          (content.text.size() + 1) * sizeof(wchar_t));
  }
  CloseClipboard();
  return ok;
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

WideString Win32Host::decodeText(const std::string& bytes, unsigned codePage) {
  if (bytes.empty()) return WideString();
  const int length = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
  if (size <= 0) return WideString(bytes.size(), L'\xFFFD');
  WideString out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), length, out.data(), size);
  return out;
}

}  // namespace chromasyn::plugin
