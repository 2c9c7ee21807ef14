/*
 * Finds scheme files in the data folder and turns their key-value text into IndentationScheme
 * values. A name from indentationSchemeNames() can be resolved by indentationSchemePath(), whose
 * result is a path for readIndentationScheme(). File checks and the folder scan take an
 * error_code, so a failure there counts as "not found" instead of throwing.
 */
#include "reformat/IndentationScheme.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "config/ConfigFile.h"
#include "config/SharedTypes.h"
#include "config/TextUtils.h"

namespace chromasyn {

// The extern declaration in the header gives this constant external linkage; without it a const
// array would be local to this source file.
const char kIndentSchemeSuffix[] = ".indent";

namespace {

namespace fs = std::filesystem;

bool isTrue(const ConfigFile& file, const char* key) { return file.value(key) == "true"; }

// Empty values stay absent; anything else is a number that starts at 0, so text that is not a
// number gives 0.
std::optional<int> numberOf(const ConfigFile& file, const char* key) {
  const std::string text = file.value(key);
  // Absent and 0 differ later: configure() clamps an indent-spaces of 0 to 1 but skips an absent
  // one.
  if (text.empty()) return std::nullopt;
  int number = 0;
  parseNumber(text, Decimal, number);
  return number;
}

bool isRegularFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

bool readIndentationScheme(const std::string& path, IndentationScheme& scheme) {
  ConfigFile file(path);
  if (!file.fileFound()) return false;

  // Filled separately so that keys the file lacks get their defaults, not whatever the caller's
  // scheme held before.
  IndentationScheme read;
  // The numbers are cast to astyle::BraceMode in configure(), so they must match that enumeration.
  const std::string brackets = file.value("brackets");
  if (brackets == "attach") {
    read.bracketMode = 1;
  } else if (brackets == "break") {
    read.bracketMode = 2;
  } else if (brackets == "linux") {
    read.bracketMode = 3;
  } else if (brackets == "break-closing-headers") {
    read.breakClosingHeaderBrackets = true;
  }

  const std::string pad = file.value("pad");
  read.padParensOutside = pad == "paren" || pad == "paren-out";
  read.padParensInside = pad == "paren" || pad == "paren-in";
  read.padOperators = pad == "oper";

  const std::string oneLine = file.value("one-line");
  read.keepOneLineBlocks = oneLine == "keep-blocks";
  read.keepOneLineStatements = oneLine == "keep-statements";

  const std::string breakBlocks = file.value("break-blocks");
  read.breakBlocks = !breakBlocks.empty();
  read.breakClosingHeaderBlocks = breakBlocks == "all";

  read.indentBrackets = isTrue(file, "indent-brackets");
  read.indentBlocks = isTrue(file, "indent-blocks");
  read.indentNamespaces = isTrue(file, "indent-namespaces");
  read.indentClasses = isTrue(file, "indent-classes");
  read.indentSwitches = isTrue(file, "indent-switches");
  read.indentCases = isTrue(file, "indent-cases");
  read.indentLabels = isTrue(file, "indent-labels");
  read.indentPreprocessor = isTrue(file, "indent-preprocessor");
  read.breakElseIfs = isTrue(file, "break-elseifs");
  read.javaStyle = isTrue(file, "java-style");

  read.indentSpaces = numberOf(file, "indent-spaces");
  read.minConditionalIndent = numberOf(file, "min-conditional-indent");
  read.maxInStatementIndent = numberOf(file, "max-instatement-indent");

  scheme = read;
  return true;
}

std::string indentationSchemePath(const std::string& nameOrPath, const std::string& dataDir) {
  if (nameOrPath.empty()) return std::string();
  // Checked before the scheme folder, so a file of that name in the working directory wins over a
  // scheme.
  if (isRegularFile(nameOrPath)) return nameOrPath;
  // A name never reaches outside the scheme folder.
  if (nameOrPath.find_first_of("/\\") != std::string::npos) return std::string();
  const fs::path folder = fs::path(dataDir) / "indentSchemes";
  // "gnu" matches on the first try as "gnu.indent"; "gnu.indent" fails as "gnu.indent.indent" and
  // matches on the second.
  for (const fs::path& candidate :
       {folder / (nameOrPath + kIndentSchemeSuffix), folder / nameOrPath}) {
    if (isRegularFile(candidate)) return candidate.string();
  }
  return std::string();
}

std::vector<std::string> indentationSchemeNames(const std::string& dataDir) {
  std::vector<std::string> names;
  std::error_code ec;
  // One error code serves opening and stepping: a missing folder gives no pass at all, and an
  // error midway keeps the names found so far.
  for (fs::directory_iterator it(fs::path(dataDir) / "indentSchemes", ec), end; !ec && it != end;
       it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() == kIndentSchemeSuffix && isRegularFile(path)) {
      names.push_back(path.stem().string());
    }
  }
  // Directory order is unspecified; sorting compares bytes, so "Zed" comes before "ansi".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace chromasyn
