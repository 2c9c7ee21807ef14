#include "generators/LatexGenerator.h"

#include "config/MarkupValues.h"
#include "config/ProjectInfo.h"
#include "config/TextUtils.h"
#include "generators/ControlBytes.h"

namespace chromasyn {
namespace {

// "\textbf{" and "\textit{" change only the series and the shape; "\bf" and "\it" would reset
// the family to roman, so bold and italic runs would leave the typewriter font and break the
// alignment of the columns.
std::string macroDefinition(const std::string& name, const TokenStyle& style) {
  const RgbColour colour = style.colour();
  std::string definition = "\\newcommand{\\hl" + name + "}[1]{\\textcolor[rgb]{" +
                           colour.red(Latex) + "," + colour.green(Latex) + "," +
                           colour.blue(Latex) + "}{";
  if (style.isBold()) definition += "\\textbf{";
  if (style.isItalic()) definition += "\\textit{";
  definition += "#1";
  if (style.isBold()) definition += "}";
  if (style.isItalic()) definition += "}";
  return definition + "}}\n";
}

// The Windows code page that inputenc reads in full, Latin-1 for every other encoding. Latin-1
// leaves 0x80-0x9F undefined, and Windows documents use those bytes for the euro sign,
// typographic quotes and dashes: pdflatex would stop at the first of them.
detail::LatexCodePage codePageFor(const std::string& lowerCaseEncoding) {
  using detail::LatexCodePage;
  static const struct {
    const char* number;
    LatexCodePage codePage;
  } kWindowsCodePages[] = {{"1250", LatexCodePage::Cp1250},
                           {"1252", LatexCodePage::Cp1252},
                           {"1257", LatexCodePage::Cp1257}};
  for (const auto& page : kWindowsCodePages) {
    if (lowerCaseEncoding == std::string("windows-") + page.number ||
        lowerCaseEncoding == std::string("cp") + page.number) {
      return page.codePage;
    }
  }
  return LatexCodePage::Latin1;
}

const char* inputEncodingOption(detail::LatexCodePage codePage) {
  switch (codePage) {
    case detail::LatexCodePage::Cp1250:
      return "cp1250";
    case detail::LatexCodePage::Cp1252:
      return "cp1252";
    case detail::LatexCodePage::Cp1257:
      return "cp1257";
    case detail::LatexCodePage::Latin1:
      break;
  }
  return "latin1";
}

const char kLineEnd[] = "\\\\\n";
// The fill keeps a line's background going to the right margin.
const char kLineEndWithoutNumbers[] = "\\hspace*{\\fill}\\\\\n";

CodeGenerator::FormatStrings latexStrings() {
  CodeGenerator::FormatStrings strings;
  strings.newLine = kLineEnd;
  strings.spacer = "\\ ";
  strings.whitespaceBegin = "\\hlstd{";
  strings.whitespaceEnd = "}";
  strings.styleCommentOpen = "%";
  strings.maskWhitespace = true;
  strings.closeStyleAroundWhitespace = true;
  // The quote depends on the fragment setting and quoteAsDq_, the quotes and the comma on the
  // encoding; they stay the same during a conversion. startEscaping() tells whether the bytes
  // from 0x80 do.
  return strings;
}

}  // namespace

LatexGenerator::LatexGenerator() : CodeGenerator(Latex, latexStrings()) {
  for (int style = 0; style < kTokenStyleCount; ++style) {
    setTokenMarkup(style, std::string("\\hl") + styleShortName(style) + "{", "}");
  }
}

void LatexGenerator::applyFormatOptions(const FormatOptions& options) {
  quoteAsDq_ = options.quoteAsDq;
  shorthandOff_ = options.shorthandOff;
}

std::string LatexGenerator::escapeChar(unsigned char c) {
  switch (c) {
    case ' ':
      return formatStrings().spacer;
    case '"':
      return isFragment() && quoteAsDq_ ? "\\dq{}" : "\"";
    case '#':
    case '$':
    case '%':
    case '&':
    case '{':
    case '}':
      return std::string{'\\', static_cast<char>(c)};
    case '*':
    case '-':
    case '[':
    case ']':
      return std::string{'{', static_cast<char>(c), '}'};
    case '\'':
    case '`':
    case ',':
      // The T1 typewriter font joins "''", "``" and ",," into one curly quote each; a group
      // keeps the characters apart.
      if (usesT1Fonts()) return std::string{'{', static_cast<char>(c), '}'};
      return std::string(1, static_cast<char>(c));
    case '<':
      return "$<$";
    case '>':
      return "$>$";
    case '\\':
      return "$\\backslash$";
    case '^':
      return "\\textasciicircum ";
    case '_':
      return "\\textunderscore ";
    case '|':
      return "\\textbar ";
    case '~':
      return "$\\sim$";
    default:
      break;
  }
  // pdflatex stops at control characters ("invalid character"); form feeds are common in older
  // sources. They are shown in caret notation instead.
  if (detail::isTexControl(c)) return escapeChar('^') + escapeChar(detail::caretCharacter(c));
  if (c >= 0x80) {
    if (highBytes_ == HighBytes::Utf8) return escaper_.escape(c);
    if (highBytes_ == HighBytes::CodePage)
      return detail::LatexTextEscaper::codePageEscape(c, codePage_);
  }
  return std::string(1, static_cast<char>(c));
}

bool LatexGenerator::startEscaping() {
  const std::string lowerCaseEncoding = changeCase(encoding(), Lower);
  codePage_ = codePageFor(lowerCaseEncoding);
  highBytes_ = lowerCaseEncoding == "utf-8"  ? HighBytes::Utf8
               : lowerCaseEncoding == "none" ? HighBytes::Raw
                                             : HighBytes::CodePage;
  escaper_.reset(highBytes_ == HighBytes::Utf8);
  return highBytes_ != HighBytes::Utf8;
}

std::string LatexGenerator::flushHeldBytes() { return escaper_.flush(); }

bool LatexGenerator::usesT1Fonts() const { return changeCase(encoding(), Lower) != "none"; }

std::string LatexGenerator::newLineText() {
  return lineNumbersEnabled() ? kLineEnd : kLineEndWithoutNumbers;
}

std::string LatexGenerator::styleDefinitionText() {
  std::string text;
  for (int kind : kStyleDefinitionOrder) {
    text += macroDefinition(styleShortName(kind), loadedTheme().style(kind));
  }
  for (const auto& [name, style] :
       loadedTheme().keywordStylesFor(languageRules().keywordClassNames()))
    text += macroDefinition(name, style);
  const RgbColour& background = loadedTheme().backgroundColour();
  text += "\\definecolor{bgcolor}{rgb}{" + background.red(Latex) + "," + background.green(Latex) +
          "," + background.blue(Latex) + "}\n";
  return text;
}

std::string LatexGenerator::missingKeywordMacros() const {
  std::string text;
  for (const std::string& name : languageRules().keywordClassNames()) {
    if (!loadedTheme().stylesKeywordClass(name)) {
      text += "\\providecommand{\\hl" + name + "}[1]{\\hlstd{#1}}\n";
    }
  }
  return text;
}

std::string LatexGenerator::headerText() {
  std::string text = "\\documentclass{article}\n\\usepackage{color}\n\\usepackage{alltt}\n";
  const std::string lowerCaseEncoding = changeCase(encoding(), Lower);
  if (lowerCaseEncoding == "utf-8") {
    text += "\\usepackage{ucs}\n\\usepackage[utf8x]{inputenc}\n";
  } else if (lowerCaseEncoding != "none") {
    text += std::string("\\usepackage[") + inputEncodingOption(codePageFor(lowerCaseEncoding)) +
            "]{inputenc}\n";
  }
  // The input encodings map letters such as eth, thorn or the Polish l to glyphs that only the
  // T1 font encoding has; with LaTeX's default OT1 pdflatex stops at the first of them
  // ("Command \dh unavailable in encoding OT1").
  if (usesT1Fonts()) text += "\\usepackage[T1]{fontenc}\n";
  const bool coloured = languageRules().isColouringEnabled();
  if (coloured) {
    if (includesStyle()) {
      text += "\n" + styleDefinitionText() + includedStyleText();
    } else {
      text += "\n\\input {" + texFileName(styleOutputPath()) + "}\n";
    }
    text += missingKeywordMacros();
  } else if (lineNumbersEnabled()) {
    // Uncoloured lines still carry their number in the line-number macro, which the missing
    // style definitions would otherwise have defined.
    text += "\n\\newcommand{\\hlline}[1]{#1}\n";
  }
  // A file name such as "my_file 100%.c" would otherwise stop pdflatex.
  text += "\n\\title{" + escaped(title()) + "}\n\\begin{document}\n";
  // bgcolor is defined only with the style definitions.
  if (coloured) text += "\\pagecolor{bgcolor}\n";
  return text;
}

void LatexGenerator::writeBody() {
  write("\\noindent\n");
  write("\\" + fontFace() + "\n");
  if (!fontSize().empty()) write("\\" + fontSize() + "\n");
  if (shorthandOff_) write("\\shorthandoff{\"}\n");
  processRootState();
  write("\\mbox{}\n\\normalfont\n");
  if (!fontSize().empty()) write("\\normalsize\n");
  if (shorthandOff_) write("\\shorthandon{\"}\n");
}

std::string LatexGenerator::footerText() {
  return std::string("\\end {document}\n(* LaTeX generated by chromasyn ") + kCoreVersion + ", " +
         kProjectUrl + " *)\n";
}

std::string LatexGenerator::openTagFor(int keywordClassIndex) {
  return "\\hl" + languageRules().keywordClassNames()[keywordClassIndex] + "{";
}

std::string LatexGenerator::closeTagFor(int) { return "}"; }

}  // namespace chromasyn
