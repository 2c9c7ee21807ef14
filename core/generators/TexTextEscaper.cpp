#include "generators/TexTextEscaper.h"

#include <array>

#include "generators/ControlBytes.h"
#include "generators/Utf8Sequence.h"

namespace chromasyn::detail {
namespace {

// TeX text for the ISO 8859-1 characters 0xA0 to 0xFF; null where CM has no glyph to build the
// character from. Control words are braced, so that a letter after them cannot extend their
// name. "~" is plain TeX's tie, a blank that does not break.
const char* const kLatin1[96] = {
    // A0: no-break space, inverted exclamation mark, cent, pound, currency, yen, broken bar,
    // section, diaeresis, copyright, feminine ordinal, left guillemet, not, soft hyphen,
    // registered, macron.
    "~", "{!`}", nullptr, "{\\it\\$}", nullptr, nullptr, nullptr, "{\\S}", "\\\"{}",
    "{\\copyright}", nullptr, nullptr, "$\\neg$", nullptr, nullptr, "\\={}",
    // B0: degree, plus-minus, superscript two and three, acute, micro, pilcrow, middle dot,
    // cedilla, superscript one, masculine ordinal, right guillemet, three fractions, inverted
    // question mark.
    "$^\\circ$", "$\\pm$", "$^2$", "$^3$", "\\'{}", "$\\mu$", "{\\P}", "$\\cdot$", "\\c{}", "$^1$",
    nullptr, nullptr, nullptr, nullptr, nullptr, "{?`}",
    // C0 to DF: capital letters, times, sharp s; eth and thorn have no CM glyph.
    "\\`A", "\\'A", "$\\hat{\\hbox{A}}$", "$\\tilde{\\hbox{A}}$", "\\\"A", "{\\AA}", "{\\AE}",
    "\\c{C}", "\\`E", "\\'E", "$\\hat{\\hbox{E}}$", "\\\"E", "\\`I", "\\'I", "$\\hat{\\hbox{I}}$",
    "\\\"I", nullptr, "$\\tilde{\\hbox{N}}$", "\\`O", "\\'O", "$\\hat{\\hbox{O}}$",
    "$\\tilde{\\hbox{O}}$", "\\\"O", "$\\times$", "{\\O}", "\\`U", "\\'U", "$\\hat{\\hbox{U}}$",
    "\\\"U", "\\'Y", nullptr, "\\ss ",
    // E0 to FF: small letters and division; accented i on the dotless i.
    "\\`a", "\\'a", "$\\hat{\\hbox{a}}$", "$\\tilde{\\hbox{a}}$", "\\\"a", "{\\aa}", "{\\ae}",
    "\\c{c}", "\\`e", "\\'e", "$\\hat{\\hbox{e}}$", "\\\"e", "\\`{\\i}", "\\'{\\i}",
    "$\\hat{\\hbox{\\i}}$", "\\\"{\\i}", nullptr, "$\\tilde{\\hbox{n}}$", "\\`o", "\\'o",
    "$\\hat{\\hbox{o}}$", "$\\tilde{\\hbox{o}}$", "\\\"o", "$\\div$", "{\\o}", "\\`u", "\\'u",
    "$\\hat{\\hbox{u}}$", "\\\"u", "\\'y", nullptr, "\\\"y"};

std::string codePointEscape(unsigned codePoint) {
  return "{\\tt<U+" + codePointDigits(codePoint) + ">}";
}

std::string asciiEscape(unsigned char c) {
  switch (c) {
    case ' ':
      return "\\ ";
    case '#':
    case '%':
    case '&':
      return std::string{'\\', static_cast<char>(c)};
    case '$':
      return "{\\tt\\$}";
    case '"':
    case '|':
      return std::string("{\\tt") + static_cast<char>(c) + "}";
    case '\'':
    case '`':
      // A group keeps the quotes from the ligatures: the roman fonts join "''" and "``" into
      // one curly quote, every CM font "!`" and "?`" into inverted marks.
      return std::string{'{', static_cast<char>(c), '}'};
    case '+':
    case '-':
    case '<':
    case '=':
    case '>':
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
      // "~" itself is the active tie, a blank; the character code gives the glyph.
      return "{\\tt\\char126}";
    default:
      break;
  }
  // tex stops at control characters ("invalid character"); they are shown in caret notation.
  if (isTexControl(c)) return asciiEscape('^') + asciiEscape(caretCharacter(c));
  return std::string(1, static_cast<char>(c));
}

// byteEscape of every byte value, built once: the hot path of TeX output is a lookup.
const std::array<std::string, 256>& byteTable() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> entries;
    for (int c = 0; c < 256; ++c) {
      if (c < 0x80) {
        entries[c] = asciiEscape(static_cast<unsigned char>(c));
      } else if (c >= 0xA0 && kLatin1[c - 0xA0] != nullptr) {
        entries[c] = kLatin1[c - 0xA0];
      } else {
        entries[c] = codePointEscape(static_cast<unsigned>(c));
      }
    }
    return entries;
  }();
  return table;
}

}  // namespace

TexTextEscaper::TexTextEscaper() : Utf8Escaper(byteTable(), &characterEscape) {}

std::string TexTextEscaper::byteEscape(unsigned char c) { return byteTable()[c]; }

std::string TexTextEscaper::characterEscape(unsigned codePoint) {
  if (codePoint <= 0xFF) return byteTable()[codePoint];
  // Punctuation that plain TeX sets from its own fonts: the quotes and dashes are ligatures of
  // the roman fonts, which the typewriter font lacks (it has the single quotes only).
  switch (codePoint) {
    case 0x2013:
      return "{\\rm--}";
    case 0x2014:
      return "{\\rm---}";
    case 0x2018:
      return "{`}";
    case 0x2019:
      return "{'}";
    case 0x201C:
      return "{\\rm``}";
    case 0x201D:
      return "{\\rm''}";
    case 0x2020:
      return "$\\dagger$";
    case 0x2021:
      return "$\\ddagger$";
    case 0x2022:
      return "$\\bullet$";
    case 0x2026:
      return "$\\ldots$";
    default:
      return codePointEscape(codePoint);
  }
}

}  // namespace chromasyn::detail
