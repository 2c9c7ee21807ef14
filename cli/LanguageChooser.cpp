#include "LanguageChooser.h"

#include <sys/stat.h>

#include <utility>

#include "InputProbe.h"
#include "OutputFile.h"

namespace chromasyn::cli {
namespace {

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

LanguageChooser::LanguageChooser(std::string dataDir, ExtensionMap extensions, FileNameMap names)
    : dataDir_(std::move(dataDir)), extensions_(std::move(extensions)), names_(std::move(names)) {}

std::string LanguageChooser::definitionFor(const std::string& language) const {
  // A name with "/" or ".." could leave the language folder.
  if (language.empty() || language.find('/') != std::string::npos || language == "." ||
      language == "..") {
    return {};
  }
  std::string path = dataDir_ + "langDefs/" + language + ".lang";
  return isRegularFile(path) ? path : std::string();
}

std::string LanguageChooser::pathForSyntax(const std::string& syntax) const {
  if (syntax.find('/') != std::string::npos || endsWith(syntax, ".lang")) {
    return isRegularFile(syntax) ? syntax : std::string();
  }
  std::string path = definitionFor(syntax);
  if (path.empty()) path = definitionFor(languageForSuffix(extensions_, syntax));
  return path;
}

LanguageChoice LanguageChooser::choose(const std::string& inputPath,
                                       std::string_view firstLine) const {
  std::string name = baseNameOf(inputPath);
  std::string path = definitionFor(names_.languageForName(name));
  std::string suffix = suffixOf(name);
  if (path.empty() && !suffix.empty()) path = definitionFor(languageForSuffix(extensions_, suffix));
  std::string interpreter = interpreterOf(firstLine);
  if (path.empty() && !interpreter.empty()) {
    path = definitionFor(names_.languageForInterpreter(interpreter));
  }
  if (!path.empty()) return {path, {}};

  std::string notice;
  if (!suffix.empty()) {
    notice = "no language definition for '" + languageForSuffix(extensions_, suffix) +
             "' (suffix of " + inputPath + ")";
  } else if (!interpreter.empty()) {
    notice =
        "no language definition for '" + interpreter + "' (the #! program of " + inputPath + ")";
  } else {
    notice = "no language known for " + inputPath + " (no suffix, file name or #! line)";
  }
  return {{}, notice + "; writing it uncoloured"};
}

}  // namespace chromasyn::cli
