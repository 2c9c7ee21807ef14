#pragma once

#include <string>
#include <vector>

#include "config/SharedTypes.h"

// Small stateless helpers on 8-bit text. Their behaviour at the edges matters: the data files are
// read through them.
namespace chromasyn {

// Copy of `text` in the given case. Only ASCII letters change (the "C" locale mapping); bytes
// above 127 are left alone. Capitalize lower-cases everything, then upper-cases the first byte.
// Unchanged, and any value outside the enumeration, give an unchanged copy.
std::string changeCase(const std::string& text, KeywordCase targetCase);

// Appends the UTF-8 form of `codePoint`, which is at most U+10FFFF (surrogates are the caller's
// to keep out).
void appendUtf8(std::string& out, unsigned codePoint);

// Copy of `text` without trailing spaces, tabs and CRs. Leading characters are never removed.
std::string trimRight(const std::string& text);

// Bytes between the first "(" and the last ")", both excluded; the empty text when either is
// missing; everything after the first "(" when the last ")" comes before it.
// "kw_group(a(b))" gives "a(b)", "x)y(z" gives "z".
std::string parenthesisContent(const std::string& text);

// Reads a number the way a formatted stream would: leading white space skipped, optional sign,
// then the longest run of digits of `base` ("0x"/"0X" accepted for Hexadecimal); whatever follows
// is ignored. Returns true when at least one digit was read and the value fits an int; on failure
// `result` keeps its previous value.
bool parseNumber(const std::string& text, NumberBase base, int& result);

// Words of `text`, separated by runs of white space (space, tab, CR, LF, VT, FF); no empty words.
std::vector<std::string> splitWords(const std::string& text);

// Folder of the executable of the running process, with a trailing separator ("\" on Windows,
// "/" elsewhere); the empty text when the system cannot tell.
std::string applicationDirectory();

}  // namespace chromasyn
