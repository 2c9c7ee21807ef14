#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  HMODULE dll = LoadLibraryW(argv[1]);
  if (dll == nullptr) {
    std::printf("FAIL load %lu\n", GetLastError());
    return 1;
  }
  using GetName = const wchar_t* (*)();
  auto getName = reinterpret_cast<GetName>(reinterpret_cast<void*>(GetProcAddress(dll, "getName")));
  if (getName == nullptr) return 1;
  std::printf("getName %ls\n", getName());
  return 0;
}
