#include "plugin/ConversionCommand.h"

#include <cstdio>
#include <memory>

#include "config/ExtensionMap.h"
#include "config/FilePath.h"
#include "engine/CodeGenerator.h"
#include "plugin/EditorLanguage.h"
#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

constexpr unsigned kPathCapacity = 260;  // characters, NUL included, of the output path buffer

// One filter, "All files (*.*)" matching "*.*", in the dialog's double-NUL-terminated form.
constexpr WideChar kSaveFilter[] = {'A', 'l', 'l', ' ', 'f', 'i', 'l', 'e', 's', ' ', '(',
                                    '*', '.', '*', ')', 0,   '*', '.', '*', 0,   0};

}  // namespace

std::string encodingForCodePage(unsigned codePage) {
  if (codePage == kCodePageUtf8) return "UTF-8";
  return "windows-" + std::to_string(codePage);
}

std::string htmlClipboardData(const std::string& fragment) {
  const std::string before = "<html>\r\n<body>\r\n<!--StartFragment-->";
  const std::string after = "<!--EndFragment-->\r\n</body>\r\n</html>\r\n";
  const char format[] =
      "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
      "EndFragment:%010zu\r\n";
  // Ten digits whatever the numbers, so the header's own length is known before they are.
  char header[128];
  const std::size_t startHtml =
      static_cast<std::size_t>(std::snprintf(header, sizeof header, format, std::size_t{0},
                                             std::size_t{0}, std::size_t{0}, std::size_t{0}));
  const std::size_t startFragment = startHtml + before.size();
  const std::size_t endFragment = startFragment + fragment.size();
  const std::size_t endHtml = endFragment + after.size();
  std::snprintf(header, sizeof header, format, startHtml, endHtml, startFragment, endFragment);
  return header + before + fragment + after;
}

void ConversionCommand::report(const std::string& text, const std::string& title) {
  state_.host().showMessageBox(nullptr, text, title, kMbIconWarning);
  reported_ = true;
}

bool ConversionCommand::begin() {
  std::optional<EditorDocument> document = readEditorDocument(state_);
  if (!document) return false;
  document_ = std::move(*document);

  if (!readExtensionMap(state_.pluginDir() + "filetypes.conf", &state_.extensionMap())) {
    report("Extensions file not found", "ERROR");
    return false;
  }

  std::vector<std::string> problems;
  const std::string settingsPath = settingsFilePath(state_);
  if (!settingsPath.empty()) {
    settings_ = readPluginSettings(settingsPath, state_.pluginDir() + "themes\\", problems);
  }
  std::string unreported;
  for (const std::string& problem : problems) {
    if (state_.markReported(problem)) unreported += (unreported.empty() ? "" : "\r\n") + problem;
  }
  if (!unreported.empty()) report(unreported, "Chromasyn settings");

  languagePath_ = languagePath();
  return true;
}

// The suffix's language; when it has no definition, the one the editor shows for the document.
// When neither has one, the suffix's, which then fails to load and is reported.
std::string ConversionCommand::languagePath() {
  const std::string folder = state_.pluginDir() + "langDefs\\";
  const std::string bySuffix =
      folder + languageForSuffix(state_.extensionMap(), suffixOf(toUtf8(document_.fileName))) +
      ".lang";
  if (isRegularFile(bySuffix)) return bySuffix;
  const std::string shown = languageForEditorName(editorLanguageName(state_));
  if (!shown.empty() && isRegularFile(folder + shown + ".lang")) return folder + shown + ".lang";
  return bySuffix;
}

std::string ConversionCommand::themePath() {
  if (!settings_.themePath.empty()) return settings_.themePath;
  const bool dark =
      state_.host().sendMessage(state_.windows().editorWindow, kNppmIsDarkModeEnabled, 0, 0) != 0;
  return state_.pluginDir() + (dark ? "themes\\midnight.style" : "themes\\notepad_pp.style");
}

