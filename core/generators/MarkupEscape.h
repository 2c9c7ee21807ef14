#pragma once

// Escaping that the markup formats (HTML, XHTML, HTML 3.2, XML) share.
namespace chromasyn::detail {

// The entity of a character that markup reserves (double quote, ampersand, less-than,
// greater-than); null for every other byte, which the format handles itself.
const char* markupEntity(unsigned char c);

}  // namespace chromasyn::detail
