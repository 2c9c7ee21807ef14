/*
 * Maps a numeric output format to a newly built generator of the matching class, returned through
 * the common base type so that callers need none of the concrete headers.
 */
#include "engine/CodeGenerator.h"
#include "generators/AnsiGenerator.h"
#include "generators/Html32Generator.h"
#include "generators/HtmlGenerator.h"
#include "generators/LatexGenerator.h"
#include "generators/RtfGenerator.h"
#include "generators/TexGenerator.h"
#include "generators/TruecolorGenerator.h"
#include "generators/XHtmlGenerator.h"
#include "generators/XmlGenerator.h"
#include "generators/Xterm256Generator.h"

namespace chromasyn {

// The caller owns the result, and each successful call gives a fresh object. A number that matches
// no case yields a null pointer instead of an exception, so test the result before using it.
std::unique_ptr<CodeGenerator> createGenerator(int format) {
  switch (format) {
    case Html:
      return std::make_unique<HtmlGenerator>();
    case XHtml:
      return std::make_unique<XHtmlGenerator>();
    case Tex:
      return std::make_unique<TexGenerator>();
    case Latex:
      return std::make_unique<LatexGenerator>();
    case Rtf:
      return std::make_unique<RtfGenerator>();
    case Xml:
      return std::make_unique<XmlGenerator>();
    case Ansi:
      return std::make_unique<AnsiGenerator>();
    case Xterm256:
      return std::make_unique<Xterm256Generator>();
    case Html32:
      return std::make_unique<Html32Generator>();
    case Truecolor:
      return std::make_unique<TruecolorGenerator>();
    default:
      return nullptr;
  }
}

}  // namespace chromasyn
