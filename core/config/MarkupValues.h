#pragma once

#include <string>
#include <string_view>

#include "config/SharedTypes.h"

// What a setting or a value of a data file may hold where it lands in the markup of a document:
// a CSS rule, an attribute, an XML declaration, the name of a TeX command. The tool refuses
// other values with a usage error; the generators take them as not given, so that no option,
// theme or definition can add markup to a document.
namespace chromasyn {

// The CSS class of a document's elements: ASCII letters, digits, "-" and "_", starting with a
// letter or "_" (after an optional "-").
bool isCssClassName(std::string_view text);

// The name of a keyword class of a definition or theme: ASCII letters, digits, "_" and "-", or
// nothing. Every format makes it part of a name (a CSS class, an XML element, a TeX or LaTeX
// macro, "\hlkwa"), which no other byte may end.
bool isStyleName(std::string_view text);

// An encoding label as an XML declaration names one: an ASCII letter, then letters, digits,
// ".", "_" and "-".
bool isEncodingLabel(std::string_view text);

// A font for `format`, which writes it as it is: for LaTeX and TeX one of the font commands of
// texFontCommands (a command of any other name could be \input or \write); for HTML and XHTML
// (a CSS rule) and RTF (the font table) a font name of letters, digits, blanks, "-", "_", "."
// and bytes from 0x80 (names beyond ASCII). The other formats escape it or do not use it: any
// text that is not empty.
bool isFontName(OutputFormat format, std::string_view text);

// A font size for `format`, which writes it as it is: for LaTeX one of the size commands of
// texFontCommands; for HTML and XHTML (a CSS rule) a number of points ("10", "10.5"). The other
// formats read a number from it, escape it or do not use it: any text that is not empty.
bool isFontSize(OutputFormat format, std::string_view text);

// The font commands that LaTeX (`size` false: families, shapes and series; true: sizes) or plain
// TeX (`size` false: its font switches) documents take, as a list for messages ("ttfamily,
// sffamily, ...").
std::string texFontCommands(OutputFormat format, bool size);

// `path` as TeX's \input can read it: every byte other than ASCII letters, digits, ".", "_",
// "-" and "/" as "?". TeX reads a blank, a brace or "%" as the end of the name or as markup.
std::string texFileName(std::string_view path);

// `text` for a comment line of a style sheet or a TeX document: every byte other than ASCII
// letters, digits, blanks and ".", "_", "-", "/", "\\", "+", "~", ",", ":", "=", "@" as "?", so
// that it can close neither the comment nor the element around it.
std::string commentText(std::string_view text);

// `path` as the target of a relative link (an href): every byte other than ASCII letters,
// digits, "-", ".", "_", "~" and "/" percent-encoded, so that no file name reads as a scheme
// ("javascript:"), a query or a fragment, nor needs escaping in an attribute.
std::string relativeLinkTarget(std::string_view path);

}  // namespace chromasyn
