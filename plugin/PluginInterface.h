#pragma once

// The records and numbers that the editor and the plug-in exchange, declared here from what the
// editor expects of a Unicode plug-in. Layouts must match the editor's own: the editor reads the
// menu table and the handle record directly from memory.
//
// Constants carry names of our own (kMbIconWarning, not MB_ICONWARNING) so that this header can
// be included next to the platform's headers, whose macros would otherwise rewrite them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace chromasyn::plugin {

// The editor's wide character: 16 bits, UTF-16. On Windows it must be wchar_t itself so that
// buffers pass to the platform calls unchanged.
#ifdef _WIN32
using WideChar = wchar_t;
#else
using WideChar = char16_t;
#endif
static_assert(sizeof(WideChar) == 2, "the editor's wide text is UTF-16");
using WideString = std::basic_string<WideChar>;

using WindowHandle = void*;            // opaque window handle (HWND); null means none
using MessageResult = std::intptr_t;   // LRESULT
using MessageWParam = std::uintptr_t;  // WPARAM
using MessageLParam = std::intptr_t;   // LPARAM

// What the editor hands over through setInfo, in the editor's field order.
struct NppData {
  WindowHandle editorWindow = nullptr;  // the editor's main window
  WindowHandle mainView = nullptr;      // the main editing view
  WindowHandle secondView = nullptr;    // the second editing view
};

// A keyboard shortcut of a menu entry; the plug-in gives none, but the layout is part of the
// menu entry's contract.
struct ShortcutKey {
  bool control = false;
  bool alt = false;
  bool shift = false;
  unsigned char key = 0;
};

// Menu entries call their function with the C calling convention and no arguments.
using MenuFunction = void (*)();

constexpr int kMenuNameLength = 64;  // characters of a menu name, including its terminating NUL

// One entry of the menu table, in the editor's layout. The editor writes `commandId` into the
// table it receives, so the table must stay writable for the life of the module.
struct FuncItem {
  WideChar name[kMenuNameLength] = {};
  MenuFunction function = nullptr;
  int commandId = 0;
  bool checkedOnStart = false;
  ShortcutKey* shortcut = nullptr;
};

// The editor reads the entries by these offsets.
static_assert(offsetof(FuncItem, function) == sizeof(WideChar) * kMenuNameLength,
              "a menu entry's function follows its 64-character name");
static_assert(offsetof(FuncItem, shortcut) == sizeof(FuncItem) - sizeof(ShortcutKey*),
              "a menu entry ends with its shortcut pointer");

// A notification from the editing views; the plug-in never looks inside one.
struct EditorNotification;

// Messages sent to the editor window.
constexpr unsigned kNppmGetCurrentScintilla = 2028;  // lParam: int* receiving 0 (main) or 1
constexpr unsigned kNppmGetCurrentLangType = 2029;   // lParam: int* receiving the editor's type
// wParam: capacity in characters; lParam: buffer. With a null buffer the answer is the length
// without the NUL (editors that do not know this answer 0).
constexpr unsigned kNppmGetPluginsConfigDir = 2070;
constexpr unsigned kNppmDoOpen = 2101;  // lParam: full path; TRUE when the file is open
// wParam: language type; lParam: buffer, or null for the length without the NUL (the answer).
constexpr unsigned kNppmGetLanguageName = 2107;
constexpr unsigned kNppmIsDarkModeEnabled = 2131;  // TRUE in dark mode
constexpr unsigned kNppmGetFullCurrentPath =
    4025;                                    // wParam: capacity in characters; lParam: buffer
constexpr unsigned kNppmGetFileName = 4027;  // wParam: capacity in characters; lParam: buffer

// Messages sent to an editing view. Positions and lengths are in bytes.
constexpr unsigned kSciGetLength = 2006;  // result: document length in bytes
constexpr unsigned kSciGetText = 2182;    // wParam: buffer bytes including the NUL; lParam: buffer
constexpr unsigned kSciGetCodePage = 2137;  // result: code page of the document, 0 for the ANSI one
constexpr unsigned kSciGetSelectionStart = 2143;
// lParam: buffer of at least the selection's length + 1 bytes, or null for that length (some
// versions count the NUL, some do not).
constexpr unsigned kSciGetSelText = 2161;
constexpr unsigned kSciLineFromPosition = 2166;   // wParam: position; result: 0-based line
constexpr unsigned kSciGetSelectionEmpty = 2650;  // TRUE when every selection is empty

constexpr unsigned kCodePageUtf8 = 65001;

// Message box styles.
constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbIconWarning = 0x30;
constexpr unsigned kMbIconInformation = 0x40;

// Save dialog options.
constexpr unsigned long kOfnOverwritePrompt = 0x2;
constexpr unsigned long kOfnCreatePrompt = 0x2000;
constexpr unsigned long kOfnExplorer = 0x80000;

// Show states for the shell.
constexpr int kSwHide = 0;
constexpr int kSwShowNormal = 1;

}  // namespace chromasyn::plugin
