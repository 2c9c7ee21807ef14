#include "DumpGenerator.h"

namespace chromasyn::test {

DumpGenerator::DumpGenerator(OutputFormat format) : CodeGenerator(format) {
  newLine_ = "\n";
  spacer_ = " ";
  setTokenMarkup(Standard, "", "");
  for (int kind = String; kind <= Symbol; ++kind) {
    setTokenMarkup(kind, std::string(styleShortName(kind)) + "{", "}");
  }
}

void DumpGenerator::maskWhitespace(bool closeStyleAround) {
  maskWhitespace_ = true;
  closeStyleAroundWhitespace_ = closeStyleAround;
  spacer_ = "_";
  whitespaceBegin_ = "[";
  whitespaceEnd_ = "]";
}

std::string DumpGenerator::openTagFor(int keywordClassIndex) {
  return languageRules().keywordClassNames()[static_cast<std::size_t>(keywordClassIndex)] + "{";
}

}  // namespace chromasyn::test
