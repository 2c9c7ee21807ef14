#pragma once

#include <string>

// Rendering of control bytes that come from the input. Several consumers refuse or obey raw
// control characters: XML parsers reject most C0 bytes, pdflatex and tex stop at them, and a
// terminal would execute an escape sequence hidden in a source file. The generators of those
// formats write such bytes in a visible, harmless form instead.
namespace chromasyn::detail {

// True for the C0 bytes that XML 1.0 forbids in a document: 1-8, 11, 12 and 14-31.
bool isXmlForbiddenControl(unsigned char c);

// Character reference to the Unicode control picture of c (U+2400 + c), "&#x24" + two upper-case
// hexadecimal digits + ";": a form feed gives "&#x240C;". Only meaningful for c below 32.
std::string controlPictureReference(unsigned char c);

// True for the bytes that TeX-family output writes in caret form: 1-8, 11, 12, 14-31 and 127.
bool isTexControl(unsigned char c);

// True for the bytes that terminal output writes in caret form: every C0 byte except tab, and
// 127. (A line feed never reaches the generators from inside a line.)
bool isTerminalControl(unsigned char c);

// The printable half of caret notation: 64 + c for c below 32 ("A" for 1, "[" for 27, "L" for a
// form feed), "?" for 127.
char caretCharacter(unsigned char c);

}  // namespace chromasyn::detail
