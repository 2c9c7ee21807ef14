#include "engine/PatternMatches.h"

#include <algorithm>

namespace chromasyn {

void PatternMatches::startConversion(const std::vector<RegexRule>& rules, SwitchedOff switchedOff) {
  limitHits_.assign(rules.size(), 0);
  switchedOff_ = std::move(switchedOff);
  identifierRule_ = kNoRule;
  std::size_t run = 0;
  while (run < rules.size() &&
         !(rules[run].pattern->isClassRun() && rules[run].captureGroup <= 0)) {
    ++run;
  }
  if (run == rules.size()) return;
  const Regex& pattern = *rules[run].pattern;
  // An earlier rule that may take a column where the run starts wins there.
  for (std::size_t earlier = 0; earlier < run; ++earlier) {
    const RegexRule& rule = rules[earlier];
    const int group = rule.captureGroup < 0 ? rule.pattern->groupCount() - 1 : rule.captureGroup;
    const std::array<bool, 256>* starts = rule.pattern->startBytes(group);
    if (!starts) return;
    for (int c = 0; c < 256; ++c) {
      if ((*starts)[static_cast<std::size_t>(c)] &&
          pattern.startsRun(static_cast<unsigned char>(c))) {
        return;
      }
    }
  }
  identifierRule_ = run;
  identifierPattern_ = &pattern;
  identifier_ = RegexMatch{0, rules[run].kind, rules[run].keywordClass};
}

void PatternMatches::reset(const std::vector<RegexRule>* rules, const char* line,
                           std::size_t length) {
  rules_ = rules;
  line_ = line;
  length_ = length;
  wholeLine_ = length <= wholeLineLimit_;
  table_ = nullptr;
  if (!wholeLine_) restart();
}

// Every match of every rule through the line, in rule order.
void PatternMatches::matchWholeLine() {
  if (++lineStamp_ == 0) {
    // After four billion lines the stamps come round again: forget them all once.
    for (Slot& slot : byColumn_) slot.line = 0;
    lineStamp_ = 1;
  }
  recorded_ = 0;
  if (byColumn_.size() < length_) byColumn_.resize(length_);
  table_ = byColumn_.data();
  for (std::size_t index = 0; index < rules_->size(); ++index) {
    if (index == identifierRule_) continue;  // found where asked for
    const RegexRule& rule = (*rules_)[index];
    const Regex& pattern = *rule.pattern;
    if (pattern.isClassRun() && rule.captureGroup <= 0) {
      // The whole match is the token; found by a byte scan, not a search per identifier. The
      // table, the stamp and the count are kept in locals, which the stores into the table
      // cannot alias.
      Slot* const table = byColumn_.data();
      const std::uint32_t stamp = lineStamp_;
      std::size_t recorded = recorded_;
      pattern.forEachRun(line_, length_, [&](std::size_t start, std::size_t end) {
        Slot& slot = table[start];
        if (slot.line == stamp) return;
        slot.match = RegexMatch{static_cast<int>(end - start), rule.kind, rule.keywordClass};
        slot.line = stamp;
        ++recorded;
      });
      recorded_ = recorded;
      continue;
    }
    if (off(index)) continue;
    const std::size_t last = pattern.lastPossibleStart(line_, length_);
    if (last == Regex::kNoStart) continue;
    const int group = rule.captureGroup < 0 ? pattern.groupCount() - 1 : rule.captureGroup;
    std::size_t offset = 0;
    for (;;) {
      if (offset > last) break;
      if (!pattern.search(line_, length_, offset, matcher_)) {
        noteFailedSearch(index);
        break;
      }
      const std::ptrdiff_t matchStart = matcher_.start(0);
      const std::ptrdiff_t matchEnd = matcher_.end(0);
      const std::ptrdiff_t start = group == 0 ? matchStart : matcher_.start(group);
      const std::ptrdiff_t end = group == 0 ? matchEnd : matcher_.end(group);
      if (start >= 0 && end > start) {
        record(static_cast<std::size_t>(start), static_cast<std::size_t>(end), rule);
      }
      // Behind the match, or one byte on after an empty one (and never backwards when \K moved
      // the start behind the end).
      offset = matchEnd > matchStart ? static_cast<std::size_t>(matchEnd)
                                     : static_cast<std::size_t>(matchStart) + 1;
    }
  }
}

void PatternMatches::noteFailedSearch(std::size_t index) {
  if (!matcher_.limitHit() || index >= limitHits_.size()) return;
  if (++limitHits_[index] == kLimitHitsAllowed && switchedOff_) {
    switchedOff_((*rules_)[index], matcher_);
  }
}

void PatternMatches::restart() {
  const std::size_t count = rules_ ? rules_->size() : 0;
  cursors_.resize(count);
  for (std::size_t index = 0; index < count; ++index) {
    Cursor& cursor = cursors_[index];
    cursor.entries.clear();
    cursor.head = 0;
    cursor.offset = 0;
    cursor.lastStart = -1;
    cursor.exhausted = off(index) || index == identifierRule_;
  }
  lastColumn_ = 0;
  quietUntil_ = 0;
}

// Runs the rule's searches until one starts right of `column` (or the line is done), recording
// the capture group of every match found.
void PatternMatches::advance(std::size_t index, Cursor& cursor, std::size_t column) {
  const RegexRule& rule = (*rules_)[index];
  while (!cursor.exhausted &&
         (cursor.lastStart < 0 || static_cast<std::size_t>(cursor.lastStart) <= column)) {
    if (cursor.offset > length_ || !rule.pattern->search(line_, length_, cursor.offset, matcher_)) {
      if (cursor.offset <= length_) noteFailedSearch(index);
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

// at() for a column the table cannot answer: outside the line, a short line not matched yet, or
// any column of a long line.
const RegexMatch* PatternMatches::firstAt(int column) {
  if (column < 1 || !rules_) return nullptr;
  const std::size_t c = static_cast<std::size_t>(column - 1);
  if (c >= length_) return nullptr;
  if (!wholeLine_) return lazyAt(c);
  if (table_ == nullptr) matchWholeLine();
  const Slot& slot = table_[c];
  return slot.line == lineStamp_ ? &slot.match : nullptr;
}

const RegexMatch* PatternMatches::lazyAt(std::size_t c) {
  if (c < lastColumn_) restart();
  lastColumn_ = c;
  if (c < quietUntil_) return nullptr;
  // Later rules are only searched when no earlier rule has a match here; what they skip is
  // searched (once) by a later question.
  std::size_t quiet = length_;
  for (std::size_t i = 0; i < cursors_.size(); ++i) {
    Cursor& cursor = cursors_[i];
    if (!cursor.exhausted &&
        (cursor.lastStart < 0 || static_cast<std::size_t>(cursor.lastStart) <= c)) {
      advance(i, cursor, c);
    }
    // From here on the rule holds nothing before its next entry or its next search.
    if (!cursor.exhausted) quiet = std::min(quiet, static_cast<std::size_t>(cursor.lastStart));
    std::size_t head = cursor.head;
    const std::size_t size = cursor.entries.size();
    while (head < size && cursor.entries[head].start < c) ++head;
    if (head == size) {
      cursor.entries.clear();
      cursor.head = 0;
      continue;
    }
    cursor.head = head;
    // A rule usually holds one match ahead, so the passed entries must be dropped as well or a
    // long line would keep all its matches.
    if (head >= 64 && head * 2 >= size) {
      cursor.entries.erase(cursor.entries.begin(),
                           cursor.entries.begin() + static_cast<std::ptrdiff_t>(head));
      cursor.head = 0;
    }
    const Entry& next = cursor.entries[cursor.head];
    if (next.start == c) {
      quietUntil_ = 0;
      return &next.match;
    }
    quiet = std::min(quiet, next.start);
  }
  quietUntil_ = quiet;
  return nullptr;
}

std::size_t PatternMatches::storedEntries() const {
  if (wholeLine_) return table_ != nullptr ? recorded_ : 0;
  std::size_t count = 0;
  for (const Cursor& cursor : cursors_) count += cursor.entries.size();
  return count;
}

}  // namespace chromasyn
