#pragma once

#include <string>
#include <vector>

namespace chromasyn {

// The data files found by name, each kind in a subfolder of its own.
enum class DataKind {
  Language,      // langDefs/NAME.lang
  Theme,         // themes/NAME.style
  IndentScheme,  // indentSchemes/NAME.indent
};

// An ordered list of data folders (each may hold filetypes.conf, filenames.conf, langDefs/,
// themes/ and indentSchemes/), searched in turn. A name found in an earlier folder hides the same
// name in the later ones, so a folder of the user's own put in front of the installed one
// overrides single definitions and themes and inherits the rest.
//
// Names are plain file names without their suffix ("cpp", "notepad_pp"). A name that could leave
// its folder (empty, ".", "..", or holding "/" or "\") is never found.
class DataFolders {
 public:
  DataFolders() = default;
  // Empty entries are dropped; every other one gets a trailing "/" unless it ends with a separator.
  explicit DataFolders(const std::vector<std::string>& folders);

  // In search order, each with its trailing separator.
  const std::vector<std::string>& folders() const { return folders_; }
  bool empty() const { return folders_.empty(); }

  // Path of the file called `name` of `kind` in the first folder that has it as a regular file;
  // the empty text when none has.
  std::string find(DataKind kind, const std::string& name) const;
  std::string language(const std::string& name) const { return find(DataKind::Language, name); }
  std::string theme(const std::string& name) const { return find(DataKind::Theme, name); }
  std::string indentScheme(const std::string& name) const {
    return find(DataKind::IndentScheme, name);
  }

  // The file that a value given for a file of `kind` (an option, a setting) names: a path
  // (isPath) when it is a regular file, otherwise the file found for it as a name; the empty
  // text when there is none.
  std::string resolve(DataKind kind, const std::string& value) const;

  // Every name of `kind` in any of the folders that find() finds, sorted byte-wise, each once.
  std::vector<std::string> names(DataKind kind) const;

  // Whether a value given for a file of `kind` is a path rather than a name: it holds a "/" or
  // ends with the kind's suffix.
  static bool isPath(DataKind kind, const std::string& value);
  // "langDefs", "themes", "indentSchemes".
  static const char* subfolder(DataKind kind);
  // ".lang", ".style", ".indent".
  static const char* suffix(DataKind kind);

 private:
  std::vector<std::string> folders_;
};

}  // namespace chromasyn
