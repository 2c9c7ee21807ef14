#include "LanguageChooser.h"

#include <utility>

#include "OutputFile.h"

namespace chromasyn::cli {

LanguageChooser::LanguageChooser(DataFolders folders, ExtensionMap extensions, FileNameMap names)
    : folders_(std::move(folders)), extensions_(std::move(extensions)), names_(std::move(names)) {}

std::string LanguageChooser::pathForSyntax(const std::string& syntax) const {
  std::string path = folders_.resolve(DataKind::Language, syntax);
  if (path.empty() && !DataFolders::isPath(DataKind::Language, syntax)) {
    path = folders_.language(languageForSuffix(extensions_, syntax));
  }
  return path;
}

LanguageChoice LanguageChooser::choose(const InputHead& head) const {
  const std::string& inputPath = head.path;
  std::string name = baseNameOf(inputPath);
  std::string path = folders_.language(names_.languageForName(name));
  std::string suffix = suffixOf(name);
  if (path.empty() && !suffix.empty()) {
    path = folders_.language(languageForSuffix(extensions_, suffix));
  }
  std::string interpreter = interpreterOf(firstLineOf(head.bytes));
  if (path.empty() && !interpreter.empty()) {
    path = folders_.language(names_.languageForInterpreter(interpreter));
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
