#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
// their body starts on. Bodies nest where a code region opens inside a string, and strings open
// inside the region's code: only the innermost body's closer is looked for, and the one around
// it waits, its levels counted up to where the inner one opened.
//
// Cost: each opener pattern runs through a line at most once (its successive matches are found as
// the tokenizer asks for columns from left to right, one match held per opener), and not at all
// while it cannot be read where the line is (a code region's opener read only inside some
// strings, while none of them is open): it catches up from the line's start when one opens. While
// a body is open its closer and nesting pattern run once through each of its lines, a search
// from behind a string of a region's code standing on the latest one where its result cannot
// differ; every search under Regex's budget. Closers are compiled once per distinct text and kept,
// at most kMaxClosers of them, so memory is bounded by the language, not by the input.
class EnclosureTracker {
 public:
  static constexpr std::size_t kNone = ~std::size_t{0};
  // Compiled closers kept for reuse; beyond it the store starts afresh.
  static constexpr std::size_t kMaxClosers = 64;
  // Heredocs opened on one line whose bodies wait; further ones are runs of their own only.
  static constexpr std::size_t kMaxWaiting = 16;
  // Bodies open inside one another; the opener of a further one is a run of its own only. This
  // bounds the state machine's recursion through strings and code regions.
  static constexpr std::size_t kMaxOpen = 16;

  // Starts a conversion in `language` (borrowed until the next start): nothing open or waiting.
  void start(const LanguageRules& language);
  // The `length` bytes at `line` are the current line until the next call.
  void newLine(const char* line, std::size_t length);

  bool hasOpeners() const { return !cursors_.empty(); }
  // The token of an opener that starts at 0-based `column`: its end, or kNone when no opener
  // starts there (where several do, the first in priority order). Columns are asked from left to
  // right on a line; asking for the same one again gives the same answer. `inBody`: the column
  // lies inside the innermost open body, where only code regions it hosts open, not in code.
  std::size_t openerAt(std::size_t column, bool inBody) {
    return column < quietUntil_ ? kNone : findOpener(column, inBody);
  }
  // Whether the innermost open body hosts code regions, whose openers are then read inside it.
  bool bodyHostsOpeners() const {
    return hostedOpeners_ && !open_.empty() && open_.back().hostsRegions;
  }
  // The kind of the opener found last, which tells the state that reads its body: BlockComment,
  // Interpolation for a code region, String for a string or plain text.
  TokenKind openingKind() const;

  // Opens the enclosure of the opener found last, whose token is [start, end) on the current
  // line (`inBody`: read inside a string's body, as a code region it hosts): its closer is looked
  // for from there on, or, for a heredoc, its body waits for the next line. Returns the
  // enclosure; `alone` is set when the opener is a run of its own: a heredoc's, or one whose
  // closer cannot be built (a group longer than Enclosure::kMaxGroupLength), or one beyond
  // kMaxOpen.
  const Enclosure* open(std::size_t start, std::size_t end, bool inBody, bool& alone);

  // A heredoc body starts with the current line and has not been entered: it is dropped, without
  // effect, when the line passes without enterBody() (as it is when kMaxOpen bodies are open).
  bool bodyWaiting() const { return waiting_.enclosure >= 0 && open_.size() < kMaxOpen; }
  TokenKind waitingKind() const;
  const Enclosure* enterBody();

