/*
 * Turns highlighted source into HTML by wrapping token runs in spans, whose look comes either from
 * CSS classes or from style attributes built from the loaded theme. The inline flag, set with the
 * format options, picks the variant in the header, the body and the span tags, so it must stay the
 * same throughout a document. At each line start, the line-number step first closes what the
 * previous line left open, then opens the list item, anchor and mark of the new line. Dialect
 * strings let a derived class reuse this code for another markup flavour.
 */
#include "generators/HtmlGenerator.h"

#include "config/MarkupValues.h"
#include "config/ProjectInfo.h"
#include "engine/OutputFile.h"
#include "generators/MarkupEscape.h"

namespace chromasyn {

namespace {

std::string hexColour(const RgbColour& colour) { return "#" + colour.hexTriplet(); }

CodeGenerator::FormatStrings htmlStrings() {
  CodeGenerator::FormatStrings strings;
  strings.styleCommentOpen = "/*";
  strings.styleCommentClose = "*/";
  // Holds because escapeChar() looks at nothing but the byte it is given and keeps no state
  // between calls.
  strings.escapesEachByteAlike = true;
  return strings;
}

}  // namespace

HtmlGenerator::HtmlGenerator() : HtmlGenerator(Dialect{".html", "<br>", "<hr>", "name", true}) {}

// The base is given Html whatever the dialect, so a derived class that passes its own Dialect is
// still constructed with that format value.
HtmlGenerator::HtmlGenerator(const Dialect& dialect)
    : CodeGenerator(Html, htmlStrings()), dialect_(dialect) {}

// Reads the mode, the class name and the theme, so the options have to be applied and the theme
// loaded before this runs.
void HtmlGenerator::buildTokenMarkup() {
  setTokenMarkup(Standard, "", "");
  for (int kind = String; kind <= Symbol; ++kind) {
    const std::string open =
        inlineCss_ ? inlineSpanTag(loadedTheme().style(kind)) : classSpanTag(styleShortName(kind));
    setTokenMarkup(kind, open, "</span>");
  }
}

void HtmlGenerator::applyFormatOptions(const FormatOptions& options) {
  attachAnchors_ = options.attachAnchors;
  anchorPrefix_ = options.anchorPrefix;
  orderedList_ = options.orderedList;
  // The name goes unescaped into attributes and CSS selectors, so one that fails the check is
  // replaced by the default.
  cssClassName_ =
      isCssClassName(options.cssClassName) ? options.cssClassName : kDefaultCssClassName;
  inlineCss_ = options.inlineCss;
  enclosePreTag_ = options.enclosePreTag;
}

void HtmlGenerator::applyAnchorPrefix(const std::string& prefix) { anchorPrefix_ = prefix; }

std::string HtmlGenerator::escapeChar(unsigned char c) {
  if (c == '@') return "&#64;";
  return detail::markupEscape(c);
}

// With class "hl", name "kwa" and a bold red style the result is ".hl.kwa { color:#ff0000;
// font-weight:bold; }" and a line feed. Declarations are joined by a leading "; ", so the optional
// ones can be left out without a stray separator.
std::string HtmlGenerator::styleRuleText(const std::string& name, const TokenStyle& style) const {
  std::string text;
  if (!name.empty()) text = "." + cssClassName_ + "." + name + " { ";
  text += "color:" + hexColour(style.colour());
  if (style.isBold()) text += "; font-weight:bold";
  if (style.isItalic()) text += "; font-style:italic";
  if (style.isUnderline()) text += "; text-decoration:underline";
  if (!name.empty()) text += "; }\n";
  return text;
}

std::string HtmlGenerator::classSpanTag(const std::string& name) const {
  return "<span class=\"" + cssClassName_ + " " + name + "\">";
}

std::string HtmlGenerator::inlineSpanTag(const TokenStyle& style) const {
  return "<span style=\"" + styleRuleText("", style) + "\">";
}

// Single quotes around the face let the value stand in a double-quoted style attribute as well as
// in a style sheet.
std::string HtmlGenerator::fontFamilyText() const { return "'" + fontFace() + "', monospace"; }

std::string HtmlGenerator::styleDefinitionText() {
  const std::string& c = cssClassName_;
  const std::string background = hexColour(loadedTheme().backgroundColour());
  std::string css = "body." + c + "\t{ background-color:" + background + "; }\n";
  css += "pre." + c + "\t{ color:" + hexColour(loadedTheme().defaultStyle().colour()) +
         "; background-color:" + background + "; font-size:" + fontSize() +
         "pt; font-family:" + fontFamilyText() + ";}\n";
  // A font size of 10 gives "margin-bottom:-10pt", which pulls successive list items together by
  // one font size.
  if (orderedList_) css += "li." + c + "\t{ margin-bottom:-" + fontSize() + "pt; }\n";
  // Plain text has the pre rule above.
  for (int kind : kStyleDefinitionOrder) {
    if (kind != Standard) css += styleRuleText(styleShortName(kind), loadedTheme().style(kind));
  }
  css +=
      "." + c + ".mark\t{ background-color:" + hexColour(loadedTheme().markLineColour()) + ";}\n";
  for (const auto& [name, style] :
       loadedTheme().keywordStylesFor(languageRules().keywordClassNames()))
    css += styleRuleText(name, style);
  return css;
}

std::string HtmlGenerator::headerStartText(const std::string& title) {
  std::string text =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html>\n<head>\n";
  // Without a defined encoding no charset is declared, rather than a made-up one.
  if (encodingDefined()) {
    text +=
        "<meta http-equiv=\"content-type\" content=\"text/html; charset=" + escaped(encoding()) +
        "\">\n";
  }
  text += "<title>" + escaped(title) + "</title>\n";
  return text;
}

std::string HtmlGenerator::headerText() {
  std::string text = headerStartText(title());
  // Inline mode returns early: its spans carry their own declarations, so it needs neither a style
  // element nor a link to a style sheet.
  if (inlineCss_) {
    text +=
        "</head>\n<body style=\"background-color:" + hexColour(loadedTheme().backgroundColour()) +
        "\">\n" + pageHeader();
    return text;
  }
  if (includesStyle()) {
    // The HTML comment around the rules hides them from browsers that do not know the style
    // element and would show its content as text.
    text += "<style type=\"text/css\">\n<!--\n" + styleDefinitionText() + includedStyleText() +
            "//-->\n</style>\n";
  } else {
    text +=
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + escaped(styleOutputPath()) + "\">\n";
  }
  text += "</head>\n<body class=\"" + cssClassName_ + "\">\n" + pageHeader();
  return text;
}

void HtmlGenerator::writeBody() {
  // A full document gets the pre element regardless of the option; a fragment gets it only on
  // request, since its surroundings may already supply one.
  const bool pre = !isFragment() || enclosePreTag_;
  if (pre) {
    if (inlineCss_) {
      write("<pre style=\"color:" + hexColour(loadedTheme().defaultStyle().colour()) +
            "; background-color:" + hexColour(loadedTheme().backgroundColour()) + "; font-size:" +
            escaped(fontSize()) + "pt; font-family:" + escaped(fontFamilyText()) + ";\">");
    } else {
      write("<pre class=\"" + cssClassName_ + "\">");
    }
    if (dialect_.preDropsLeadingLineFeed) repeatLeadingLineFeed();
  }
  const bool list = lineNumbersEnabled() && orderedList_;
  if (list) write("<ol>");
  processRootState();
  if (list) write("\n</ol>");
  if (pre) write("</pre>");
}

// Opens a line in the order list item, anchor, number, mark, after ending the previous line if
// asked to. The nesting matters: newLineText() closes the mark before the list item.
void HtmlGenerator::writeLineNumber(bool insertNewLine) {
  // Once per line: without marks or list items the line end is the plain one, with no copy.
  const bool plain = markedLines().empty() && !(lineNumbersEnabled() && orderedList_);
  if (insertNewLine) {
    if (plain) {
      hold(formatStrings().newLine);
    } else {
      hold(newLineText());
    }
  }
  if (plain && !lineNumbersEnabled()) return;
  if (lineNumbersEnabled()) {
    if (orderedList_) {
      hold(inlineCss_ ? "<li style=\"" + styleRuleText("", loadedTheme().lineNumberStyle()) + "\">"
                      : "<li class=\"" + cssClassName_ + "\">");
      // Gives an empty line's list item some content, so that it keeps its height.
      if (currentLine().empty()) hold("&nbsp;");
    }
    // Prefix "src" and shown number 12 give an anchor named "src_12". It uses the shown number,
    // whereas marks are looked up by lineNumber().
    if (attachAnchors_) {
      hold(std::string("<a ") + dialect_.anchorAttribute + "=\"" + escaped(anchorPrefix_) + "_" +
           std::to_string(shownLineNumber()) + "\"></a>");
    }
    // In an ordered list the browser counts the items, so no number text is written.
    if (!orderedList_) {
      hold(openTagAt(LineNumber) + escaped(formattedLineNumber()) + formatStrings().spacer +
           closeTagAt(LineNumber));
    }
  }
  // Opened after the number, so the mark's background covers the code and not the number. A text
  // stored with the mark becomes the span's title.
  auto mark = markedLines().find(lineNumber());
  if (mark != markedLines().end()) {
    hold(inlineCss_
             ? "<span style=\"background-color:" + hexColour(loadedTheme().markLineColour()) + ";\""
             : "<span class=\"" + cssClassName_ + " mark\"");
    if (!mark->second.empty()) hold(" title=\"" + escaped(mark->second) + "\"");
    hold(">");
  }
}

std::string HtmlGenerator::newLineText() {
  if (markedLines().empty() && !(lineNumbersEnabled() && orderedList_))
    return formatStrings().newLine;  // once per line
  std::string text;
  if (markedLines().count(lineNumber() - 1)) text += "</span>";
  if (lineNumbersEnabled() && orderedList_) text += "</li>";
  text += "\n";
  return text;
}

std::string HtmlGenerator::openTagFor(int keywordClassIndex) {
  const std::string& name =
      languageRules().keywordClassNames()[static_cast<std::size_t>(keywordClassIndex)];
  // The class name from the language rules doubles as the CSS class, matching the rules that
  // styleDefinitionText() writes; inline mode looks up its style in the theme instead.
  return inlineCss_ ? inlineSpanTag(loadedTheme().keywordStyle(name)) : classSpanTag(name);
}

std::string HtmlGenerator::closeTagFor(int) { return "</span>"; }

std::string HtmlGenerator::htmlFooterText() const {
  return std::string("\n</body>\n</html>\n<!--HTML generated by chromasyn ") + kCoreVersion + ", " +
         kProjectUrl + "-->\n";
}

std::string HtmlGenerator::footerText() { return htmlFooterText(); }

// The directory and the file name are joined as they are, so outDir must end with a separator
// unless it is empty.
bool HtmlGenerator::writeIndexFile(const std::vector<std::string>& fileNames,
                                   const std::string& outDir) {
  OutputFile file;
  if (!file.open(outDir + "index" + dialect_.fileSuffix)) return false;
  std::ostream& out = file.stream();
  out << headerStartText("Source Index") << "</head>\n<body>\n<h1> Source Index</h1>\n"
      << dialect_.hrTag << "\n<ul>\n";
  std::string previousFolder;
  for (const std::string& name : fileNames) {
    // Both separators count, so that the index groups files on every system.
    const std::size_t slash = name.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "\\" : name.substr(0, slash + 1);
    // Compares with the preceding name only, so files of one folder must be adjacent in the list
    // or its heading appears again. The folder is never empty, so the first file also gets a
    // heading.
    if (folder != previousFolder) {
      out << "</ul>\n<h2>" << escaped(folder) << "</h2>\n<ul>\n";
      previousFolder = folder;
    }
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // The link drops the folder: "src/a.cpp" becomes "a.cpp.html", relative to the index document.
    const std::string file = base + dialect_.fileSuffix;
    out << "<li><a href=\"" << relativeLinkTarget(file) << "\">" << escaped(file) << "</a></li>\n";
  }
  out << "</ul>\n"
      << dialect_.hrTag << dialect_.brTag << "<small>Generated by chromasyn " << kCoreVersion
      << ", <a href=\"" << kProjectUrl << "\" target=\"new\">" << kProjectUrl << "</a></small>"
      << htmlFooterText();
  return file.commit();
}

}  // namespace chromasyn
