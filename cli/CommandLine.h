#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/SharedTypes.h"

namespace chromasyn::cli {

// What the tool was asked to do. Defaults are the plug-in's configuration, so that the tool
// and the plug-in write the same bytes for the same document.
struct CliOptions {
  enum Action { Convert, Help, Version, ListLangs, ListThemes, ListSchemes, Check, Completion };
  Action action = Convert;

  OutputFormat format = Html;
  bool formatGiven = false;  // -O was given: no terminal output in its place
  std::string outputFile;    // -o; empty: standard output
  std::string outputDir;     // -d; empty: none
  bool index = false;

  std::string syntax;                // -S; empty: chosen from the file name
  std::string style = "notepad_pp";  // -s
  bool styleGiven = false;           // -s was given: no theme chosen for the terminal
  std::string dataDir;               // empty: installed or source-tree folder
  bool noConfig = false;             // the user's file of default options is not read
  std::string linkStyle;             // empty: the style is included in the document
  std::string styleInfile;

  bool fragment = false;
  std::string title;  // empty: the input's file name
  bool encodingGiven = false;
  std::string encoding;  // only when encodingGiven; otherwise detected per input
  std::string font;
  std::string fontSize;

  bool lineNumbers = false;
  int lineNumberStart = 1;
  int lineNumberWidth = kDefaultLineNumberWidth;
  bool lineNumberZeroes = false;

  WrapMode wrap = None;
  int lineLength = 80;
  int tabWidth = 4;

  int maxLines = -1;
  std::vector<std::pair<int, std::string>> markedLines;
  KeywordCase keywordCase = Unchanged;
  bool validateInput = false;
  bool directives = true;  // comment directives insert their text
  bool stopAtNul = false;  // a NUL byte ends an input's text without a warning

  bool inlineCss = false;
  bool orderedList = false;
  bool anchors = false;
  std::string anchorPrefix = kDefaultAnchorPrefix;
  std::string className = kDefaultCssClassName;
  bool enclosePre = false;
  bool quoteDq = false;
  bool shorthandOff = false;
  std::string pageSize = kDefaultPageSize;

  std::string reformat;  // scheme name or path; empty: no re-indentation
  int jobs = 0;          // 0: one per core

  bool recursive = false;    // tree mode: the inputs are folders, mirrored into outputDir
  bool hidden = false;       // tree mode: hidden files and folders count too
  bool noIgnore = false;     // tree mode: .gitignore files are not obeyed
  bool incremental = false;  // tree mode: documents newer than what made them are kept

  std::string completionShell;  // with the action Completion

  std::vector<std::string> inputs;  // "-" is standard input; empty means standard input
};

// The outcome of parsing: options, or one usage-error line without the "chromasyn: " prefix.
struct ParseResult {
  CliOptions options;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Accepts "--name=value", "--name value",
// "-x value", "-xvalue", bundled short flags ("-lf"), and "--" to end the options.
ParseResult parseCommandLine(const std::vector<std::string>& args);

// One option as --help and the shell completions show it.
struct OptionInfo {
  std::string longName;   // without "--"
  char shortName;         // 0: none
  std::string valueName;  // empty: a flag; FILE, DIR, LANG, THEME, SCHEME name what it takes
  std::string help;
  std::vector<std::string> choices;  // the values, when they are a fixed few
};

// Every option, in the order of --help.
std::vector<OptionInfo> optionList();

// The text of --help: usage line and every option with its help, from the same table that
// the parser reads.
std::string helpText();

// Format by its command-line name ("html", "xterm256", ...); false for an unknown name.
bool formatFromName(const std::string& name, OutputFormat& format);
// "html, xhtml, rtf, ..." in the order of the help text.
std::string formatNameList();

}  // namespace chromasyn::cli
