// Module entry point and the six exports the editor calls.
#include <windows.h>

namespace {

struct NppData {
  HWND nppHandle;
  HWND scintillaMainHandle;
  HWND scintillaSecondHandle;
};

}  // namespace

extern "C" {

BOOL APIENTRY DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

void __cdecl setInfo(NppData) {}
const wchar_t* __cdecl getName() { return L"Chromasyn Syntax"; }
void* __cdecl getFuncsArray(int* count) {
  if (count != nullptr) *count = 0;
  return nullptr;
}
void __cdecl beNotified(void*) {}
LRESULT __cdecl messageProc(UINT, WPARAM, LPARAM) { return 0; }
BOOL __cdecl isUnicode() { return TRUE; }

}  // extern "C"
