#pragma once

#include <map>
#include <string>

// Languages for files whose suffix names none: whole file names ("Makefile", "CMakeLists.txt")
// and the program of a "#!" first line. Read from filenames.conf in the data folder:
//   $name(make)=Makefile makefile GNUmakefile
//   $interpreter(python)=python python2 python3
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

 private:
  std::map<std::string, std::string> names_;
  std::map<std::string, std::string> interpreters_;
};

}  // namespace chromasyn::cli
