/*
 * Finds the language definition that matches what the editor displays. editorLanguageName() asks
 * the editor for the current language's number, then for the name of that number;
 * languageForEditorName() turns such a name into a definition's name, by table or by stripping
 * characters.
 */
#include "plugin/EditorLanguage.h"

#include <cctype>

#include "plugin/WideText.h"

namespace chromasyn::plugin {
namespace {

// The editor's names that differ from the names of our definitions; every other name is tried as
// it is, lower-cased without blanks and punctuation ("Python" is python, "PowerShell" powershell).
struct NameMapping {
  const char* editorName;  // lower case
  const char* language;
};
constexpr NameMapping kNameMappings[] = {
    {"assembly", "asm"},
    {"batch", "bat"},
    {"c#", "csharp"},
    {"c++", "cpp"},
    {"caml", "ocaml"},
    {"fortran fixed form", "fortran"},
    {"fortran free form", "fortran"},
    {"intel hex", "ihex"},
    {"javascript", "js"},
    {"json5", "json"},
    {"latex", "tex"},
    {"makefile", "make"},
    {"objective-c", "objc"},
    {"properties file", "properties"},
    {"s-record", "srec"},
    {"shell", "sh"},
    {"tektronix extended hex", "tehex"},
    {"typescript", "ts"},
    {"visual basic", "vb"},
};

constexpr int kLongestName = 200;  // characters; the editor's names are short

}  // namespace

std::string editorLanguageName(PluginState& state) {
  Host& host = state.host();
  const WindowHandle editor = state.windows().editorWindow;
  // Starts negative, so an editor that answers without writing a type still ends in an empty name.
  int type = -1;
  if (host.sendMessage(editor, kNppmGetCurrentLangType, 0,
                       reinterpret_cast<MessageLParam>(&type)) == 0 ||
      type < 0) {
    return std::string();
  }
  const MessageWParam language = static_cast<MessageWParam>(type);
  // The null buffer asks for the length alone; the second call fills a buffer with one more
  // character for the NUL.
  const MessageResult length = host.sendMessage(editor, kNppmGetLanguageName, language, 0);
  if (length <= 0 || length > kLongestName) return std::string();
  WideString name(static_cast<std::size_t>(length) + 1, 0);
  host.sendMessage(editor, kNppmGetLanguageName, language,
                   reinterpret_cast<MessageLParam>(name.data()));
  return toUtf8(name.data(), wideLength(name.data(), name.size()));
}

std::string languageForEditorName(const std::string& name) {
  // Without " (", find() gives npos and the whole name is kept.
  std::string key = name.substr(0, name.find(" ("));
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!key.empty() && key.back() == ' ') key.pop_back();
  // The table has to come before the stripping below, which would turn both "c#" and "c++" into
  // "c".
  for (const NameMapping& mapping : kNameMappings) {
    if (key == mapping.editorName) return mapping.language;
  }
  std::string language;
  for (char c : key) {
    // Bytes outside ASCII are dropped too, so a name without Latin letters or digits gives an
    // empty result.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) language += c;
  }
  return language;
}

}  // namespace chromasyn::plugin