  // Where the open body's closing token lies on the current line, [closerStart, closerEnd); kNone
  // when the body does not close on this line or none is open.
  std::size_t closerStart() const { return closerStart_; }
  std::size_t closerEnd() const { return closerEnd_; }
  // StringEnd, BlockCommentEnd, Interpolation (a code region's inside a string) or Standard (a
  // code region's in code): the kind of the closing token.
  TokenKind closerKind() const;
  // The closing token, which ends at `end`, has been read: the innermost body is closed.
  void close(std::size_t end);
  // A string or comment that is no enclosure opens at `column` inside code of a region: the
  // region's closer is not looked for inside it. True when the region waits, to be resumed at
  // the column where the string ends.
  bool suspend(std::size_t column);
  void resume(std::size_t column);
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
    bool fresh = true;     // nothing searched on this line yet
    bool held = false;     // a match is held
    bool dormant = false;  // not read inside the innermost body open now, nor in its code
  };
  // A closer or nesting pattern of one body, with its latest search on the current line. A
  // search whose result cannot differ from that one is not run again: on a long line where the
  // region's closer lies far away or not at all, each string of the region's code that closes
  // asks for it from there, and searching to the line's end each time would cost the square of
  // the line's length.
  struct Searched {
    std::shared_ptr<const Regex> regex;
    // Which earlier results stand for a search from a later offset (see reuseOf()).
    enum Reuse : unsigned char { kNever, kMissOnly, kAny } reuse = kNever;
    int group = 0;             // the group read as the token
    std::size_t line = 0;      // lines_ when the latest search ran; 0 for none
    std::size_t from = 0;      // where it started
    bool found = false;        // the rest is the match it found
    std::ptrdiff_t start = 0;  // group 0
    std::ptrdiff_t end = 0;
    std::ptrdiff_t tokenStart = 0;  // `group`, -1 when it did not take part
    std::ptrdiff_t tokenEnd = 0;
  };
  // An enclosure whose body is open or waits, with the patterns built from its opening.
  struct Body {
    int enclosure = -1;
    Searched closer;
    Searched nest;              // no regex when the enclosure does not nest
    int depth = 0;              // nesting levels inside it
    std::size_t scanFrom = 0;   // where the latest search for its closer started
    int depthAtScan = 0;        // the levels there
    bool suspended = false;     // a region whose closer is not looked for for a while
    bool hosted = false;        // a region opened inside a string's body
    bool hostsRegions = false;  // the enclosure's, copied: asked for every token inside
  };

  const Enclosure& enclosure(int index) const;
  bool readsOpener(const Enclosure& e, int host, bool inBody) const;
  std::size_t findOpener(std::size_t column, bool inBody);
  bool advance(std::size_t index, Cursor& cursor);
  bool build(int enclosure, Body& body);
  std::shared_ptr<const Regex> compiled(const std::string& pattern);
  static Searched::Reuse reuseOf(const Regex& pattern);
  void setPatterns(Body& body, std::shared_ptr<const Regex> closer,
                   std::shared_ptr<const Regex> nest) const;
  const Searched& search(Searched& pattern, std::size_t offset);
  static bool tookMatch(const Searched& match, std::size_t& offset, std::size_t& start,
                        std::size_t& end);
  bool nextMatch(Searched& pattern, std::size_t& offset, std::size_t& start, std::size_t& end);
  bool closesAtLineStart(const Body& body);
  void push(Body body, std::size_t start, std::size_t end);
  bool findCloser(std::size_t from);
  bool scan(Body& body, std::size_t from, std::size_t limit, bool atLineStart);

  const LanguageRules* language_ = nullptr;
  const char* line_ = nullptr;
  std::size_t length_ = 0;
  std::vector<Cursor> cursors_;  // one per opener, in priority order
  std::size_t quietUntil_ = 0;   // no opener's token starts left of this column; 0 whenever
                                 // the innermost body changes, which wakes other openers
  int wokenFor_ = -1;  // the innermost body the cursors' `dormant` flags are for (-1: none)
  // By innermost open body (first none, then each enclosure) and opener: whether the opener is
  // read neither in that body nor in its code.
  std::vector<char> dormant_;
  int opening_ = -1;  // cursor of the opener found last
  std::array<std::ptrdiff_t, 2 * (Enclosure::kMaxGroups + 1)> openingGroups_{};
  std::vector<Body> open_;  // the bodies open, the innermost last
  bool hostedOpeners_ = false;
  Body waiting_;             // the heredoc body that starts with the current line
  std::vector<Body> queue_;  // heredoc bodies after it, in the order of their openers
  std::size_t closerStart_ = kNone;
  std::size_t closerEnd_ = kNone;
  bool endedAtLineStart_ = false;
  std::size_t lines_ = 0;  // lines read so far, in this conversion and the ones before
  Regex::Matcher matcher_;
  std::unordered_map<std::string, std::shared_ptr<const Regex>> closers_;  // by pattern text
  // By enclosure, the closer and nesting pattern of one whose templates read no group: the
  // same for every opening, so built once per conversion.
  std::vector<std::pair<std::shared_ptr<const Regex>, std::shared_ptr<const Regex>>> fixed_;
  std::vector<bool> groupFree_;  // by enclosure: its templates read no group
  std::string scratch_;
};

}  // namespace chromasyn::detail
