/*
 * Turns highlighted tokens into one complete RTF document. writeBody writes the font table, colour
 * table and page setup, lets processRootState produce the text, then closes the open groups.
 * Tokens name their colours by position, so the table order in writeBody and the numbers in
 * buildTokenMarkup and openTagFor must change together. Text bytes go through escaper_, which
 * startEscaping sets to the document's encoding.
 */
#include "generators/RtfGenerator.h"

#include <cstring>

#include "config/TextUtils.h"

namespace chromasyn {
namespace {

// The outer group holds the colour, the inner one the attributes. The brace after the number ends
// it, so a digit in the text cannot join it: colour 5 in bold gives "{\cf5{\b ". closeMarkup has
// to close both groups.
std::string openMarkup(const TokenStyle& style, int colourNumber) {
  std::string markup = "{\\cf" + std::to_string(colourNumber) + "{";
  if (style.isBold()) markup += "\\b ";
  if (style.isItalic()) markup += "\\i ";
  if (style.isUnderline()) markup += "\\ul ";
  return markup;
}

std::string closeMarkup(const TokenStyle& style) {
  std::string markup;
  if (style.isBold()) markup += "\\b0 ";
  if (style.isItalic()) markup += "\\i0 ";
  if (style.isUnderline()) markup += "\\ul0 ";
  return markup + "}}";
}

std::string colourTableEntry(const RgbColour& colour) {
  return "\\red" + colour.red(Rtf) + "\\green" + colour.green(Rtf) + "\\blue" + colour.blue(Rtf) +
         ";";
}

// Font size in half-points: twice the number at the start of the text (blanks skipped, digits
// read up to the first other character), 20 when no number can be read or it is 0.
int halfPoints(const std::string& text) {
  // " 12.5pt" is read as 12 and gives 24; "pt" has no leading digit and gives 20.
  size_t i = text.find_first_not_of(" \t");
  long long points = 0;
  for (; i != std::string::npos && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    points = points * 10 + (text[i] - '0');
    if (points > 100000) points = 100000;  // far beyond any font; keeps the doubling in range
  }
  return points == 0 ? 20 : static_cast<int>(points * 2);
}

CodeGenerator::FormatStrings rtfStrings() {
  CodeGenerator::FormatStrings strings;
  // Closes the group of the finished line and opens one for the next. \pard resets the paragraph,
  // so the background colour has to be set again on each line.
  strings.newLine = "}\\par\\pard\n\\cbpat1{";
  return strings;
}

}  // namespace

RtfGenerator::RtfGenerator() : CodeGenerator(Rtf, rtfStrings()) {}

void RtfGenerator::buildTokenMarkup() {
  for (int kind = Standard; kind <= Symbol; ++kind) {
    setTokenMarkup(kind, openMarkup(loadedTheme().style(kind), kind + 2),
                   closeMarkup(loadedTheme().style(kind)));
  }
}

void RtfGenerator::setPageSize(const std::string& name) {
  if (const PageSize* size = findPageSize(name)) pageSize_ = size;
}

void RtfGenerator::applyFormatOptions(const FormatOptions& options) {
  setPageSize(options.pageSize);
}

std::string RtfGenerator::escapeChar(unsigned char c) { return escaper_.escape(c); }

bool RtfGenerator::startEscaping() {
  const bool utf8 = changeCase(encoding(), Lower) == "utf-8";
  escaper_.reset(utf8);
  // False for UTF-8, where the text for a byte depends on the bytes before it.
  return !utf8;
}

std::string RtfGenerator::flushHeldBytes() { return escaper_.flush(); }

std::string RtfGenerator::headerText() { return std::string(); }

std::string RtfGenerator::footerText() { return std::string(); }

std::string RtfGenerator::openTagFor(int keywordClassIndex) {
  const std::string& name = languageRules().keywordClassNames()[keywordClassIndex];
  // Keyword entries follow those of the token kinds, so class 0 is colour 12 and class 3 is colour
  // 15.
  return openMarkup(loadedTheme().keywordStyle(name), keywordClassIndex + 12);
}

std::string RtfGenerator::closeTagFor(int keywordClassIndex) {
  const std::string& name = languageRules().keywordClassNames()[keywordClassIndex];
  return closeMarkup(loadedTheme().keywordStyle(name));
}

void RtfGenerator::writeBody() {
  write("{\\rtf1\\ansi\\uc0 \\deff1");
  write("{\\fonttbl{\\f1\\fmodern\\fprq1\\fcharset0 " + fontFace() + ";}}");
  // The lone semicolon is the empty entry 0, which makes the background entry 1, the number that
  // \cbpat1 uses.
  write("{\\colortbl;");
  write(colourTableEntry(loadedTheme().backgroundColour()));
  for (int kind = Standard; kind <= Symbol; ++kind) {
    write(colourTableEntry(loadedTheme().style(kind).colour()));
  }
  for (const std::string& name : languageRules().keywordClassNames()) {
    write(colourTableEntry(loadedTheme().keywordStyle(name).colour()));
  }
  write("}\n");

  write("\\paperw" + std::to_string(pageSize_->width) + "\\paperh" +
        std::to_string(pageSize_->height));
  write("\\margl1134\\margr1134\\margt1134\\margb1134\\sectd");
  write("\\plain\\f1\\fs" + std::to_string(halfPoints(fontSize())));
  write("\n\\pard \\cbpat1{");

  processRootState();

  // The first brace closes the last line's group, the second the document.
  write("}}\n");
}

}  // namespace chromasyn
