#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "config/SharedTypes.h"
#include "language/Regex.h"
#include "language/RegexRule.h"

namespace chromasyn {

// The pattern matches of one line, keyed by 1-based start column: for every rule of a language,
// in rule order, the successive matches through the line (each search continuing behind the
// previous match), each recorded at the start of its capture group. Where several matches start
// at one column the earliest rule wins, and within one rule its first match there.
//
// A line up to wholeLineLimit bytes is matched whole at the first question and its matches kept
// in a table by column, so that a question costs one lookup. Longer lines are matched lazily, as
// the tokenizer asks for columns from left to right: each rule keeps a search position and only
// the few matches between the column asked for and its next match. So every pattern still runs
// once over the line, but memory stays bounded by the number of rules on a line of any length (a
// single 50 MB line would otherwise hold millions of entries). Asking for a column left of an
// earlier one starts the lazy searches over.
//
// Hazard (long lines only): a match is looked for only until one starts right of the column
// asked for; a capture inside a look-behind that begins left of its match's start can therefore
// be missed.
//
// Zero-length matches are not recorded: the tokenizer would turn them into an empty token and
// drop the character at that column.
//
// Budget per conversion: every search runs under Regex's limits, and a rule whose searches hit
// a limit kLimitHitsAllowed times is switched off for the rest of the conversion (it finds
// nothing more), with one call of the conversion's report. So limits cost a conversion at most
// kLimitHitsAllowed hits per rule, whatever the number of lines.
class PatternMatches {
 public:
  // Lines up to this many bytes are matched whole: the table costs 16 bytes per column.
  static constexpr std::size_t kWholeLineLimit = 1 << 16;
  static constexpr unsigned kLimitHitsAllowed = 3;
  // Told of a rule when it is switched off, with the matcher of the search that hit the limit.
  using SwitchedOff = std::function<void(const RegexRule& rule, const Regex::Matcher& search)>;

  explicit PatternMatches(std::size_t wholeLineLimit = kWholeLineLimit)
      : wholeLineLimit_(wholeLineLimit) {}

  // Starts a conversion over `rules` (the same ones every reset() of it is given): every rule
  // on, no limit hit counted; `switchedOff` (may be empty) hears of each rule switched off.
  void startConversion(const std::vector<RegexRule>& rules, SwitchedOff switchedOff);
  // Starts over for a new line. `rules` and the `length` bytes at `line` must stay unchanged
  // until the next reset.
  void reset(const std::vector<RegexRule>* rules, const char* line, std::size_t length);
  // The match recorded at `column` (1-based), or null. The pointer is valid until the next call.
  // Inline: asked for every token; once a short line is matched, a question is one table read.
  const RegexMatch* at(int column) {
    const std::size_t c = static_cast<std::size_t>(column) - 1;  // huge for columns below 1
    if (identifierRule_ != kNoRule && c < length_ &&
        identifierPattern_->startsRun(static_cast<unsigned char>(line_[c]))) {
      if (const std::size_t end = identifierPattern_->runAt(line_, length_, c)) {
        identifier_.length = static_cast<int>(end - c);
        return &identifier_;
      }
    }
    if (table_ != nullptr && c < length_) {
      const Slot& slot = table_[c];
      return slot.line == lineStamp_ ? &slot.match : nullptr;
    }
    return firstAt(column);
  }
  // Matches held in memory over all rules: bounded by the rules, not by the line's length.
  std::size_t storedEntries() const;

 private:
  // A column of the whole-line table. It holds a match of the current line only when its stamp
  // is the line's: a new line costs neither clearing the table nor a list of what to clear.
  struct Slot {
    RegexMatch match;
    std::uint32_t line = 0;  // lineStamp_ of the line that recorded it; 0 for none
  };
  struct Entry {
    std::size_t start;  // 0-based start of the capture group
    RegexMatch match;
  };
  struct Cursor {
    std::vector<Entry> entries;     // found; ordered by start; those before `head` are passed
    std::size_t head = 0;           // first entry not yet passed
    std::size_t offset = 0;         // where the next search starts
    std::ptrdiff_t lastStart = -1;  // start of the latest match, -1 before the first search
    bool exhausted = false;
  };

  void advance(std::size_t index, Cursor& cursor, std::size_t column);
  // Whether rule `index` is switched off for this conversion.
  bool off(std::size_t index) const {
    return index < limitHits_.size() && limitHits_[index] >= kLimitHitsAllowed;
  }
  // After a search of rule `index` that found nothing: counts a limit hit, if it was one.
  void noteFailedSearch(std::size_t index);
  void restart();
  const RegexMatch* firstAt(int column);
  void matchWholeLine();
  // A column keeps the first match recorded there. Inline: called for every match.
  void record(std::size_t start, std::size_t end, const RegexRule& rule) {
    Slot& slot = byColumn_[start];
    if (slot.line == lineStamp_) return;
    slot.match = RegexMatch{static_cast<int>(end - start), rule.kind, rule.keywordClass};
    slot.line = lineStamp_;
    ++recorded_;
  }
  const RegexMatch* lazyAt(std::size_t column);

  const std::vector<RegexRule>* rules_ = nullptr;
  const char* line_ = nullptr;
  std::size_t length_ = 0;
  std::vector<Cursor> cursors_;
  std::size_t lastColumn_ = 0;  // 0-based column of the latest question
  std::size_t quietUntil_ = 0;  // no rule can have a match left of this 0-based column
  Regex::Matcher matcher_;      // scratch for every search
  const std::size_t wholeLineLimit_;
  std::vector<Slot> byColumn_;       // whole-line table by 0-based column
  const Slot* table_ = nullptr;      // byColumn_'s slots once they describe the current line
  std::uint32_t lineStamp_ = 0;      // stamp of the line matched whole last, from 1
  std::size_t recorded_ = 0;         // matches recorded for that line
  bool wholeLine_ = false;           // the current line is matched whole
  std::vector<unsigned> limitHits_;  // by rule, in this conversion
  SwitchedOff switchedOff_;
  // The first rule that is a class run (the identifier rule, as a rule), when no rule before it
  // can start where one of its matches does:
  // its matches are then found where they are asked for, by a look at the bytes around, and
  // the rule takes no part in the searches. A line whose questions are all at identifiers is
  // so never searched.
  static constexpr std::size_t kNoRule = ~static_cast<std::size_t>(0);
  std::size_t identifierRule_ = kNoRule;
  const Regex* identifierPattern_ = nullptr;
  RegexMatch identifier_;  // what at() returns for it
};

}  // namespace chromasyn
