#pragma once

#include <string>

#include "config/SharedTypes.h"

// What a reader of a converted document sees, and what they should see, so that tests can
// check that no text is lost or altered. Formats add their own "strip markup and decode" here.
namespace chromasyn::test {

// Text content of the first pre element of an HTML document as a browser shows it: the one line
// feed that HTML parsers drop right after the start tag is dropped, tags are removed and
// character references decoded. The whole document when it has no pre element (a fragment).
std::string visibleHtmlText(const std::string& document);

// Removes every "<...>" tag.
std::string stripTags(const std::string& html);
// Decodes the HTML character references the generators write: &quot; &amp; &lt; &gt; &nbsp;
// (to a space) and decimal &#n;.
std::string decodeHtmlEntities(const std::string& html);

// The input as a conversion must show it: lines split at line feeds (a last line without one
// counts, a final line feed adds no empty line), tabs expanded to `tabWidth` when above 0, each
// line right-trimmed of blanks and carriage returns and ended by a line feed. With `wrap` other
// than None, each line becomes the pieces the line wrapper makes of it at `maxLength`.
std::string expectedVisibleText(const std::string& input, int tabWidth, WrapMode wrap = None,
                                int maxLength = 80);

}  // namespace chromasyn::test
