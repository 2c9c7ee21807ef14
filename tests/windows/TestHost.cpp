// Plays the editor for NPPChromasynPlugin.dll under Wine. It loads the module from
// plugins\NPPChromasynPlugin\ below its own folder, where the editor would, so the plug-in finds
// its data in plugins\NPPChromasyn\ beside it; checks the exports and builds the menu from the
// table as the editor does; then runs every menu command over a fake editor window and two fake
// views, with the real save dialog and the real message boxes answered by a CBT hook, the real
// clipboard read back, and the shell's "open" of a written document recorded instead of run.
//
// Usage: chromasyn-testhost DOCUMENT ANSI-DOCUMENT
//   DOCUMENT       the bytes of the UTF-8 sample document the views hold
//   ANSI-DOCUMENT  a document in the system's ANSI code page, for a view that reports code page 0
//   chromasyn-testhost --record-url URL   (the shell's handler for web addresses during the test)
// Prints one "FAIL ..." line per failed check, then a summary; the exit code is 0 when every check
// passed. Converted files, the clipboard's RTF and HTML fragments and the selected text stay in
// C:\chromasyn-wine\ for the caller to compare.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The editor's side of the plug-in interface, declared here on its own (not taken from the
// plug-in's headers) so that a layout mistake in the plug-in shows up as a failure.
struct NppData {
  HWND editor;
  HWND mainView;
  HWND secondView;
};
struct ShortcutKey {
  bool control;
  bool alt;
  bool shift;
  UCHAR key;
};
struct FuncItem {
  wchar_t name[64];
  void(__cdecl* function)();
  int commandId;
  bool checkedOnStart;
  ShortcutKey* shortcut;
};

using SetInfoFn = void(__cdecl*)(NppData);
using GetNameFn = const wchar_t*(__cdecl*)();
using GetFuncsArrayFn = FuncItem*(__cdecl*)(int*);
using BeNotifiedFn = void(__cdecl*)(void*);
using MessageProcFn = LRESULT(__cdecl*)(UINT, WPARAM, LPARAM);
using IsUnicodeFn = BOOL(__cdecl*)();

constexpr UINT kGetCurrentScintilla = 2028;
constexpr UINT kGetCurrentLangType = 2029;
constexpr UINT kGetPluginsConfigDir = 2070;
constexpr UINT kDoOpen = 2101;
constexpr UINT kGetLanguageName = 2107;
constexpr UINT kIsDarkModeEnabled = 2131;
constexpr UINT kGetFullCurrentPath = 4025;
constexpr UINT kGetFileName = 4027;
constexpr UINT kSciGetLength = 2006;
constexpr UINT kSciGetText = 2182;
constexpr UINT kSciGetCodePage = 2137;
constexpr UINT kSciGetSelectionStart = 2143;
constexpr UINT kSciGetSelText = 2161;
constexpr UINT kSciLineFromPosition = 2166;
constexpr UINT kSciGetSelectionEmpty = 2650;

constexpr int kMenuEntries = 17;
constexpr int kLanguageType = 3;  // the editor's number for the language it shows

constexpr int kFileNameBox = 0x47c;     // the explorer-style dialog's name box
constexpr int kOldFileNameBox = 0x480;  // the old-style dialog's name box
constexpr int kMessageText = 0xFFFF;    // a message box's text

const wchar_t kWorkFolder[] = L"C:\\chromasyn-wine\\";
// Below the work folder: a name that no single-byte code page can spell, so documents only convert
// when paths travel as wide text and reach the core as UTF-8.
const wchar_t kDocumentFolder[] = L"C:\\chromasyn-wine\\\u00dcbung \u65e5\u672c\\";
// The editor's folder for plug-in settings; the plug-in makes it when it first writes there.
const wchar_t kConfigFolder[] = L"C:\\chromasyn-wine\\Einstellungen \u8a2d\u5b9a";
const wchar_t kSettingsFile[] =
    L"C:\\chromasyn-wine\\Einstellungen \u8a2d\u5b9a\\NPPChromasyn.conf";

std::string utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

int checks = 0;
int failures = 0;

void check(bool ok, const std::string& what) {
  ++checks;
  if (!ok) {
    ++failures;
    std::printf("FAIL %s\n", what.c_str());
    std::fflush(stdout);
  }
}

std::wstring windowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

