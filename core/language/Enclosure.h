#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/SharedTypes.h"
#include "language/Regex.h"

namespace chromasyn {

// A string or block comment whose closing text is taken from its opening one: a raw string's
// delimiter, a heredoc's terminator, a long bracket's level. Its openers are patterns; its closer
// is a pattern template in which the opener's groups are put before it is compiled, once per
// opening found.
struct Enclosure {
  // Groups of an opener the closer can refer to: \1 to \9.
  static constexpr int kMaxGroups = 9;
  // A group longer than this makes no closer: its opener is then a run of its own.
  static constexpr std::size_t kMaxGroupLength = 256;

  // String, BlockComment, Standard for plain text, or Interpolation for a code region: code
  // inside a string that hosts it, or a stretch of code that changes which openers are read.
  TokenKind kind = String;
  std::string closeTemplate;  // the closer's pattern text before the groups are put in
  int closeGroup = 0;         // group of a closer match that is the closing token
  std::string nestTemplate;   // empty, or a pattern whose matches in the body add a level
  bool raw = false;           // escapes inside are text (always, in plain text)
  bool heredoc = false;       // the body starts on the line after the opener's
  std::vector<int> within;    // enclosures only inside which the openers are read; empty: code
  std::vector<int> outside;   // code regions inside which the openers are not read
  bool hostsRegions = false;  // code regions open inside its body

  // `templ` with the opener's groups put in: \N (N from 1 to 9) becomes the text of group N,
  // matched literally; \LN its length in bytes, as a decimal number; \PN its text backwards with
  // every bracket turned round, so that "{[" becomes "]}" (the partner of an opening bracket). A
  // group that did not take part is the empty text. `groups[N]` is group N's text (index 0
  // unused). False when a group is longer than kMaxGroupLength.
  static bool fill(const std::string& templ, const std::string_view (&groups)[kMaxGroups + 1],
                   std::string& pattern);
};

// One opener of an Enclosure. Owned by LanguageRules; owns its compiled pattern (never null).
struct EnclosureOpener {
  std::unique_ptr<Regex> pattern;
  int tokenGroup = 0;  // group of a match that is the opening token
  int enclosure = 0;   // index in LanguageRules::enclosures()
};

}  // namespace chromasyn
