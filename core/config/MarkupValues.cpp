/*
 * Decides which values and bytes may reach the markup of a document. The checks accept or refuse a
 * whole value and change nothing, while texFileName, commentText and relativeLinkTarget rewrite
 * the bytes they do not let through. Letters and digits are tested by fixed ASCII ranges rather
 * than by the locale, so a byte from 0x80 passes a check only where the code admits it explicitly.
 * The functions share constant tables but no changing state.
 */
#include "config/MarkupValues.h"

#include <cstring>

namespace chromasyn {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// isFontName and isFontSize accept exactly the entries of these tables for LaTeX and TeX, and
// texFontCommands lists the same entries in this order, so a message and the check behind it
// cannot disagree.
const char* const kLatexFonts[] = {"ttfamily", "sffamily", "rmfamily", "itshape",  "slshape",
                                   "scshape",  "upshape",  "bfseries", "mdseries", "normalfont"};
const char* const kLatexSizes[] = {"tiny",  "scriptsize", "footnotesize", "small", "normalsize",
                                   "large", "Large",      "LARGE",        "huge",  "Huge"};
// Plain TeX's font switches and the fonts it loads as commands.
const char* const kTexFonts[] = {"tt",      "rm",     "it",      "sl",     "bf",
                                 "tentt",   "tenrm",  "sevenrm", "fiverm", "tenbf",
                                 "sevenbf", "fivebf", "tensl",   "tenit"};

template <std::size_t N>
bool oneOf(const char* const (&names)[N], std::string_view text) {
  for (const char* name : names) {
    if (text == name) return true;
  }
  return false;
}

template <std::size_t N>
std::string listOf(const char* const (&names)[N]) {
  std::string list;
  for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// `text` with every byte that is no ASCII letter or digit and not in `others` as "?".
std::string keeping(std::string_view text, const char* others) {
  std::string out(text);
  for (char& c : out) {
    // strchr also finds the terminating NUL of `others`, so without the separate test a NUL byte
    // would count as listed and be kept.
    if (!isAsciiLetter(c) && !isDigit(c) && (c == '\0' || std::strchr(others, c) == nullptr)) {
      c = '?';
    }
  }
  return out;
}

}  // namespace

bool isCssClassName(std::string_view text) {
  // Drops one "-" at most: "-hl" is checked as "hl", whereas "--hl" fails because its second "-"
  // is neither a letter nor "_".
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  if (text.empty() || !(isAsciiLetter(text[0]) || text[0] == '_')) return false;
  for (char c : text) {
    if (!isAsciiLetter(c) && !isDigit(c) && c != '-' && c != '_') return false;
  }
  return true;
}

bool isStyleName(std::string_view text) {
  for (char c : text) {
    if (!isAsciiLetter(c) && !isDigit(c) && c != '_' && c != '-') return false;
  }
  return true;
}

bool isEncodingLabel(std::string_view text) {
  if (text.empty() || !isAsciiLetter(text[0])) return false;
  for (char c : text) {
    if (!isAsciiLetter(c) && !isDigit(c) && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

bool isFontName(OutputFormat format, std::string_view text) {
  if (format == Latex) return oneOf(kLatexFonts, text);
  if (format == Tex) return oneOf(kTexFonts, text);
  if (text.empty()) return false;
  if (format != Html && format != XHtml && format != Rtf) return true;
  for (char c : text) {
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and never
    // compare as 0x80 or more.
    const bool high = static_cast<unsigned char>(c) >= 0x80;
    if (!high && !isAsciiLetter(c) && !isDigit(c) && c != ' ' && c != '-' && c != '_' && c != '.') {
      return false;
    }
  }
  return true;
}

bool isFontSize(OutputFormat format, std::string_view text) {
  if (format == Latex) return oneOf(kLatexSizes, text);
  if (format != Html && format != XHtml) return !text.empty();
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // Without a point the fraction counts as "0", so "10" passes. "10.5" splits into "10" and "5",
  // while "10.", ".5" and "1.2.3" fail because one part is empty or holds another point.
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
  auto digits = [](std::string_view part) {
    // One to six digits per part; a sign or a unit, as in "10pt", fails the digit test below.
    if (part.empty() || part.size() > 6) return false;
    for (char c : part) {
      if (!isDigit(c)) return false;
    }
    return true;
  };
  return digits(whole) && digits(fraction);
}

std::string texFontCommands(OutputFormat format, bool size) {
  // `size` makes no difference for plain TeX, which has a single table.
  if (format == Tex) return listOf(kTexFonts);
  return size ? listOf(kLatexSizes) : listOf(kLatexFonts);
}

std::string texFileName(std::string_view path) { return keeping(path, "._-/"); }

std::string commentText(std::string_view text) { return keeping(text, " ._-/\\+~,:=@"); }

std::string relativeLinkTarget(std::string_view path) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : path) {
    if (isAsciiLetter(c) || isDigit(c) || std::strchr("-._~/", c) != nullptr) {
      out += c;
    } else {
      // Unsigned, so that the shift gives an index from 0 to 15: the byte 0xE9 splits into 14 and
      // 9 and becomes "%E9".
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xF];
    }
  }
  return out;
}

}  // namespace chromasyn
