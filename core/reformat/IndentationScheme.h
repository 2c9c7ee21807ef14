#pragma once

#include <optional>
#include <string>
#include <vector>

namespace chromasyn {

// Formatter settings of one indentation-scheme file, as the file states them. Values are compared
// exactly as stored (case-sensitive, untrimmed); a value the file does not list leaves its field
// at the default here, which means "leave the formatter's own default".
struct IndentationScheme {
  // "brackets"
  int bracketMode = 0;  // 1 "attach", 2 "break", 3 "linux"; 0 leaves the default
  bool breakClosingHeaderBrackets = false;  // "break-closing-headers"
  // "pad"
  bool padParensOutside = false;  // "paren", "paren-out"
  bool padParensInside = false;   // "paren", "paren-in"
  bool padOperators = false;      // "oper"
  // "one-line"
  bool keepOneLineBlocks = false;      // "keep-blocks"
  bool keepOneLineStatements = false;  // "keep-statements"
  // "break-blocks": any non-empty value breaks blocks, "all" closing-header blocks too
  bool breakBlocks = false;
  bool breakClosingHeaderBlocks = false;
  // Switches that are on only for the exact value "true" and explicitly off otherwise.
  bool indentBrackets = false;      // "indent-brackets"
  bool indentBlocks = false;        // "indent-blocks"; also turns bracket indentation off
  bool indentNamespaces = false;    // "indent-namespaces"
  bool indentClasses = false;       // "indent-classes"
  bool indentSwitches = false;      // "indent-switches"
  bool indentCases = false;         // "indent-cases"
  bool indentLabels = false;        // "indent-labels"
  bool indentPreprocessor = false;  // "indent-preprocessor" (multi-line #define bodies)
  bool breakElseIfs = false;        // "break-elseifs"
  bool javaStyle = false;           // "java-style"
  // Numbers, present when the value is not empty; a value that is not a decimal number reads as 0.
  std::optional<int> indentSpaces;          // "indent-spaces"
  std::optional<int> minConditionalIndent;  // "min-conditional-indent"
  std::optional<int> maxInStatementIndent;  // "max-instatement-indent"
};

// Reads the scheme file at `path` into `scheme`. False when the file cannot be opened; `scheme`
// is then left as it was. Unknown keys and values never fail a read.
bool readIndentationScheme(const std::string& path, IndentationScheme& scheme);

// Scheme files are "<name>.indent" in the folder `indentSchemes` of the data folder.
extern const char kIndentSchemeSuffix[];  // ".indent"

// Path of the scheme that `nameOrPath` means: an existing file as given, otherwise the scheme of
// that name in `dataDir`/indentSchemes (with or without the suffix). Empty when neither exists.
std::string indentationSchemePath(const std::string& nameOrPath, const std::string& dataDir);

// Names (without the suffix) of the schemes in `dataDir`/indentSchemes, sorted; empty when the
// folder does not exist.
std::vector<std::string> indentationSchemeNames(const std::string& dataDir);

}  // namespace chromasyn
