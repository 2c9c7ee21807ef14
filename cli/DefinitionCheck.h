#pragma once

#include <string>
#include <vector>

namespace chromasyn {
class ConfigFile;
}

namespace chromasyn::cli {

// What `chromasyn --check` finds in a language definition (".lang") or a theme (".style"):
// everything that loads without complaint but does not do what it seems to. Keys the loader does
// not know (with the nearest known key), keys given again, patterns that do not compile (with
// the pattern library's reason and offset), values the loader reads otherwise than written,
// delimiter words the tokenizer would misread or never reach, and theme values without a valid
// colour. Files a definition includes are checked too.
class DefinitionCheck {
 public:
  struct Problem {
    std::string file;  // as given, or as the loader reaches an included file
    int line = 0;      // from 1; 0 for the file as a whole
    std::string message;
  };

  // Checks the file at `path` by its suffix; isChecked() tells which suffixes are known.
  explicit DefinitionCheck(const std::string& path);

  static bool isChecked(const std::string& path);

  // In the order of the files (a definition before what it includes), then of their lines.
  const std::vector<Problem>& problems() const { return problems_; }
  // "FILE:LINE: message" per problem, each line ended.
  std::string report() const;

 private:
  void checkLanguage(const std::string& path);
  // The keys and values of one file of a definition's include chain; `tableReplaced` when a file
  // it includes replaces its delimiter table.
  void checkLanguageFile(const ConfigFile& file, bool tableReplaced);
  void checkEnclosureNames(const ConfigFile& file);
  void checkDelimiters(const ConfigFile& file, bool tableReplaced);
  void checkTheme(const std::string& path);
  // Reports keys of `file` that are neither in `known` nor accepted by `isFamily`, and fixed keys
  // given again.
  template <typename IsFamily>
  void checkKeys(const ConfigFile& file, const std::vector<std::string>& known,
                 const std::vector<std::string>& families, IsFamily isFamily);
  void add(const ConfigFile& file, const std::string& key, const std::string& message);
  // False, with the reason as a problem, when the file cannot be read.
  bool readable(const std::string& path);

  std::vector<Problem> problems_;
};

}  // namespace chromasyn::cli
