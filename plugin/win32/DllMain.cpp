// The module's entry point and its six exports, in the editor's C calling convention. Each
// export forwards to the portable logic of PluginExports.h and catches everything besides: on
// i686 an exception cannot unwind through the editor's frames.
#include <windows.h>

#include "plugin/PluginExports.h"
#include "plugin/win32/Win32Host.h"

namespace plugin = chromasyn::plugin;

namespace {

// Created on process attach, not by a global constructor.
plugin::Win32Host& win32Host() {
  static plugin::Win32Host host;
  return host;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  try {
    if (reason == DLL_PROCESS_ATTACH) {
      plugin::installHost(&win32Host());
    } else if (reason == DLL_PROCESS_DETACH) {
      plugin::installHost(nullptr);  // releases the folder text and the extension map
    }
  } catch (...) {
  }
  return TRUE;
}

void __cdecl setInfo(plugin::NppData data) {
  try {
    plugin::setInfo(data);
  } catch (...) {
  }
}

const wchar_t* __cdecl getName() {
  try {
    return plugin::getName();
  } catch (...) {
    return L"";
  }
}

plugin::FuncItem* __cdecl getFuncsArray(int* count) {
  try {
    return plugin::getFuncsArray(count);
  } catch (...) {
    if (count != nullptr) *count = 0;
    return nullptr;
  }
}

void __cdecl beNotified(plugin::EditorNotification* notification) {
  try {
    plugin::beNotified(notification);
  } catch (...) {
  }
}

LRESULT __cdecl messageProc(UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return plugin::messageProc(message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

BOOL __cdecl isUnicode() {
  try {
    return plugin::isUnicode() != 0 ? TRUE : FALSE;
  } catch (...) {
    return TRUE;
  }
}

}  // extern "C"
