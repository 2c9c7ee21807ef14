#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/SharedTypes.h"
#include "language/Enclosure.h"
#include "language/Regex.h"

namespace chromasyn {
class LanguageRules;
}

namespace chromasyn::detail {

// The enclosures of one conversion (strings and comments whose closer is taken from their
// opener): finds their openers in the lines the tokenizer reads, builds each closer from its
// opening, looks for it line by line while the body is open, and keeps heredocs until the line
// their body starts on.
//
// Cost: each opener pattern runs through a line at most once (its successive matches are found as
// the tokenizer asks for columns from left to right, one match held per opener), and while a body
// is open its closer and nesting pattern run once through each of its lines; every search under
// Regex's budget. Closers are compiled once per distinct text and kept, at most kMaxClosers of
// them, so memory is bounded by the language, not by the input.
class EnclosureTracker {
 public:
  static constexpr std::size_t kNone = ~std::size_t{0};
  // Compiled closers kept for reuse; beyond it the store starts afresh.
  static constexpr std::size_t kMaxClosers = 64;
  // Heredocs opened on one line whose bodies wait; further ones are runs of their own only.
  static constexpr std::size_t kMaxWaiting = 16;

  // Starts a conversion in `language` (borrowed until the next start): nothing open or waiting.
  void start(const LanguageRules& language);
  // The `length` bytes at `line` are the current line until the next call.
  void newLine(const char* line, std::size_t length);

  bool hasOpeners() const { return !cursors_.empty(); }
  // The token of an opener that starts at 0-based `column`: its end, or kNone when no opener
  // starts there (where several do, the first in priority order). Columns are asked from left to
  // right on a line; asking for the same one again gives the same answer.
  std::size_t openerAt(std::size_t column) {
    return column < quietUntil_ ? kNone : findOpener(column);
  }
  // String or BlockComment: the kind of the opener found last.
  TokenKind openingKind() const;

  // Opens the enclosure of the opener found last, whose token ends at `end` on the current line:
  // its closer is looked for from there on, or, for a heredoc, its body waits for the next line.
  // Returns the enclosure; `alone` is set when the opener is a run of its own: a heredoc's, or
  // one whose closer cannot be built (a group longer than Enclosure::kMaxGroupLength).
  const Enclosure* open(std::size_t end, bool& alone);

  // A heredoc body starts with the current line and has not been entered: it is dropped, without
  // effect, when the line passes without enterBody().
  bool bodyWaiting() const { return waiting_.enclosure >= 0; }
  TokenKind waitingKind() const;
  const Enclosure* enterBody();

  // Where the open body's closing token lies on the current line, [closerStart, closerEnd); kNone
  // when the body does not close on this line or none is open.
  std::size_t closerStart() const { return closerStart_; }
  std::size_t closerEnd() const { return closerEnd_; }
  // StringEnd or BlockCommentEnd: the kind of the closing token.
  TokenKind closerKind() const;
  // The closing token has been read: the body is closed.
  void close();
  // Whether the body open up to the current line ended where this line starts, by a closer of no
  // width there (an end of indentation): its last line was the previous one.
  bool endedAtLineStart() const { return endedAtLineStart_; }

 private:
  struct Cursor {
    std::size_t offset = 0;  // where the next search starts
    std::size_t last = 0;    // no match of the opener starts behind this byte of the line
    std::size_t start = 0;   // token of the match held, [start, end)
    std::size_t end = 0;
    std::array<std::ptrdiff_t, 2 * (Enclosure::kMaxGroups + 1)> groups{};  // of that match
    bool fresh = true;  // nothing searched on this line yet
    bool held = false;  // a match is held
  };
  // An enclosure whose body is open or waits, with the patterns built from its opening.
  struct Body {
    int enclosure = -1;
    std::shared_ptr<const Regex> closer;
    std::shared_ptr<const Regex> nest;  // null when the enclosure does not nest
  };

  std::size_t findOpener(std::size_t column);
  bool advance(std::size_t index, Cursor& cursor);
  bool build(int enclosure, Body& body);
  std::shared_ptr<const Regex> compiled(const std::string& templ);
  bool tookMatch(int group, std::size_t& offset, std::size_t& start, std::size_t& end) const;
  bool nextMatch(const Regex& pattern, int group, std::size_t& offset, std::size_t& start,
                 std::size_t& end);
  bool closesAtLineStart(const Body& body);
  bool findCloser(std::size_t from);

  const LanguageRules* language_ = nullptr;
  const char* line_ = nullptr;
  std::size_t length_ = 0;
  std::vector<Cursor> cursors_;  // one per opener, in priority order
  std::size_t quietUntil_ = 0;   // no opener's token starts left of this column
  int opening_ = -1;             // cursor of the opener found last
  std::array<std::ptrdiff_t, 2 * (Enclosure::kMaxGroups + 1)> openingGroups_{};
  Body open_;                // the body open; enclosure -1 for none
  int depth_ = 0;            // nesting levels inside it
  Body waiting_;             // the heredoc body that starts with the current line
  std::vector<Body> queue_;  // heredoc bodies after it, in the order of their openers
  std::size_t closerStart_ = kNone;
  std::size_t closerEnd_ = kNone;
  bool endedAtLineStart_ = false;
  Regex::Matcher matcher_;
  std::unordered_map<std::string, std::shared_ptr<const Regex>> closers_;  // by pattern text
  std::string scratch_;
};

}  // namespace chromasyn::detail
