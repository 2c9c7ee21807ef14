/*
 * Writes highlighted source as a plain TeX document in which each token is a group opened by a
 * style macro. The constructor sets the fixed tags and whitespace handling, headerText supplies or
 * inputs the macro definitions, writeBody sets the text in the chosen font, and footerText ends
 * the run. Macro names tie these parts together: a name used in an opening tag needs a definition
 * from the theme or from missingKeywordMacros.
 */
#include "generators/TexGenerator.h"

#include "config/ProjectInfo.h"
#include "generators/ControlBytes.h"

namespace chromasyn {
namespace {

// The macro takes no argument: it switches font and colour, and the token's group ends the font
// change. \textColor expects four components; the last is fixed at 0.0.
std::string macroDefinition(const std::string& name, const TokenStyle& style) {
  const RgbColour colour = style.colour();
  std::string definition = "\\def\\hl" + name + "{";
  if (style.isBold()) definition += "\\bf";
  if (style.isItalic()) definition += "\\it";
  return definition + "\\textColor{" + colour.red(Tex) + " " + colour.green(Tex) + " " +
         colour.blue(Tex) + " 0.0}}\n";
}

// The accent command and base letter of the 22 accented Latin-1 letters, or null.
const char* accented(unsigned char c) {
  static const struct {
    unsigned char byte;
    const char* text;
  } kAccents[] = {
      {192, "\\`A"},  {193, "\\'A"},  {196, "\\\"A"}, {200, "\\`E"},  {201, "\\'E"},  {210, "\\`O"},
      {211, "\\'O"},  {214, "\\\"O"}, {217, "\\`U"},  {218, "\\'U"},  {220, "\\\"U"}, {224, "\\`a"},
      {225, "\\'a"},  {228, "\\\"a"}, {232, "\\`e"},  {233, "\\'e"},  {242, "\\`o"},  {243, "\\'o"},
      {246, "\\\"o"}, {249, "\\`u"},  {250, "\\'u"},  {252, "\\\"u"},
  };
  for (const auto& accent : kAccents) {
    if (accent.byte == c) return accent.text;
  }
  return nullptr;
}

}  // namespace

TexGenerator::TexGenerator() : CodeGenerator(Tex) {
  static const char* const kShortNames[] = {"std", "str", "num",  "slc",  "com",
                                            "esc", "dir", "dstr", "line", "sym"};
  for (const char* name : kShortNames) {
    // The blank ends the macro name and is not typeset; without it, letters of the token would
    // become part of the name.
    openTags_.push_back(std::string("{\\hl") + name + " ");
    closeTags_.push_back("}");
  }
  // \par does nothing between paragraphs, so an empty source line would vanish without
  // \leavevmode.
  newLine_ = "\\leavevmode\\par\n";
  spacer_ = "\\ ";
  maskWhitespace_ = true;
  closeStyleAroundWhitespace_ = true;
  // No blank is needed after this name, because the spacer starts with a backslash, which ends it.
  whitespaceBegin_ = "{\\hlstd";
  whitespaceEnd_ = "}";
  styleCommentOpen_ = "%";
  // Empty because a TeX comment runs to the end of its line; whoever writes one must add the line
  // feed.
  styleCommentClose_ = "";
  escapesEachByteAlike_ = true;
}

std::string TexGenerator::escapeChar(unsigned char c) {
  switch (c) {
    case ' ':
      return spacer_;
    case '#':
    case '$':
    case '%':
    case '&':
      return std::string{'\\', static_cast<char>(c)};
    case '+':
    case '-':
    case '<':
    case '=':
    case '>':
      // As \mathord the sign gets no operator or relation spacing around it, which math mode would
      // otherwise add.
      return std::string("$\\mathord{") + static_cast<char>(c) + "}$";
    case '\\':
      return "$\\backslash$";
    case '^':
      return "{\\bf\\^{}}";
    case '_':
      return "\\_{}";
    case '{':
    case '}':
      return std::string{'$', '\\', static_cast<char>(c), '$'};
    case '~':
      // Plain TeX makes "~" an active tie, which typesets a blank: the character would vanish.
      return "{\\char126}";
    case 223:
      // The blank ends the control word, so a following letter cannot extend it.
      return "\\ss ";
    default:
      break;
  }
  if (const char* accent = accented(c)) return accent;
  // tex stops at control characters ("invalid character"); they are shown in caret notation.
  if (detail::isTexControl(c)) return escapeChar('^') + escapeChar(detail::caretCharacter(c));
  return std::string(1, static_cast<char>(c));
}

std::string TexGenerator::styleDefinitionText() {
  // The text is built once and then reused, so a change to theme_ shows only after the cache is
  // emptied.
  if (!styleDefinitionCache_.empty()) return styleDefinitionCache_;
  std::string text;
  text += macroDefinition("std", theme_.defaultStyle());
  text += macroDefinition("num", theme_.numberStyle());
  text += macroDefinition("esc", theme_.escapeStyle());
  text += macroDefinition("str", theme_.stringStyle());
  text += macroDefinition("dstr", theme_.directiveStringStyle());
  text += macroDefinition("slc", theme_.lineCommentStyle());
  text += macroDefinition("com", theme_.blockCommentStyle());
  text += macroDefinition("dir", theme_.directiveStyle());
  text += macroDefinition("line", theme_.lineNumberStyle());
  text += macroDefinition("sym", theme_.symbolStyle());
  for (const auto& [name, style] : theme_.keywordStyles()) text += macroDefinition(name, style);
  const RgbColour& background = theme_.backgroundColour();
  text += "% The special option is not supported by all dvi drivers\n";
  text += "\\special{background rgb " + background.red(Latex) + " " + background.green(Latex) +
          " " + background.blue(Latex) + "}";
  text += "\n\\nopagenumbers\n";
  // Loading colordvi after the definitions is early enough: \def stores \textColor unexpanded, and
  // it is needed only when a macro is used.
  text += "\\input colordvi\n";
  styleDefinitionCache_ = text;
  return styleDefinitionCache_;
}

std::string TexGenerator::missingKeywordMacros() const {
  std::string text;
  for (const std::string& name : language_.keywordClassNames()) {
    if (theme_.keywordStyles().count(name) == 0) {
      // \csname turns an undefined name into \relax, so \let runs only if no style definition has
      // supplied the macro. \let copies the current meaning of \hlstd, which must therefore be
      // defined earlier in the document.
      text += "\\expandafter\\ifx\\csname hl" + name + "\\endcsname\\relax\\let\\hl" + name +
              "\\hlstd\\fi\n";
    }
  }
  return text;
}

std::string TexGenerator::headerText() {
  std::string text = styleCommentOpen_ + " Document title: " + title_ + "\n\n";
  if (language_.isColouringEnabled()) {
    if (includeStyle_) {
      text += styleDefinitionText() + includedStyleText();
    } else {
      text += "\\input " + styleOutputPath_ + "\n\n";
    }
    // Has to follow the style definitions, whether embedded or read by \input, since it tests for
    // their macros and copies \hlstd.
    text += missingKeywordMacros();
  } else if (lineNumbers_) {
    // Uncoloured lines still carry their number in the line-number macro, which the missing
    // style definitions would otherwise have defined.
    text += "\\def\\hlline{}\n";
  }
  return text;
}

void TexGenerator::writeBody() {
  // The group limits the font choice to the body, and the line feed ends the font's control word.
  write("{\n\\" + fontFace() + "\n");
  processRootState();
  write("}\n");
}

std::string TexGenerator::footerText() {
  // TeX stops reading at \bye, so the generator note after it is never typeset.
  return std::string("\\bye\n% TeX generated by Chromasyn ") + kCoreVersion + ", " + kProjectUrl +
         "\n";
}

std::string TexGenerator::openTagFor(int keywordClassIndex) {
  // The index must be valid for keywordClassNames, as it is not checked here.
  return "{\\hl" + language_.keywordClassNames()[keywordClassIndex] + " ";
}

// One brace closes the group of any class, so the index is not needed.
std::string TexGenerator::closeTagFor(int) { return "}"; }

}  // namespace chromasyn
