/*
 * Puts an XML declaration, doctype and head in front of the body that HtmlGenerator writes.
 * headerText() starts with headerStartText(), which leaves the head element open, then adds the
 * style sheet, inline or linked, and closes the head. The body element stays open at the end of
 * the text.
 */
#include "generators/XHtmlGenerator.h"

namespace chromasyn {

XHtmlGenerator::XHtmlGenerator()
    : HtmlGenerator(Dialect{".xhtml", "<br />", "<hr />", "id", false}) {}

std::string XHtmlGenerator::headerStartText(const std::string& title) {
  std::string text = "<?xml version=\"1.0\"";
  if (encodingDefined()) text += " encoding=\"" + encoding() + "\"";
  text += "?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"";
  text += "  \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n";
  text += "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n";
  // A title such as "R&D <x>" would otherwise make the document not well-formed.
  text += "<head>\n<title>" + escaped(title) + "</title>\n";
  return text;
}

std::string XHtmlGenerator::headerText() {
  std::string text = headerStartText(title());
  if (languageRules().isColouringEnabled()) {
    if (includesStyle()) {
      // CDATA keeps an XML parser from reading "<" or "&" in the CSS as markup.
      text += "<style type=\"text/css\">\n<![CDATA[\n" + styleDefinitionText() +
              includedStyleText() + "]]>\n</style>\n";
    } else {
      text += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + escaped(styleOutputPath()) +
              "\"/>\n";
    }
  }
  return text + "</head>\n<body class=\"" + cssClassName() + "\">" + pageHeader();
}

}  // namespace chromasyn