std::string readBytes(const wchar_t* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

std::wstring wide(const std::string& text, UINT codePage) {
  if (text.empty()) return std::wstring();
  const int size =
      MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

bool fileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring folderOfProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// ---- The fake editor -------------------------------------------------------------------------

struct Document {
  std::string text;                                  // the view's bytes
  std::wstring path;                                 // what NPPM_GETFULLCURRENTPATH answers
  std::wstring name;                                 // what NPPM_GETFILENAME answers
  LRESULT codePage = 0;                              // what SCI_GETCODEPAGE answers
  std::size_t selectionStart = 0, selectionEnd = 0;  // byte offsets; equal: nothing selected
};

struct Editor {
  HWND window = nullptr;
  HWND views[2] = {};
  int currentView = 1;  // the document sits in the second view; the main view holds a decoy
  Document document;
  std::string decoy = "decoy text of the view that is not current\n";
  std::wstring language;  // what NPPM_GETLANGUAGENAME answers; empty: no language is told
  bool darkMode = false;
  std::vector<std::wstring> opened;  // the paths of NPPM_DOOPEN
} editor;

LRESULT copyWide(const std::wstring& text, WPARAM capacity, LPARAM buffer) {
  // As the editor does: nothing is copied when the text and its NUL do not fit.
  if (buffer == 0 || capacity < text.size() + 1) return FALSE;
  std::wmemcpy(reinterpret_cast<wchar_t*>(buffer), text.c_str(), text.size() + 1);
  return TRUE;
}

LRESULT CALLBACK editorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kGetCurrentScintilla:
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = editor.currentView;
      return TRUE;
    case kGetFullCurrentPath:
      return copyWide(editor.document.path, wParam, lParam);
    case kGetFileName:
      return copyWide(editor.document.name, wParam, lParam);
    case kGetPluginsConfigDir:
      // The editor's current form: the length for a null buffer, then the text.
      if (lParam == 0) return static_cast<LRESULT>(std::wcslen(kConfigFolder));
      return copyWide(kConfigFolder, wParam, lParam);
    case kGetCurrentLangType:
      if (editor.language.empty() || lParam == 0) return FALSE;
      *reinterpret_cast<int*>(lParam) = kLanguageType;
      return TRUE;
    case kGetLanguageName:
      if (wParam != kLanguageType) return 0;
      if (lParam != 0) copyWide(editor.language, editor.language.size() + 1, lParam);
      return static_cast<LRESULT>(editor.language.size());
    case kIsDarkModeEnabled:
      return editor.darkMode ? TRUE : FALSE;
    case kDoOpen:
      editor.opened.push_back(reinterpret_cast<const wchar_t*>(lParam));
      return TRUE;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool current = window == editor.views[editor.currentView];
  const std::string& text = current ? editor.document.text : editor.decoy;
  switch (message) {
    case kSciGetLength:
      return static_cast<LRESULT>(text.size());
    case kSciGetText: {
      if (wParam == 0 || lParam == 0) return 0;
      const std::size_t count = std::min<std::size_t>(wParam - 1, text.size());
      char* buffer = reinterpret_cast<char*>(lParam);
      std::memcpy(buffer, text.data(), count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case kSciGetCodePage:
      return current ? editor.document.codePage : 65001;
    case kSciGetSelectionEmpty:
      return !current || editor.document.selectionStart == editor.document.selectionEnd;
    case kSciGetSelectionStart:
      return current ? static_cast<LRESULT>(editor.document.selectionStart) : 0;
    case kSciLineFromPosition:
      return std::count(text.begin(), text.begin() + std::min<std::size_t>(wParam, text.size()),
                        '\n');
    case kSciGetSelText: {
      // As the editor's current Scintilla: the length without the NUL for a null buffer.
      const std::string selected =
          current ? text.substr(editor.document.selectionStart,
                                editor.document.selectionEnd - editor.document.selectionStart)
                  : std::string();
      if (lParam != 0)
        std::memcpy(reinterpret_cast<char*>(lParam), selected.c_str(), selected.size() + 1);
      return static_cast<LRESULT>(selected.size());
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND makeWindow(const wchar_t* className, WNDPROC procedure) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, className, className, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

// ---- Dialogs: recorded and answered from a CBT hook on this thread --------------------------

enum class Answer { Confirm, Cancel, Choose };

struct SaveDialogSeen {
  std::wstring proposal;  // the name box's text when the dialog opened
  HWND owner;
};
struct MessageBoxSeen {
  std::wstring text;
  std::wstring title;
  HWND owner;
  std::string icon;
};

struct Dialogs {
  Answer answer = Answer::Confirm;
  std::wstring chosen;  // typed into the name box for Answer::Choose
  std::vector<SaveDialogSeen> saves;
  std::vector<MessageBoxSeen> boxes;
} dialogs;

const wchar_t kAnsweredProperty[] = L"chromasyn.answered";

BOOL CALLBACK findIcon(HWND child, LPARAM found) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  if (_wcsicmp(className, L"Static") != 0 ||
      (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
    return TRUE;
  }
  *reinterpret_cast<HICON*>(found) =
      reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
  return FALSE;
}

// Which of the system's message box icons `dialog` shows.
std::string iconOf(HWND dialog) {
  HICON icon = nullptr;
  EnumChildWindows(dialog, findIcon, reinterpret_cast<LPARAM>(&icon));
  // The system's icons are shared: every load gives the handle the message box shows.
  if (icon == nullptr) return "none";
  if (icon == LoadIconW(nullptr, IDI_WARNING)) return "warning";
  if (icon == LoadIconW(nullptr, IDI_INFORMATION)) return "information";
  if (icon == LoadIconW(nullptr, IDI_ERROR)) return "error";
  if (icon == LoadIconW(nullptr, IDI_QUESTION)) return "question";
  return "other";
}

void answer(HWND dialog) {
  HWND nameBox = GetDlgItem(dialog, kFileNameBox);
  if (nameBox == nullptr) nameBox = GetDlgItem(dialog, kOldFileNameBox);
  if (nameBox != nullptr) {
    dialogs.saves.push_back({windowText(nameBox), GetWindow(dialog, GW_OWNER)});
    WPARAM button = IDOK;
    if (dialogs.answer == Answer::Cancel) button = IDCANCEL;
    if (dialogs.answer == Answer::Choose) SetWindowTextW(nameBox, dialogs.chosen.c_str());
    PostMessageW(dialog, WM_COMMAND, button, 0);
    return;
  }
  if (HWND text = GetDlgItem(dialog, kMessageText)) {
    dialogs.boxes.push_back(
        {windowText(text), windowText(dialog), GetWindow(dialog, GW_OWNER), iconOf(dialog)});
    PostMessageW(dialog, WM_COMMAND, GetDlgItem(dialog, IDYES) ? IDYES : IDOK, 0);
  }
}

LRESULT CALLBACK cbtHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    // Activation repeats when a nested box closes; each dialog is answered once.
    if (std::wcscmp(className, L"#32770") == 0 && GetPropW(window, kAnsweredProperty) == nullptr) {
      SetPropW(window, kAnsweredProperty, reinterpret_cast<HANDLE>(1));
      answer(window);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// ---- The plug-in ------------------------------------------------------------------------------

struct Plugin {
  SetInfoFn setInfo = nullptr;
  GetNameFn getName = nullptr;
  GetFuncsArrayFn getFuncsArray = nullptr;
  BeNotifiedFn beNotified = nullptr;
  MessageProcFn messageProc = nullptr;
  IsUnicodeFn isUnicode = nullptr;
  FuncItem* menu = nullptr;
  int count = 0;
  HMODULE module = nullptr;
  HMENU popup = nullptr;  // the plug-in's menu, as the editor builds it from the table
} plugin;

// As the editor does: an entry without a function becomes a separator with no command id; every
// other entry gets the next id, written into the table, and a text item.
void buildMenu() {
  plugin.popup = CreatePopupMenu();
  UINT id = 22000;
  for (int row = 0; row < plugin.count; ++row) {
    FuncItem& item = plugin.menu[row];
    if (item.function == nullptr) {
      AppendMenuW(plugin.popup, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    item.commandId = static_cast<int>(id);
    AppendMenuW(plugin.popup, MF_STRING, id++, item.name);
  }
}

// As the editor's WM_COMMAND does: the function of the entry that holds the item's command id.
void runMenuItem(int position) {
  const UINT id = GetMenuItemID(plugin.popup, position);
  for (int row = 0; row < plugin.count; ++row) {
    if (plugin.menu[row].function != nullptr &&
        static_cast<UINT>(plugin.menu[row].commandId) == id) {
      plugin.menu[row].function();
      return;
    }
  }
  check(false, "menu row " + std::to_string(position) + " cannot be chosen");
}

template <class Function>
Function exported(HMODULE module, const char* name) {
  FARPROC address = GetProcAddress(module, name);
  check(address != nullptr, std::string("export ") + name + " is missing");
  return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

bool loadPlugin(const std::wstring& path) {
  HMODULE module = LoadLibraryW(path.c_str());
  check(module != nullptr,
        "LoadLibrary " + utf8(path) + " failed, error " + std::to_string(GetLastError()));
  if (module == nullptr) return false;
  plugin.module = module;
  plugin.setInfo = exported<SetInfoFn>(module, "setInfo");
  plugin.getName = exported<GetNameFn>(module, "getName");
  plugin.getFuncsArray = exported<GetFuncsArrayFn>(module, "getFuncsArray");
  plugin.beNotified = exported<BeNotifiedFn>(module, "beNotified");
  plugin.messageProc = exported<MessageProcFn>(module, "messageProc");
  plugin.isUnicode = exported<IsUnicodeFn>(module, "isUnicode");
  return plugin.setInfo && plugin.getName && plugin.getFuncsArray && plugin.beNotified &&
         plugin.messageProc && plugin.isUnicode;
}

// The editor's start-up exchange: isUnicode, setInfo, getName, getFuncsArray.
void checkStartUp() {
  check(plugin.isUnicode() == TRUE, "isUnicode does not return TRUE");
  plugin.setInfo({editor.window, editor.views[0], editor.views[1]});
  const wchar_t* name = plugin.getName();
  check(name != nullptr && std::wcscmp(name, L"Chromasyn Syntax") == 0,
        "getName gives \"" + utf8(name ? name : L"(null)") + "\"");

  plugin.count = -1;
  plugin.menu = plugin.getFuncsArray(&plugin.count);
  check(plugin.count == kMenuEntries,
        "getFuncsArray reports " + std::to_string(plugin.count) + " entries");
  check(plugin.menu != nullptr, "getFuncsArray gives no table");
  if (plugin.menu == nullptr || plugin.count != kMenuEntries) return;
  for (int row = 0; row < kMenuEntries; ++row) {
    const FuncItem& item = plugin.menu[row];
    check(item.commandId == 0 && !item.checkedOnStart && item.shortcut == nullptr,
          "menu row " + std::to_string(row) + " has a command id, check mark or shortcut");
  }
  // The editor writes the ids it assigns into the table.
  MEMORY_BASIC_INFORMATION memory = {};
  VirtualQuery(plugin.menu, &memory, sizeof memory);
  check((memory.Protect & (PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE)) != 0,
        "the menu table is not writable");
  buildMenu();

  // What the user sees: separators where the table has no function, whatever their names.
  const wchar_t* const names[kMenuEntries] = {L"HTML",
                                              L"XHTML",
                                              L"RTF",
                                              L"LaTeX",
                                              L"TeX",
                                              L"XML",
                                              nullptr,
                                              L"Help",
                                              L"Chromasyn website",
                                              nullptr,
                                              L"About Chromasyn",
                                              nullptr,
                                              L"Copy RTF to clipboard",
                                              L"Copy HTML to clipboard",
                                              L"Copy all formats to clipboard",
                                              nullptr,
                                              L"Settings"};
  const wchar_t* const separatorNames[] = {L"----", L"-----", L"------", L"-------"};
  check(GetMenuItemCount(plugin.popup) == kMenuEntries, "the menu does not have every entry");
  int separators = 0;
  for (int row = 0; row < kMenuEntries; ++row) {
    const std::string where = "menu row " + std::to_string(row);
    wchar_t text[64] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 64;
    check(GetMenuItemInfoW(plugin.popup, static_cast<UINT>(row), TRUE, &info) != FALSE,
          where + " is not in the menu");
    if (names[row] == nullptr) {
      check((info.fType & MFT_SEPARATOR) != 0, where + " is not a separator");
      // The table keeps the names it always had.
      check(std::wcsncmp(plugin.menu[row].name, separatorNames[separators++], 64) == 0,
            where + " is named \"" + utf8(plugin.menu[row].name) + "\"");
    } else {
      check((info.fType & MFT_SEPARATOR) == 0, where + " is a separator");
      check(std::wcscmp(text, names[row]) == 0, where + " shows \"" + utf8(text) + "\"");
    }
  }

  char notification[64] = {};
  plugin.beNotified(notification);
  check(plugin.messageProc(WM_USER + 1, 0, 0) == 0, "messageProc does not return 0");
}

// ---- Scenarios ---------------------------------------------------------------------------------

void setDocument(const std::string& text, const std::wstring& name, LRESULT codePage) {
  editor.document.text = text;
  editor.document.name = name;
  editor.document.path = kDocumentFolder + name;
  editor.document.codePage = codePage;
}

// Runs menu row `row` as the editor's menu would, with the save dialog answered as given.
void choose(int row, Answer answer = Answer::Confirm, const std::wstring& chosen = L"") {
  dialogs.answer = answer;
  dialogs.chosen = chosen;
  dialogs.saves.clear();
  dialogs.boxes.clear();
  runMenuItem(row);
}

void expectNoBox(const std::string& scenario) {
  for (const MessageBoxSeen& box : dialogs.boxes) {
    check(false, scenario + ": unexpected message box \"" + utf8(box.title) + "\": \"" +
                     utf8(box.text) + "\"");
  }
}

// `text` null: any text (the caller checks it).
void expectOneBox(const std::string& scenario, const wchar_t* text, const std::wstring& title,
                  HWND owner, const char* icon) {
  check(dialogs.boxes.size() == 1,
        scenario + ": " + std::to_string(dialogs.boxes.size()) + " message boxes instead of one");
  if (dialogs.boxes.size() != 1) return;
  const MessageBoxSeen& box = dialogs.boxes[0];
  check(text == nullptr || box.text == text, scenario + ": box text \"" + utf8(box.text) + "\"");
  check(box.title == title, scenario + ": box title \"" + utf8(box.title) + "\"");
  check(box.owner == owner, scenario + ": box owner is not the expected window");
  check(box.icon == icon, scenario + ": box icon is " + box.icon + ", not " + icon);
}

// The name box shows the proposal; Wine shows only its file name, Windows the whole path.
void expectProposal(const std::string& scenario, const std::wstring& proposed) {
  check(dialogs.saves.size() == 1,
        scenario + ": " + std::to_string(dialogs.saves.size()) + " save dialogs instead of one");
  if (dialogs.saves.size() != 1) return;
  const SaveDialogSeen& save = dialogs.saves[0];
  const std::wstring full = kDocumentFolder + proposed;
  check(save.proposal == proposed || save.proposal == full,
        scenario + ": proposed name \"" + utf8(save.proposal) + "\"");
  check(save.owner == editor.window, scenario + ": the save dialog is not owned by the editor");
}

void conversions(const std::string& document) {
  struct Case {
    int row;
    const char* scenario;
    const wchar_t* proposed;
    const wchar_t* chosen;  // null: the proposal is confirmed as it is
  };
  const Case cases[] = {
      {0, "HTML", L"sample.cpp.html", nullptr},
      {1, "XHTML", L"sample.cpp.xhtml", nullptr},
      {2, "RTF", L"sample.cpp.rtf", nullptr},
      {3, "LaTeX", L"sample.cpp.tex", L"sample-latex.tex"},
      {4, "TeX", L"sample.cpp.tex", nullptr},
      {5, "XML", L"sample.cpp.xml", nullptr},
  };
  for (const Case& c : cases) {
    setDocument(document, L"sample.cpp", 65001);
    const std::wstring written = kDocumentFolder + std::wstring(c.chosen ? c.chosen : c.proposed);
    if (c.chosen) {
      choose(c.row, Answer::Choose, written);
    } else {
      choose(c.row);
    }
    expectProposal(c.scenario, c.proposed);
    expectNoBox(c.scenario);
    check(fileExists(written), std::string(c.scenario) + ": " + utf8(written) + " not written");
  }

  // Confirming an existing name: the dialog asks first, then the new document replaces the old.
  const std::wstring existing = kDocumentFolder + std::wstring(L"replaced.cpp.html");
  setDocument("int first;\n", L"replaced.cpp", 65001);
  choose(0);
  setDocument("int second;\n", L"replaced.cpp", 65001);
  choose(0);
  check(dialogs.boxes.size() == 1, "replace: " + std::to_string(dialogs.boxes.size()) +
                                       " message boxes instead of the dialog's question");
  const std::string replaced = readBytes(existing.c_str());
  check(replaced.find("second") != std::string::npos && replaced.find("first") == std::string::npos,
        "replace: the existing file was not replaced");
}

void failureScenarios(const std::string& document, const std::wstring& dataFolder) {
  // No "." in the name: the empty suffix has no language; the file is still written, uncoloured.
  setDocument(document, L"Makefile", 65001);
  choose(0);
  expectProposal("unknown suffix", L"Makefile.html");
  expectOneBox("unknown suffix", L"Unknown source file extension.", L"Chromasyn ERROR", nullptr,
               "warning");
  check(fileExists(kDocumentFolder + std::wstring(L"Makefile.html")),
        "unknown suffix: Makefile.html not written");

  setDocument(document, L"cancelled.cpp", 65001);
  choose(0, Answer::Cancel);
  check(dialogs.saves.size() == 1, "cancel: no save dialog");
  expectNoBox("cancel");
  check(!fileExists(kDocumentFolder + std::wstring(L"cancelled.cpp.html")),
        "cancel: a file was written");

  setDocument("", L"empty.cpp", 65001);
  choose(0);
  check(dialogs.saves.empty(), "empty document: a save dialog was shown");
  expectNoBox("empty document");

  const std::wstring theme = dataFolder + L"themes\\notepad_pp.style";
  check(MoveFileW(theme.c_str(), (theme + L".away").c_str()) != FALSE,
        "missing theme: cannot move the theme away");
  setDocument(document, L"nostyle.cpp", 65001);
  choose(0);
  expectOneBox("missing theme", L"Could not find formatting style.", L"Chromasyn ERROR", nullptr,
               "warning");
  check(!fileExists(kDocumentFolder + std::wstring(L"nostyle.cpp.html")),
        "missing theme: a file was written");
  MoveFileW((theme + L".away").c_str(), theme.c_str());

  const std::wstring extensions = dataFolder + L"filetypes.conf";
  check(MoveFileW(extensions.c_str(), (extensions + L".away").c_str()) != FALSE,
        "missing filetypes.conf: cannot move it away");
  setDocument(document, L"nomap.cpp", 65001);
  choose(0);
  check(dialogs.saves.empty(), "missing filetypes.conf: a save dialog was shown");
  expectOneBox("missing filetypes.conf", L"Extensions file not found", L"ERROR", nullptr,
               "warning");
  MoveFileW((extensions + L".away").c_str(), extensions.c_str());

  // 255 characters fit the path buffer; with ".html" the output name does not.
  setDocument(document, L"long.cpp", 65001);
  editor.document.path = L"C:\\" + std::wstring(244, L'x') + L"\\long.cpp";
  choose(0);
  check(dialogs.saves.empty(), "path too long: a save dialog was shown");
  expectOneBox("path too long", L"Path too long.", L"Chromasyn ERROR", nullptr, "warning");
}

// A view in the system's code page reports 0; the name becomes the title in that code page.
void ansiDocument(const std::string& document) {
  setDocument(document, L"\u00e4nsi.cpp", 0);
  choose(5);
  expectProposal("ANSI document", L"\u00e4nsi.cpp.xml");
  expectNoBox("ANSI document");
  check(fileExists(kDocumentFolder + std::wstring(L"\u00e4nsi.cpp.xml")),
        "ANSI document: \u00e4nsi.cpp.xml not written");
  std::printf("ansi code page %u\n", GetACP());
}

// Web addresses go to this program (see main) instead of a browser while the test runs.
bool routeWebAddresses(const std::wstring& recorder) {
  const std::wstring command = L"\"" + recorder + L"\" --record-url \"%1\"";
  for (const wchar_t* key : {L"http\\shell\\open\\command", L"https\\shell\\open\\command"}) {
    if (RegSetKeyValueW(HKEY_CLASSES_ROOT, key, nullptr, REG_SZ, command.c_str(),
                        static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) !=
        ERROR_SUCCESS) {
      return false;
    }
  }
  return true;
}

void otherCommands(const std::wstring& recordFile) {
  setDocument("int x;\n", L"other.cpp", 65001);
  choose(7);
  expectOneBox("help", nullptr, L"Chromasyn Plugin Help", editor.window, "information");
  const std::wstring help = dialogs.boxes.empty() ? L"" : dialogs.boxes[0].text;
  check(help.rfind(L"This plugin converts the current document to highlighted HTML, LaTeX, TeX, "
                   L"RTF or XML.\r\n",
                   0) == 0,
        "help: text begins \"" + utf8(help.substr(0, 60)) + "\"");
  const std::wstring ending = L"\r\n\r\nHave fun!\r\n";
  check(help.size() > ending.size() &&
            help.compare(help.size() - ending.size(), ending.size(), ending) == 0,
        "help: text does not end with an empty line, \"Have fun!\" and one line end");

  choose(10);
  const std::wstring about = dialogs.boxes.empty() ? L"" : dialogs.boxes[0].text;
  expectOneBox("about", nullptr, L"About Chromasyn Plugin", editor.window, "information");
  // The versions come from the build (tests/windows/CMakeLists.txt).
  check(about.rfind(L"Chromasyn N++ Plugin version " CHROMASYN_PLUGIN_VERSION
                    " (chromasyn core: " CHROMASYN_CORE_VERSION ")\r\n",
                    0) == 0,
        "about: text begins \"" + utf8(about.substr(0, 60)) + "\"");

  DeleteFileW(recordFile.c_str());
  choose(8);
  expectNoBox("website");
  check(dialogs.saves.empty(), "website: a save dialog was shown");
  std::string address;
  for (int wait = 0; wait < 100 && address.empty(); ++wait) {
    Sleep(100);
    address = readBytes(recordFile.c_str());
  }
  check(address.rfind("http", 0) == 0,
        "website: the shell was not asked to open a web address (" + address + ")");
  check(!address.empty() &&
            about.find(std::wstring(address.begin(), address.end())) != std::wstring::npos,
        "website: the address opened (" + address + ") is not the one the about box names");
}

// ---- The clipboard, read back --------------------------------------------------------------

struct ClipboardSeen {
  bool rtf = false, html = false, text = false;  // which of the three formats are there
  std::string rtfData, htmlData;                 // up to their terminating NULs
  std::wstring textData;
};

// The bytes of a clipboard handle up to the terminating NUL of `unit` bytes that must end them.
std::string handleBytes(HANDLE handle, std::size_t unit, const std::string& what) {
  const std::size_t size = GlobalSize(handle);
  const char* data = static_cast<const char*>(GlobalLock(handle));
  std::string bytes = data ? std::string(data, size) : std::string();
  if (data) GlobalUnlock(handle);
  std::size_t end = 0;
  while (end + unit <= bytes.size() && bytes.compare(end, unit, std::string(unit, '\0')) != 0) {
    end += unit;
  }
  check(end + unit <= bytes.size(), what + " has no terminating NUL");
  bytes.resize(std::min(end, bytes.size()));
  return bytes;
}

ClipboardSeen readClipboard(const std::string& scenario) {
  ClipboardSeen seen;
  if (!OpenClipboard(nullptr)) {
    check(false, scenario + ": cannot open the clipboard");
    return seen;
  }
  const UINT rtf = RegisterClipboardFormatW(L"Rich Text Format");
  const UINT html = RegisterClipboardFormatW(L"HTML Format");
  if ((seen.rtf = IsClipboardFormatAvailable(rtf) != FALSE)) {
    seen.rtfData = handleBytes(GetClipboardData(rtf), 1, scenario + ": the RTF");
  }
  if ((seen.html = IsClipboardFormatAvailable(html) != FALSE)) {
    seen.htmlData = handleBytes(GetClipboardData(html), 1, scenario + ": the HTML");
  }
  if ((seen.text = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE)) {
    const std::string bytes =
        handleBytes(GetClipboardData(CF_UNICODETEXT), sizeof(wchar_t), scenario + ": the text");
    seen.textData.assign(reinterpret_cast<const wchar_t*>(bytes.data()),
                         bytes.size() / sizeof(wchar_t));
  }
  CloseClipboard();
  return seen;
}

// What a user's earlier copy left; every copy command must replace it.
void putStaleClipboard() {
  if (!OpenClipboard(editor.window)) return;
  EmptyClipboard();
  const wchar_t stale[] = L"stale text";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof stale);
  std::memcpy(GlobalLock(memory), stale, sizeof stale);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// The fragment of "HTML Format" data, after checking that the header's byte offsets point at
// the HTML and at the fragment between its markers.
std::string htmlFragment(const std::string& data, const std::string& scenario) {
  const auto number = [&](const char* name) -> std::size_t {
    const std::string key = std::string("\r\n") + name + ":";
    const std::size_t at = data.find(key);
    check(at != std::string::npos && at < data.find('<'),
          scenario + ": the HTML header has no " + name);
    if (at == std::string::npos) return 0;
    const std::string digits = data.substr(at + key.size(), 10);
    check(digits.size() == 10 && digits.find_first_not_of("0123456789") == std::string::npos,
          scenario + ": " + name + " is not ten digits");
    return static_cast<std::size_t>(std::strtoul(digits.c_str(), nullptr, 10));
  };
  check(data.rfind("Version:0.9\r\n", 0) == 0, scenario + ": the HTML data has no version");
  const std::size_t startHtml = number("StartHTML"), endHtml = number("EndHTML");
  const std::size_t start = number("StartFragment"), end = number("EndFragment");
  const std::string startMarker = "<!--StartFragment-->", endMarker = "<!--EndFragment-->";
  const bool ordered =
      startHtml <= start && start <= end && end <= endHtml && endHtml == data.size();
  check(ordered, scenario + ": the HTML offsets are out of order or past the data");
  if (!ordered || start < startMarker.size()) return std::string();
  check(data.compare(startHtml, 6, "<html>") == 0, scenario + ": StartHTML is not at <html>");
  check(data.compare(start - startMarker.size(), startMarker.size(), startMarker) == 0,
        scenario + ": StartFragment does not follow " + startMarker);
  check(data.compare(end, endMarker.size(), endMarker) == 0,
        scenario + ": EndFragment is not at " + endMarker);
  return data.substr(start, end - start);
}

void clipboardScenarios(const std::string& document, const std::string& ansi) {
  struct Case {
    int row;
    const char* scenario;
    bool rtf, html, text;
  };
  const Case cases[] = {
      {12, "copy RTF", true, false, false},
      {13, "copy HTML", false, true, false},
      {14, "copy all formats", true, true, true},
  };
  std::string rtf, fragment;  // of the first command that gave each
  for (const Case& c : cases) {
    setDocument(document, L"sample.cpp", 65001);
    putStaleClipboard();
    choose(c.row);
    expectNoBox(c.scenario);
    check(dialogs.saves.empty(), std::string(c.scenario) + ": a save dialog was shown");
    const ClipboardSeen seen = readClipboard(c.scenario);
    check(seen.rtf == c.rtf && seen.html == c.html && seen.text == c.text,
          std::string(c.scenario) + ": the clipboard holds the wrong formats (RTF " +
              std::to_string(seen.rtf) + ", HTML " + std::to_string(seen.html) + ", text " +
              std::to_string(seen.text) + ")");
    if (seen.rtf) {
      if (rtf.empty()) rtf = seen.rtfData;
      check(seen.rtfData == rtf, std::string(c.scenario) + ": another RTF than before");
    }
    if (seen.html) {
      const std::string piece = htmlFragment(seen.htmlData, c.scenario);
      if (fragment.empty()) fragment = piece;
      check(piece == fragment, std::string(c.scenario) + ": another HTML fragment than before");
    }
    if (seen.text) {
      check(seen.textData == wide(document, CP_UTF8),
            std::string(c.scenario) + ": the text is not the document's");
    }
  }
  writeBytes(std::wstring(kWorkFolder) + L"clipboard.rtf", rtf);
  writeBytes(std::wstring(kWorkFolder) + L"clipboard-fragment.html", fragment);

  // RTF and HTML take the text in UTF-8 whatever the document's code page; the plain text is the
  // document's own.
  setDocument(ansi, L"ansi.cpp", 0);
  choose(14);
  expectNoBox("copy an ANSI document");
  const ClipboardSeen seen = readClipboard("copy an ANSI document");
  check(seen.rtf && seen.html && seen.text, "copy an ANSI document: a format is missing");
  check(seen.textData == wide(ansi, CP_ACP),
        "copy an ANSI document: the text is not the document's");
  writeBytes(std::wstring(kWorkFolder) + L"clipboard-ansi.rtf", seen.rtfData);
}

// ---- The editor's language -----------------------------------------------------------------

void editorLanguage(const std::string& document) {
  // A name without a suffix: the language the editor shows.
  setDocument(document, L"README", 65001);
  editor.language = L"C++";
  choose(0);
  expectProposal("editor's language", L"README.html");
  expectNoBox("editor's language");

  // The editor shows a language of none of ours: uncoloured, with the old message.
  setDocument(document, L"notes.zzz", 65001);
  editor.language = L"Normal text";
  choose(0);
  expectOneBox("editor's plain text", L"Unknown source file extension.", L"Chromasyn ERROR",
               nullptr, "warning");
  editor.language.clear();
}

// ---- The shell's "open" of a written document, recorded ------------------------------------

struct ShellCall {
  HWND owner;
  std::wstring verb, file, parameters, directory;
  int show;
};
std::vector<ShellCall> shellCalls;

HINSTANCE WINAPI recordShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                    LPCWSTR directory, INT show) {
  const auto text = [](LPCWSTR s) { return s ? std::wstring(s) : std::wstring(L"(null)"); };
  shellCalls.push_back({owner, text(verb), text(file), text(parameters), text(directory), show});
  return reinterpret_cast<HINSTANCE>(42);  // above 32: success
}

// Points the plug-in's import of `function` from `dll` at `replacement`, found by name in its
// import table; returns what the entry held, or null when the plug-in does not import it.
void* patchImport(HMODULE module, const char* dll, const char* function, void* replacement) {
  BYTE* base = reinterpret_cast<BYTE*>(module);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       imports.VirtualAddress != 0 && entry->Name != 0; ++entry) {
    if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), dll) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
      void* previous = reinterpret_cast<void*>(slots->u1.Function);
      DWORD protection = 0;
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
      return previous;
    }
  }
  return nullptr;
}

// ---- Settings --------------------------------------------------------------------------------

// The byte offset where 1-based line `line` of `text` starts.
std::size_t lineStart(const std::string& text, int line) {
  std::size_t at = 0;
  for (int n = 1; n < line && at != std::string::npos; ++n) at = text.find('\n', at) + 1;
  return std::min(at, text.size());
}

void settingsScenarios(const std::string& document) {
  // Every command so far ran without a settings file, as before there were settings.
  check(!fileExists(kSettingsFile), "a settings file exists before the Settings entry made one");
  editor.opened.clear();
  choose(16);
  expectNoBox("settings entry");
  check(editor.opened.size() == 1 && editor.opened[0] == kSettingsFile,
        "settings entry: the editor was not asked to open " + utf8(kSettingsFile));
  const std::string defaults = readBytes(kSettingsFile);
  bool commented = !defaults.empty();
  for (std::size_t at = 0; at < defaults.size(); at = defaults.find("\r\n", at) + 2) {
    if (defaults.compare(at, 2, "\r\n") != 0 && defaults[at] != '#') commented = false;
    if (defaults.find("\r\n", at) == std::string::npos) break;
  }
  check(commented && defaults.find("\r\n#$theme=notepad_pp\r\n") != std::string::npos,
        "settings entry: the file does not hold the commented defaults");

  // The commented defaults change nothing: the script compares this with sample.cpp.html.
  setDocument(document, L"sample.cpp", 65001);
  choose(0, Answer::Choose, kDocumentFolder + std::wstring(L"defaults.html"));
  expectNoBox("commented defaults");

  // Every setting at once, on a selection from the middle of line 3 to the middle of line 12.
  writeBytes(kSettingsFile,
             "$theme=midnight\r\n$line-numbers=true\r\n$font=Consolas\r\n$font-size=12\r\n"
             "$tab-width=8\r\n$wrap=simple\r\n$line-length=40\r\n");
  const std::size_t start = lineStart(document, 3) + 5, end = lineStart(document, 12) + 10;
  writeBytes(std::wstring(kWorkFolder) + L"selection.cpp", document.substr(start, end - start));
  std::printf("selection first line 3\n");
  editor.document.selectionStart = start;
  editor.document.selectionEnd = end;
  choose(0, Answer::Choose, kDocumentFolder + std::wstring(L"settings.html"));
  expectNoBox("settings, HTML");
  editor.document.selectionStart = start;
  editor.document.selectionEnd = end;
  choose(2, Answer::Choose, kDocumentFolder + std::wstring(L"settings.rtf"));
  expectNoBox("settings, RTF");
  choose(14);
  expectNoBox("settings, copy");
  const ClipboardSeen seen = readClipboard("settings, copy");
  writeBytes(std::wstring(kWorkFolder) + L"clipboard-settings.rtf", seen.rtfData);
  writeBytes(std::wstring(kWorkFolder) + L"clipboard-settings-fragment.html",
             htmlFragment(seen.htmlData, "settings, copy"));
  check(seen.textData == wide(document.substr(start, end - start), CP_UTF8),
        "settings, copy: the text is not the selection");
  editor.document.selectionStart = editor.document.selectionEnd = 0;

  // A malformed value: one box that names the file and the line, then no more.
  writeBytes(kSettingsFile, "# numbers in front of the lines\r\n$line-numbers=maybe\r\n");
  setDocument(document, L"sample.cpp", 65001);
  choose(0, Answer::Choose, kDocumentFolder + std::wstring(L"malformed.html"));
  expectOneBox(
      "malformed setting",
      (std::wstring(kSettingsFile) +
       L", line 2: line-numbers must be true or false, not \"maybe\"; the default is used.")
          .c_str(),
      L"Chromasyn settings", nullptr, "warning");
  choose(0, Answer::Choose, kDocumentFolder + std::wstring(L"malformed-again.html"));
  expectNoBox("malformed setting, reported before");

  // Dark mode without a theme set: the dark bundled theme.
  writeBytes(kSettingsFile, defaults);
  editor.darkMode = true;
  choose(0, Answer::Choose, kDocumentFolder + std::wstring(L"dark.html"));
  expectNoBox("dark mode");
  editor.darkMode = false;

  // Opening the written document: asked of the shell, recorded here, nothing started.
  writeBytes(kSettingsFile, "$open-after-writing=true\r\n");
  void* shellExecute = patchImport(plugin.module, "shell32.dll", "ShellExecuteW",
                                   reinterpret_cast<void*>(&recordShellExecute));
  check(shellExecute != nullptr, "open after writing: the plug-in imports no ShellExecuteW");
  if (shellExecute == nullptr) return;
  shellCalls.clear();
  choose(5, Answer::Cancel);
  check(shellCalls.empty(), "open after writing: a cancelled command opened something");
  choose(5, Answer::Choose, kDocumentFolder + std::wstring(L"opened.xml"));
  expectNoBox("open after writing");
  const std::wstring opened = kDocumentFolder + std::wstring(L"opened.xml");
  check(shellCalls.size() == 1, "open after writing: " + std::to_string(shellCalls.size()) +
                                    " requests to the shell instead of one");
  if (shellCalls.size() == 1) {
    const ShellCall& call = shellCalls[0];
    check(call.verb == L"open" && call.file == opened && call.parameters == L"(null)" &&
              call.directory == L"(null)" && call.show == SW_SHOWNORMAL &&
              call.owner == editor.window,
          "open after writing: the shell was asked " + utf8(call.verb) + " " + utf8(call.file) +
              " " + utf8(call.parameters) + " " + utf8(call.directory) + " " +
              std::to_string(call.show));
  }
  check(fileExists(opened), "open after writing: opened.xml not written");
  patchImport(plugin.module, "shell32.dll", "ShellExecuteW", shellExecute);
  DeleteFileW(kSettingsFile);
}

// A dialog that nobody answers would block the run for ever; a stuck run fails instead.
DWORD WINAPI watchdog(LPVOID) {
  Sleep(120000);
  std::printf("FAIL the run did not finish within two minutes (a dialog left unanswered?)\n");
  std::fflush(stdout);
  ExitProcess(3);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring programFolder = folderOfProgram();
  const std::wstring recordFile = programFolder + L"website.txt";
  if (argc == 3 && std::wcscmp(argv[1], L"--record-url") == 0) {
    std::ofstream(recordFile.c_str(), std::ios::binary) << utf8(argv[2]);
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: chromasyn-testhost DOCUMENT ANSI-DOCUMENT\n");
    return 2;
  }
  CloseHandle(CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr));
  const std::string document = readBytes(argv[1]);
  const std::string ansi = readBytes(argv[2]);
  check(!document.empty() && !ansi.empty(), "cannot read the documents");
  CreateDirectoryW(kWorkFolder, nullptr);
  CreateDirectoryW(kDocumentFolder, nullptr);
  check(routeWebAddresses(programFolder + L"chromasyn-testhost.exe"),
        "cannot route web addresses to the recorder");

  editor.window = makeWindow(L"ChromasynFakeEditor", editorProc);
  editor.views[0] = makeWindow(L"ChromasynFakeMainView", viewProc);
  editor.views[1] = makeWindow(L"ChromasynFakeSecondView", viewProc);
  HHOOK hook = SetWindowsHookExW(WH_CBT, cbtHook, nullptr, GetCurrentThreadId());
  check(hook != nullptr, "cannot install the dialog hook");

  if (loadPlugin(programFolder + L"plugins\\NPPChromasynPlugin\\NPPChromasynPlugin.dll")) {
    checkStartUp();
    if (plugin.menu != nullptr && plugin.count == kMenuEntries) {
      conversions(document);
      failureScenarios(document, programFolder + L"plugins\\NPPChromasyn\\");
      ansiDocument(ansi);
      clipboardScenarios(document, ansi);
      editorLanguage(document);
      settingsScenarios(document);
      otherCommands(recordFile);
    }
    // As when the editor closes: the module releases its state on detach.
    check(FreeLibrary(plugin.module) != FALSE, "FreeLibrary of the plug-in failed");
  }

  if (hook) UnhookWindowsHookEx(hook);
  std::printf("%d checks, %d failed\n", checks, failures);
  return failures == 0 ? 0 : 1;
}
