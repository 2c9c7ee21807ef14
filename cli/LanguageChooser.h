#pragma once

#include <string>

#include "FileNameMap.h"
#include "InputProbe.h"
#include "config/DataFolders.h"
#include "config/ExtensionMap.h"

namespace chromasyn::cli {

// The language definition file for one input, or why there is none.
struct LanguageChoice {
  std::string path;    // empty: convert without colouring
  std::string notice;  // when path is empty: the warning line, without "chromasyn: "
};

// Picks the language of an input from its file name and head, in this order: a whole file name
// listed in filenames.conf ("Makefile"); the suffix through filetypes.conf, as the plug-in does
// (a suffix the map does not know is tried as a language name); the program of a "#!" first
// line. A candidate counts only when its .lang file exists in a data folder.
class LanguageChooser {
 public:
  LanguageChooser(DataFolders folders, ExtensionMap extensions, FileNameMap names);

  LanguageChoice choose(const InputHead& head) const;

  // Path of the definition for a -S value: a path when it contains "/" or ends with ".lang",
  // else a language name of the data folders, else a suffix that filetypes.conf knows ("py").
  // Empty when no such file exists.
  std::string pathForSyntax(const std::string& syntax) const;

 private:
  DataFolders folders_;
  ExtensionMap extensions_;
  FileNameMap names_;
};

}  // namespace chromasyn::cli
