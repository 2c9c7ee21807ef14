/*
 * Configures the core generator with brace markup, so that its output names the style chosen for
 * each run of text. Keyword tags are built on request, because their names come from the loaded
 * language.
 */
#include "DumpGenerator.h"

namespace chromasyn::test {

namespace {

CodeGenerator::FormatStrings dumpStrings(WhitespaceDump whitespace) {
  CodeGenerator::FormatStrings strings;
  if (whitespace != WhitespaceDump::Kept) {
    strings.maskWhitespace = true;
    strings.closeStyleAroundWhitespace = whitespace == WhitespaceDump::MaskedOutsideRuns;
    strings.spacer = "_";
    strings.whitespaceBegin = "[";
    strings.whitespaceEnd = "]";
  }
  return strings;
}

}  // namespace

DumpGenerator::DumpGenerator(OutputFormat format, WhitespaceDump whitespace)
    : CodeGenerator(format, dumpStrings(whitespace)) {
  setTokenMarkup(Standard, "", "");
  // Relies on the token kinds from String to Symbol having consecutive values.
  for (int kind = String; kind <= Symbol; ++kind) {
    setTokenMarkup(kind, std::string(styleShortName(kind)) + "{", "}");
  }
}

std::string DumpGenerator::openTagFor(int keywordClassIndex) {
  return languageRules().keywordClassNames()[static_cast<std::size_t>(keywordClassIndex)] + "{";
}

}  // namespace chromasyn::test
