#pragma once

#include <string>
#include <vector>

#include "engine/CodeGenerator.h"
#include "theme/TokenStyle.h"

namespace chromasyn {

// HTML 4.0 Transitional: coloured runs are spans with CSS classes (class mode) or with their own
// style attributes (inline mode); the body is a pre element, optionally holding an ordered list
// of lines. Also writes an index document that links several converted files.
class HtmlGenerator : public CodeGenerator {
 public:
  HtmlGenerator();

  // Writes outDir + "index" + the file suffix (".html", ".xhtml"), linking every converted file,
  // grouped by folder. False when the file cannot be created or written.
  bool writeIndexFile(const std::vector<std::string>& fileNames,
                      const std::string& outDir) override;

 protected:
  // The texts in which XHTML differs from HTML.
  struct Dialect {
    const char* fileSuffix;       // of the converted files, for the index links
    const char* brTag;            // index document only
    const char* hrTag;            // index document only
    const char* anchorAttribute;  // attribute that names a line anchor
    // HTML parsers drop a line feed right after <pre>; a document whose first line is empty
    // needs a second one there. XML parsers keep it.
    bool preDropsLeadingLineFeed;
  };
  explicit HtmlGenerator(const Dialect& dialect);

  std::string escapeChar(unsigned char c) override;
  std::string newLineText() override;
  std::string styleDefinitionText() override;
  void writeLineNumber(bool insertNewLine) override;
  std::string footerText() override;
  void writeBody() override;
  std::string headerText() override;
  std::string openTagFor(int keywordClassIndex) override;
  std::string closeTagFor(int keywordClassIndex) override;
  void applyFormatOptions(const FormatOptions& options) override;
  // Spans of the mode's kind (classes or inline styles); plain text has no markup of its own.
  void buildTokenMarkup() override;
  void applyAnchorPrefix(const std::string& prefix) override;

  // Document type, html and head start, charset meta element, title element.
  virtual std::string headerStartText(const std::string& title);

  // Class of body and pre, and the first class of every span.
  const std::string& cssClassName() const { return cssClassName_; }

 private:
  // CSS for one style: a rule ".hl.name { ... }\n", or with an empty name the bare declaration
  // list for a style attribute ("color:#ff0000; font-weight:bold").
  std::string styleRuleText(const std::string& name, const TokenStyle& style) const;
  std::string classSpanTag(const std::string& name) const;
  std::string inlineSpanTag(const TokenStyle& style) const;
  std::string htmlFooterText() const;
  // The font-family value, with a generic fallback for systems without the named face.
  std::string fontFamilyText() const;

  const Dialect dialect_;
  std::string cssClassName_ = kDefaultCssClassName;  // class of body and pre, first of every span
  bool orderedList_ = false;                         // line numbers as an ordered list
  bool inlineCss_ = false;                           // inline mode
  bool enclosePreTag_ = false;                       // the pre element also in fragments
  bool attachAnchors_ = false;                       // an anchor in front of every numbered line
  std::string anchorPrefix_ = kDefaultAnchorPrefix;
};

}  // namespace chromasyn
