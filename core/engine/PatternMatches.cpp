#include "engine/PatternMatches.h"

#include <algorithm>

namespace chromasyn {

void PatternMatches::reset(const std::vector<RegexRule>* rules, const char* line,
                           std::size_t length) {
  rules_ = rules;
  line_ = line;
  length_ = length;
  restart();
}

void PatternMatches::restart() {
  const std::size_t count = rules_ ? rules_->size() : 0;
  cursors_.resize(count);
  for (Cursor& cursor : cursors_) {
    cursor.entries.clear();
    cursor.head = 0;
    cursor.offset = 0;
    cursor.lastStart = -1;
    cursor.exhausted = false;
  }
  lastColumn_ = 0;
  quietUntil_ = 0;
}

// Runs the rule's searches until one starts right of `column` (or the line is done), recording
// the capture group of every match found.
void PatternMatches::advance(const RegexRule& rule, Cursor& cursor, std::size_t column) {
  while (!cursor.exhausted &&
         (cursor.lastStart < 0 || static_cast<std::size_t>(cursor.lastStart) <= column)) {
    if (cursor.offset > length_ || !rule.pattern->search(line_, length_, cursor.offset, matcher_)) {
      cursor.exhausted = true;
      break;
    }
    const std::ptrdiff_t matchStart = matcher_.start(0);
    const std::ptrdiff_t matchEnd = matcher_.end(0);
    const int group = rule.captureGroup < 0 ? matcher_.groupCount() - 1 : rule.captureGroup;
    const std::ptrdiff_t start = group == 0 ? matchStart : matcher_.start(group);
    const std::ptrdiff_t end = group == 0 ? matchEnd : matcher_.end(group);
    if (start >= 0 && end > start) {
      const Entry entry{static_cast<std::size_t>(start),
                        RegexMatch{static_cast<int>(end - start), rule.kind, rule.keywordClass}};
      if (cursor.entries.size() == cursor.head || cursor.entries.back().start <= entry.start) {
        cursor.entries.push_back(entry);  // the usual case: matches come left to right
      } else {
        auto pos = std::upper_bound(
            cursor.entries.begin() + static_cast<std::ptrdiff_t>(cursor.head), cursor.entries.end(),
            entry.start, [](std::size_t s, const Entry& e) { return s < e.start; });
        cursor.entries.insert(pos, entry);
      }
    }
    cursor.lastStart = matchStart;
    // Same advance rule as Regex::forEachMatch: behind the match, or one byte on after an empty
    // one (and never backwards when \K moved the start behind the end).
    cursor.offset = matchEnd > matchStart ? static_cast<std::size_t>(matchEnd)
                                          : static_cast<std::size_t>(matchStart) + 1;
  }
}

const RegexMatch* PatternMatches::at(int column) {
  if (column < 1 || !rules_) return nullptr;
  const std::size_t c = static_cast<std::size_t>(column - 1);
  if (c >= length_) return nullptr;
  if (c < lastColumn_) restart();
  lastColumn_ = c;
  if (c < quietUntil_) return nullptr;
  // Later rules are only searched when no earlier rule has a match here; what they skip is
  // searched (once) by a later question.
  for (std::size_t i = 0; i < cursors_.size(); ++i) {
    Cursor& cursor = cursors_[i];
    if (!cursor.exhausted &&
        (cursor.lastStart < 0 || static_cast<std::size_t>(cursor.lastStart) <= c)) {
      advance((*rules_)[i], cursor, c);
    }
    while (cursor.head < cursor.entries.size() && cursor.entries[cursor.head].start < c) {
      ++cursor.head;
    }
    if (cursor.head == cursor.entries.size()) {
      cursor.entries.clear();
      cursor.head = 0;
      continue;
    }
    // A rule usually holds one match ahead, so the passed entries must be dropped as well or a
    // long line would keep all its matches.
    if (cursor.head >= 64 && cursor.head * 2 >= cursor.entries.size()) {
      cursor.entries.erase(cursor.entries.begin(),
                           cursor.entries.begin() + static_cast<std::ptrdiff_t>(cursor.head));
      cursor.head = 0;
    }
    if (cursor.entries[cursor.head].start == c) {
      quietUntil_ = 0;
      return &cursor.entries[cursor.head].match;
    }
  }
  // Every rule now holds nothing before its next recorded entry or its next search.
  std::size_t quiet = length_;
  for (const Cursor& cursor : cursors_) {
    if (cursor.head < cursor.entries.size()) {
      quiet = std::min(quiet, cursor.entries[cursor.head].start);
    }
    if (!cursor.exhausted) quiet = std::min(quiet, static_cast<std::size_t>(cursor.lastStart));
  }
  quietUntil_ = quiet;
  return nullptr;
}

std::size_t PatternMatches::storedEntries() const {
  std::size_t count = 0;
  for (const Cursor& cursor : cursors_) count += cursor.entries.size();
  return count;
}

}  // namespace chromasyn
