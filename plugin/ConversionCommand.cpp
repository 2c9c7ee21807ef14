#include "plugin/ConversionCommand.h"

#include <algorithm>
#include <memory>

#include "config/ExtensionMap.h"
#include "engine/CodeGenerator.h"
#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

constexpr unsigned kPathCapacity = 260;  // characters, NUL included, of the path buffers
constexpr unsigned kNameCapacity = 100;  // characters, NUL included, of the file-name buffer

// One filter, "All files (*.*)" matching "*.*", in the dialog's double-NUL-terminated form.
constexpr WideChar kSaveFilter[] = {'A', 'l', 'l', ' ', 'f', 'i', 'l', 'e', 's', ' ', '(',
                                    '*', '.', '*', ')', 0,   '*', '.', '*', 0,   0};

MessageLParam addressOf(void* buffer) { return reinterpret_cast<MessageLParam>(buffer); }

// Last component of a path, for a file name that did not fit the editor's name buffer.
WideString lastComponent(const WideString& path) {
  const std::size_t slash = path.find_last_of(WideString{WideChar('\\'), WideChar('/')});
  return slash == WideString::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string encodingForCodePage(unsigned codePage) {
  if (codePage == kCodePageUtf8) return "UTF-8";
  return "windows-" + std::to_string(codePage);
}

void ConversionCommand::report(const std::string& text, const std::string& title) {
  state_.host().showMessageBox(nullptr, text, title, kMbIconWarning);
}

bool ConversionCommand::run(OutputFormat format) {
  Host& host = state_.host();
  const NppData& windows = state_.windows();

  int currentView = 0;
  host.sendMessage(windows.editorWindow, kNppmGetCurrentScintilla, 0, addressOf(&currentView));
  WindowHandle view = currentView == 0 ? windows.mainView : windows.secondView;
  const MessageResult length = host.sendMessage(view, kSciGetLength, 0, 0);
  if (length <= 0) return false;

  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  host.sendMessage(view, kSciGetText, text.size(), addressOf(text.data()));
  // The document ends at its first NUL; a view that left no NUL still ends at its length.
  text.resize(std::min(text.find('\0'), static_cast<std::size_t>(length)));
  const unsigned codePage = static_cast<unsigned>(host.sendMessage(view, kSciGetCodePage, 0, 0));

  if (!readExtensionMap(state_.pluginDir() + "filetypes.conf", &state_.extensionMap())) {
    report("Extensions file not found", "ERROR");
    return false;
  }

  std::unique_ptr<CodeGenerator> generator(createGenerator(format));
  if (!generator) return false;

  // The editor answers these only when the whole text fits, so the capacity travels in wParam.
  WideChar pathBuffer[kPathCapacity] = {};
  WideChar nameBuffer[kNameCapacity] = {};
  host.sendMessage(windows.editorWindow, kNppmGetFullCurrentPath, kPathCapacity,
                   addressOf(pathBuffer));
  host.sendMessage(windows.editorWindow, kNppmGetFileName, kNameCapacity, addressOf(nameBuffer));
  const WideString fullPath(pathBuffer, wideLength(pathBuffer, kPathCapacity));
  WideString fileName(nameBuffer, wideLength(nameBuffer, kNameCapacity));
  if (fileName.empty()) fileName = lastComponent(fullPath);

  // A path cut short would write the document somewhere the user never chose.
  const std::string suffix = outputSuffix(format);
  if (fullPath.empty() || fullPath.size() + suffix.size() >= kPathCapacity) {
    report("Path too long.");
    return false;
  }
  WideChar outputBuffer[kPathCapacity] = {};
  fullPath.copy(outputBuffer, fullPath.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    outputBuffer[fullPath.size() + i] = static_cast<WideChar>(suffix[i]);
  }

  SaveDialogRequest dialog;
  dialog.owner = windows.editorWindow;
  dialog.filter = kSaveFilter;
  dialog.filterIndex = 1;
  dialog.fileName = outputBuffer;
  dialog.fileNameCapacity = kPathCapacity;
  dialog.flags = kOfnExplorer | kOfnCreatePrompt | kOfnOverwritePrompt;
  if (!host.showSaveDialog(dialog)) return false;
  const std::string outputPath = toUtf8(outputBuffer, wideLength(outputBuffer, kPathCapacity));
  // The core takes an empty output path for its standard output, which a plug-in does not have.
  if (outputPath.empty()) {
    report("Could not write output file.");
    return false;
  }

  // The title is document text, so it takes the document's encoding (code page 0 is the
  // system's ANSI code page, which may itself be UTF-8); the name's suffix and the language
  // file's path are file-system names, which the core takes as UTF-8.
  const unsigned documentCodePage = codePage == 0 ? host.ansiCodePage() : codePage;
  const std::string encoding = encodingForCodePage(documentCodePage);
  const std::string title = documentCodePage == kCodePageUtf8
                                ? toUtf8(fileName)
                                : host.encodeText(fileName, documentCodePage);

  generator->loadTheme(state_.pluginDir() + "themes\\notepad_pp.style");
  generator->setIncludeStyle(true);
  generator->setTitle(title);
  generator->setPreformatting(None, 80, 4);
  generator->setEncoding(encoding);

  bool result = true;
  if (!generator->themeLoaded()) {
    report("Could not find formatting style.");
    result = false;
  }

  const std::string language = languageForSuffix(state_.extensionMap(), suffixOf(toUtf8(fileName)));
  if (generator->loadLanguage(state_.pluginDir() + "langDefs\\" + language + ".lang") ==
      LoadResult::Failed) {
    report("Unknown source file extension.");
    result = false;
  }

  switch (generator->generateFileFromString(text, outputPath)) {
    case Ok:
      break;
    case InputError:
      report("Could not open input buffer.");
      result = false;
      break;
    case OutputError:
      report("Could not write output file.");
      result = false;
      break;
    default:  // NoTheme: reported above, and nothing was written
      result = false;
      break;
  }
  return result;
}

}  // namespace chromasyn::plugin
