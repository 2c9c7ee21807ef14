#include "config/SharedTypes.h"

namespace chromasyn {

const char* styleShortName(int styleId) {
  static const char* const kNames[kTokenStyleCount] = {"std", "str", "num",  "slc",  "com",
                                                       "esc", "dir", "dstr", "line", "sym"};
  return styleId >= 0 && styleId < kTokenStyleCount ? kNames[styleId] : "";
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
      return ".ansi";
    default:
      return ".html";
  }
}

}  // namespace chromasyn
