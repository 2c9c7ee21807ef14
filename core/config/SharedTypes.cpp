/*
 * Translates the shared enumerations to and from the texts that users and documents see. Numbers
 * index fixed tables after a range check, and names are found by exact comparison, so an unknown
 * number gives the empty text and an unknown name gives false or null.
 */
#include "config/SharedTypes.h"

namespace chromasyn {

const char* styleShortName(int styleId) {
  static const char* const kNames[kTokenStyleCount] = {"std", "str", "num",  "slc",  "com",
                                                       "esc", "dir", "dstr", "line", "sym"};
  return styleId >= 0 && styleId < kTokenStyleCount ? kNames[styleId] : "";
}

const char* formatName(int format) {
  // In the numeric order of OutputFormat, not in that of kListedFormats.
  static const char* const kNames[kOutputFormatCount] = {
      "html", "xhtml", "tex", "latex", "rtf", "xml", "ansi", "xterm256", "html32", "truecolor"};
  return format >= 0 && format < kOutputFormatCount ? kNames[format] : "";
}

bool formatFromName(std::string_view name, OutputFormat& format) {
  for (OutputFormat f : kListedFormats) {
    // Comparing with formatName's own result keeps both directions in step.
    if (name == formatName(f)) {
      format = f;
      return true;
    }
  }
  return false;
}

const PageSize* findPageSize(std::string_view name) {
  for (const PageSize& size : kPageSizes) {
    if (name == size.name) return &size;
  }
  return nullptr;
}

const char* outputSuffix(OutputFormat format) {
  switch (format) {
    case XHtml:
      return ".xhtml";
    case Tex:
    case Latex:
      return ".tex";
    case Rtf:
      return ".rtf";
    case Xml:
      return ".xml";
    case Ansi:
    case Truecolor:
      return ".ansi";
    // Html, Xterm256 and Html32 end up here.
    default:
      return ".html";
  }
}

}  // namespace chromasyn
