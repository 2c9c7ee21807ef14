#pragma once

#include <string>

// Escaping that the markup formats (HTML, XHTML, HTML 3.2, XML) share.
namespace chromasyn::detail {

// The entity of a character that markup reserves (double quote, ampersand, less-than,
// greater-than); null for every other byte, which the format handles itself.
const char* markupEntity(unsigned char c);

// markupEntity (c), or the reference to the control picture of a C0 control that XML 1.0 and the
// HTML 4.0 DTD reject (a form feed is "non SGML character number 12"), or the byte itself.
std::string markupEscape(unsigned char c);

}  // namespace chromasyn::detail
