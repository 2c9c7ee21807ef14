#pragma once

#include <map>
#include <string>

// Languages by names other than their suffixes: whole file names ("Makefile", "CMakeLists.txt")
// and the program of a "#!" first line, read from filenames.conf in the data folder, and the
// other names people give a language ("javascript", "golang"), read from aliases.conf:
//   $name(make)=Makefile makefile GNUmakefile
//   $interpreter(python)=python python2 python3
//   $alias(js)=javascript node
namespace chromasyn::cli {

class FileNameMap {
 public:
  // Adds the entries of the file at `path`; a name already known keeps its language, so the
  // first listing wins. Returns false when the file cannot be opened.
  bool read(const std::string& path);

  // Language for a file's base name; empty when none is listed.
  std::string languageForName(const std::string& baseName) const;

  // Language for an interpreter name as interpreterOf gives it. A name listed as is wins;
  // otherwise trailing version digits and dots are dropped ("python3.11" finds "python").
  std::string languageForInterpreter(const std::string& interpreter) const;

  // Language for another name of it, in any letter case; empty when none is listed.
  std::string languageForAlias(const std::string& alias) const;
  // Every alias (lower case) with its language, ordered by alias.
  const std::map<std::string, std::string>& aliases() const { return aliases_; }

 private:
  std::map<std::string, std::string> names_;
  std::map<std::string, std::string> interpreters_;
  std::map<std::string, std::string> aliases_;  // keys lower-cased
};

}  // namespace chromasyn::cli