// Code page 0 is the system's ANSI code page, which may itself be UTF-8.
std::string ConversionCommand::encoded(const WideString& text, unsigned codePage) {
  return codePage == kCodePageUtf8 ? toUtf8(text) : state_.host().encodeText(text, codePage);
}

std::vector<std::string> ConversionCommand::configure(CodeGenerator& generator, unsigned codePage) {
  // The title and the font are document text, so they take the document's encoding; the
  // language file's path is a file-system name, which the core takes as UTF-8.
  generator.loadTheme(themePath());
  generator.setIncludeStyle(true);
  generator.setTitle(encoded(document_.fileName, codePage));
  generator.setPreformatting(settings_.wrap, settings_.lineLength, settings_.tabWidth);
  generator.setEncoding(encodingForCodePage(codePage));
  generator.setPrintLineNumbers(settings_.lineNumbers, document_.firstLine);
  // TeX and LaTeX take a font switch and a size command, not a font's name and points: either
  // would break the document.
  const OutputFormat format = generator.outputFormat();
  if (format != Tex && format != Latex) {
    if (!settings_.font.empty()) generator.setFontFace(encoded(fromUtf8(settings_.font), codePage));
    if (!settings_.fontSize.empty()) generator.setFontSize(settings_.fontSize);
  }

  std::vector<std::string> problems;
  if (!generator.themeLoaded()) problems.push_back("Could not find formatting style.");
  // Without a definition every character is written as plain text.
  if (generator.loadLanguage(languagePath_) == LoadResult::Failed) {
    problems.push_back("Unknown source file extension.");
  }
  return problems;
}

bool ConversionCommand::run(OutputFormat format) {
  if (!begin()) return false;
  Host& host = state_.host();
  const NppData& windows = state_.windows();

  std::unique_ptr<CodeGenerator> generator(createGenerator(format));
  if (!generator) return false;

  // A path cut short would write the document somewhere the user never chose.
  const WideString& fullPath = document_.fullPath;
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

  for (const std::string& problem : configure(*generator, document_.codePage)) report(problem);

  switch (generator->generateFileFromString(document_.text, outputPath)) {
    case Ok:
      if (settings_.openAfterWriting) {
        host.shellExecute(windows.editorWindow, "open", outputPath, "", "", kSwShowNormal);
      }
      break;
    case InputError:
      report("Could not open input buffer.");
      break;
    case OutputError:
      report("Could not write output file.");
      break;
    default:  // NoTheme: reported above, and nothing was written
      break;
  }
  return !reported_;
}

bool ConversionCommand::copy(ClipboardChoice choice) {
  if (!begin()) return false;
  Host& host = state_.host();
  const std::string text = utf8Text(host, document_.text, document_.codePage);

  // Every format reports the same problems; they are shown once.
  std::vector<std::string> problems;
  bool themeLoaded = true;
  const auto convert = [&](std::unique_ptr<CodeGenerator> generator) {
    const std::vector<std::string> found = configure(*generator, kCodePageUtf8);
    if (problems.empty()) problems = found;
    themeLoaded = generator->themeLoaded();
    return generator->generateString(text);
  };
  ClipboardContent content;
  if (choice != ClipboardChoice::Html) content.rtf = convert(createGenerator(Rtf));
  if (choice != ClipboardChoice::Rtf) {
    // Styles inline and the <pre> kept: mail programs and browser editors drop style sheets.
    std::unique_ptr<CodeGenerator> html = createGenerator(Html);
    html->setFragment(true);
    html->setFormatOptions(false, false, true, true, false, false, "", "", "");
    content.html = htmlClipboardData(convert(std::move(html)));
  }
  if (choice == ClipboardChoice::AllFormats) {
    content.text = wideText(host, document_.text, document_.codePage);
  }
  for (const std::string& problem : problems) report(problem);
  if (!themeLoaded) return false;  // nothing to copy
  if (!host.setClipboard(state_.windows().editorWindow, content)) {
    report("Could not copy to the clipboard.");
  }
  return !reported_;
}

}  // namespace chromasyn::plugin
