// Plays the editor for NPPChromasynPlugin.dll under Wine. It loads the module from
// plugins\NPPChromasynPlugin\ below its own folder, where the editor would, so the plug-in finds
// its data in plugins\NPPChromasyn\ beside it; checks the exports and the menu; then runs every
// menu command over a fake editor window and two fake views, with the real save dialog and the
// real message boxes answered by a CBT hook.
//
// Usage: chromasyn-testhost DOCUMENT ANSI-DOCUMENT
//   DOCUMENT       the bytes of the UTF-8 sample document the views hold
//   ANSI-DOCUMENT  a document in the system's ANSI code page, for a view that reports code page 0
//   chromasyn-testhost --record-url URL   (the shell's handler for web addresses during the test)
// Prints one "FAIL ..." line per failed check, then a summary; the exit code is 0 when every check
// passed. Converted files stay in C:\chromasyn-wine\ for the caller to compare.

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
constexpr UINT kGetFullCurrentPath = 4025;
constexpr UINT kGetFileName = 4027;
constexpr UINT kSciGetLength = 2006;
constexpr UINT kSciGetText = 2182;
constexpr UINT kSciGetCodePage = 2137;

constexpr int kFileNameBox = 0x47c;     // the explorer-style dialog's name box
constexpr int kOldFileNameBox = 0x480;  // the old-style dialog's name box
constexpr int kMessageText = 0xFFFF;    // a message box's text

const wchar_t kWorkFolder[] = L"C:\\chromasyn-wine\\";
// Below the work folder: a name that no single-byte code page can spell, so documents only convert
// when paths travel as wide text and reach the core as UTF-8.
const wchar_t kDocumentFolder[] = L"C:\\chromasyn-wine\\\u00dcbung \u65e5\u672c\\";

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
  std::string text;      // the view's bytes
  std::wstring path;     // what NPPM_GETFULLCURRENTPATH answers
  std::wstring name;     // what NPPM_GETFILENAME answers
  LRESULT codePage = 0;  // what SCI_GETCODEPAGE answers
};

struct Editor {
  HWND window = nullptr;
  HWND views[2] = {};
  int currentView = 1;  // the document sits in the second view; the main view holds a decoy
  Document document;
  std::string decoy = "decoy text of the view that is not current\n";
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
} plugin;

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
  check(plugin.count == 11, "getFuncsArray reports " + std::to_string(plugin.count) + " entries");
  check(plugin.menu != nullptr, "getFuncsArray gives no table");
  if (plugin.menu == nullptr || plugin.count != 11) return;

  const wchar_t* const names[] = {L"HTML",
                                  L"XHTML",
                                  L"RTF",
                                  L"LaTeX",
                                  L"TeX",
                                  L"XML",
                                  L"----",
                                  L"Help",
                                  L"Chromasyn website",
                                  L"-----",
                                  L"About Chromasyn"};
  for (int row = 0; row < 11; ++row) {
    const FuncItem& item = plugin.menu[row];
    const std::string where = "menu row " + std::to_string(row);
    check(std::wcsncmp(item.name, names[row], 64) == 0,
          where + " is named \"" + utf8(std::wstring(item.name, wcsnlen(item.name, 64))) + "\"");
    check(item.function != nullptr, where + " has no function");
    check(item.commandId == 0 && !item.checkedOnStart && item.shortcut == nullptr,
          where + " has a command id, check mark or shortcut");
  }
  // The editor writes the ids it assigns into the table.
  MEMORY_BASIC_INFORMATION memory = {};
  VirtualQuery(plugin.menu, &memory, sizeof memory);
  check((memory.Protect & (PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE)) != 0,
        "the menu table is not writable");
  for (int row = 0; row < 11; ++row) plugin.menu[row].commandId = 22000 + row;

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
  plugin.menu[row].function();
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
  for (int row : {6, 9}) {
    choose(row);
    check(dialogs.saves.empty() && dialogs.boxes.empty(),
          "menu row " + std::to_string(row) + " is not silent");
  }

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
    if (plugin.menu != nullptr && plugin.count == 11) {
      conversions(document);
      failureScenarios(document, programFolder + L"plugins\\NPPChromasyn\\");
      ansiDocument(ansi);
      otherCommands(recordFile);
    }
    // As when the editor closes: the module releases its state on detach.
    check(FreeLibrary(plugin.module) != FALSE, "FreeLibrary of the plug-in failed");
  }

  if (hook) UnhookWindowsHookEx(hook);
  std::printf("%d checks, %d failed\n", checks, failures);
  return failures == 0 ? 0 : 1;
}
