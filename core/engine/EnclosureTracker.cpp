#include "engine/EnclosureTracker.h"

#include <algorithm>

#include "language/LanguageRules.h"

namespace chromasyn::detail {

void EnclosureTracker::start(const LanguageRules& language) {
  language_ = &language;
  cursors_.assign(language.enclosureOpeners().size(), Cursor());
  fixed_.assign(language.enclosures().size(), {});
  groupFree_.assign(language.enclosures().size(), false);
  // A template that reads a group gives another pattern for other group texts.
  const std::string_view none[Enclosure::kMaxGroups + 1];
  std::string_view some[Enclosure::kMaxGroups + 1];
  for (std::size_t g = 1; g <= Enclosure::kMaxGroups; ++g) some[g] = "x";
  std::string withNone;
  for (std::size_t i = 0; i < language.enclosures().size(); ++i) {
    const Enclosure& e = language.enclosures()[i];
    bool groupFree = true;
    for (const std::string* templ : {&e.closeTemplate, &e.nestTemplate}) {
      groupFree = groupFree && Enclosure::fill(*templ, none, withNone) &&
                  Enclosure::fill(*templ, some, scratch_) && withNone == scratch_;
    }
    groupFree_[i] = groupFree;
  }
  const std::size_t openers = cursors_.size();
  dormant_.assign((language.enclosures().size() + 1) * openers, 0);
  for (std::size_t h = 0; h <= language.enclosures().size(); ++h) {
    const int host = static_cast<int>(h) - 1;
    for (std::size_t i = 0; i < openers; ++i) {
      const Enclosure& e = enclosure(language.enclosureOpeners()[i].enclosure);
      dormant_[h * openers + i] = !readsOpener(e, host, false) && !readsOpener(e, host, true);
    }
  }
  wokenFor_ = -1;
  for (std::size_t i = 0; i < openers; ++i) cursors_[i].dormant = dormant_[i];
  hostedOpeners_ = std::any_of(language.enclosures().begin(), language.enclosures().end(),
                               [](const Enclosure& e) { return e.hostsRegions; });
  line_ = nullptr;
  length_ = 0;
  quietUntil_ = 0;
  opening_ = -1;
  open_.clear();
  waiting_ = Body();
  queue_.clear();
  closerStart_ = closerEnd_ = kNone;
  endedAtLineStart_ = false;
}

void EnclosureTracker::newLine(const char* line, std::size_t length) {
  line_ = line;
  length_ = length;
  ++lines_;
  for (Cursor& cursor : cursors_) {
    cursor.fresh = true;
    cursor.held = false;
  }
  quietUntil_ = 0;
  opening_ = -1;
  closerStart_ = closerEnd_ = kNone;
  endedAtLineStart_ = false;
  if (waiting_.enclosure >= 0) {
    // Its line passed inside some other run: the heredoc is no longer one.
    waiting_ = Body();
    queue_.clear();
  }
  if (!open_.empty()) {
    if (open_.back().suspended || findCloser(0)) return;
    endedAtLineStart_ = true;
    open_.pop_back();
    // The body around it goes on from the start of this line.
    if (!open_.empty()) findCloser(0);
  }
  // The next heredoc's body starts here; one that ends before its first line is empty.
  while (!queue_.empty() && waiting_.enclosure < 0) {
    Body body = std::move(queue_.front());
    queue_.erase(queue_.begin());
    if (!closesAtLineStart(body)) waiting_ = std::move(body);
  }
}

namespace {

// A text body is read by the string state, which writes it as plain text.
TokenKind stateKind(const Enclosure& enclosure) {
  return enclosure.kind == Standard ? String : enclosure.kind;
}

}  // namespace

const Enclosure& EnclosureTracker::enclosure(int index) const {
  return language_->enclosures()[static_cast<std::size_t>(index)];
}

TokenKind EnclosureTracker::openingKind() const {
  if (opening_ < 0) return String;
  return stateKind(
      enclosure(language_->enclosureOpeners()[static_cast<std::size_t>(opening_)].enclosure));
}

TokenKind EnclosureTracker::waitingKind() const { return stateKind(enclosure(waiting_.enclosure)); }

TokenKind EnclosureTracker::closerKind() const {
  if (open_.empty()) return StringEnd;
  switch (enclosure(open_.back().enclosure).kind) {
    case BlockComment:
      return BlockCommentEnd;
    case Interpolation:
      // A region in code closes with a token of plain text.
      return open_.back().hosted ? Interpolation : Standard;
    default:
      return StringEnd;
  }
}

namespace {

bool names(const std::vector<int>& list, int index) {
  return std::find(list.begin(), list.end(), index) != list.end();
}

}  // namespace

// Whether the opener of `e` is read where the innermost open enclosure is `host` (-1 for none)
// and, with `inBody`, in a string's or comment's body rather than in code. Bodies read only the
// code regions they host; code, every other opener its "within" and "outside" allow.
bool EnclosureTracker::readsOpener(const Enclosure& e, int host, bool inBody) const {
  if (e.within.empty()) return !inBody && !(host >= 0 && names(e.outside, host));
  if (host < 0 || !names(e.within, host)) return false;
  if (enclosure(host).kind == Interpolation) return !inBody;
  return inBody && e.kind == Interpolation;
}

// Searches the openers that may start at `column`, holding each one's next match, and notes
// where the next match of any of them starts. `inBody`: the column is inside the innermost open
// body, not in code.
std::size_t EnclosureTracker::findOpener(std::size_t column, bool inBody) {
  const int host = open_.empty() ? -1 : open_.back().enclosure;
  if (host != wokenFor_) {
    wokenFor_ = host;
    const char* dormant = dormant_.data() + static_cast<std::size_t>(host + 1) * cursors_.size();
    for (std::size_t i = 0; i < cursors_.size(); ++i) cursors_[i].dormant = dormant[i];
  }
  std::size_t found = kNone;
  std::size_t quiet = kNone;
  for (std::size_t i = 0; i < cursors_.size(); ++i) {
    Cursor& cursor = cursors_[i];
    // Its matches count from the line's start all the same once it wakes, so the columns up to
    // then are quiet only until the innermost body changes.
    if (cursor.dormant) continue;
    while ((cursor.fresh || (cursor.held && cursor.start < column)) && advance(i, cursor)) {
    }
    if (!cursor.held) continue;
    if (cursor.start == column && found == kNone &&
        readsOpener(enclosure(language_->enclosureOpeners()[i].enclosure), host, inBody)) {
      found = cursor.end;
      opening_ = static_cast<int>(i);
      openingGroups_ = cursor.groups;
    }
    quiet = std::min(quiet, cursor.start);
  }
  // Asking for `column` again must find the same opener, so the quiet part ends at it; one that
  // starts here and is not read here is looked at again too, in case the next question is asked
  // elsewhere (in code rather than in a body). Every opener held starts at `column` or behind
  // it, so without one here the columns up to the next are quiet.
  quietUntil_ = quiet;
  return found;
}

// The opener's next match with a token; false, holding none, when the line has no further one.
bool EnclosureTracker::advance(std::size_t index, Cursor& cursor) {
  const EnclosureOpener& opener = language_->enclosureOpeners()[index];
  if (cursor.fresh) {
    cursor.fresh = false;
    cursor.offset = 0;
    cursor.last = opener.pattern->lastPossibleStart(line_, length_);
  }
  cursor.held = false;
  while (cursor.last != Regex::kNoStart && cursor.offset <= cursor.last &&
         opener.pattern->search(line_, length_, cursor.offset, matcher_)) {
    const std::ptrdiff_t matchStart = matcher_.start(0);
    const std::ptrdiff_t matchEnd = matcher_.end(0);
    cursor.offset = matchEnd > matchStart ? static_cast<std::size_t>(matchEnd)
                                          : static_cast<std::size_t>(matchStart) + 1;
    const std::ptrdiff_t start = matcher_.start(opener.tokenGroup);
    const std::ptrdiff_t end = matcher_.end(opener.tokenGroup);
    if (start < 0 || end <= start) continue;
    cursor.start = static_cast<std::size_t>(start);
    cursor.end = static_cast<std::size_t>(end);
    for (int g = 0; g <= Enclosure::kMaxGroups; ++g) {
      cursor.groups[2 * static_cast<std::size_t>(g)] = matcher_.start(g);
      cursor.groups[2 * static_cast<std::size_t>(g) + 1] = matcher_.end(g);
    }
    cursor.held = true;
    return true;
  }
  return false;
}

const Enclosure* EnclosureTracker::open(std::size_t start, std::size_t end, bool inBody,
                                        bool& alone) {
  alone = true;
  if (opening_ < 0) return nullptr;
  const int index = language_->enclosureOpeners()[static_cast<std::size_t>(opening_)].enclosure;
  const Enclosure& opened = enclosure(index);
  opening_ = -1;
  if (opened.heredoc ? queue_.size() >= kMaxWaiting : open_.size() >= kMaxOpen) return &opened;
  Body body;
  if (!build(index, body)) return &opened;
  if (opened.heredoc) {
    queue_.push_back(std::move(body));
    return &opened;
  }
  alone = false;
  body.hosted = inBody;
  body.hostsRegions = opened.hostsRegions;
  push(std::move(body), start, end);
  return &opened;
}

const Enclosure* EnclosureTracker::enterBody() {
  if (!bodyWaiting()) return nullptr;
  const int index = waiting_.enclosure;
  waiting_.hostsRegions = enclosure(index).hostsRegions;
  push(std::move(waiting_), 0, 0);
  waiting_ = Body();
  return &enclosure(index);
}

// Opens `body` behind its opening token [start, end). The body around it, if any, waits: its
// levels are counted up to `start`, and its closer is looked for again when `body` closes.
void EnclosureTracker::push(Body body, std::size_t start, std::size_t end) {
  if (!open_.empty()) {
    Body& outer = open_.back();
    outer.depth = outer.depthAtScan;
    scan(outer, outer.scanFrom, start, false);
  }
  open_.push_back(std::move(body));
  quietUntil_ = 0;
  findCloser(end);
}

bool EnclosureTracker::suspend(std::size_t column) {
  if (open_.empty()) return false;
  Body& region = open_.back();
  if (region.suspended || enclosure(region.enclosure).kind != Interpolation) return false;
  region.depth = region.depthAtScan;
  scan(region, region.scanFrom, column, false);
  region.suspended = true;
  closerStart_ = closerEnd_ = kNone;
  return true;
}

void EnclosureTracker::resume(std::size_t column) {
  if (open_.empty()) return;
  open_.back().suspended = false;
  findCloser(column);
}

void EnclosureTracker::close(std::size_t end) {
  if (!open_.empty()) open_.pop_back();
  quietUntil_ = 0;
  closerStart_ = closerEnd_ = kNone;
  if (!open_.empty()) findCloser(end);
}

// The closer (and nesting pattern) of `enclosure` with the groups of the opening found last.
bool EnclosureTracker::build(int enclosure, Body& body) {
  const Enclosure& e = this->enclosure(enclosure);
  body.enclosure = enclosure;
  auto& fixed = fixed_[static_cast<std::size_t>(enclosure)];
  if (fixed.first) {
    setPatterns(body, fixed.first, fixed.second);
    return true;
  }
  std::string_view groups[Enclosure::kMaxGroups + 1];
  for (std::size_t g = 1; g <= Enclosure::kMaxGroups; ++g) {
    const std::ptrdiff_t start = openingGroups_[2 * g];
    const std::ptrdiff_t end = openingGroups_[2 * g + 1];
    if (start >= 0 && end >= start) {
      groups[g] = std::string_view(line_ + start, static_cast<std::size_t>(end - start));
    }
  }
  if (!Enclosure::fill(e.closeTemplate, groups, scratch_)) return false;
  std::shared_ptr<const Regex> closer = compiled(scratch_);
  if (!closer) return false;
  std::shared_ptr<const Regex> nest;
  if (!e.nestTemplate.empty()) {
    if (!Enclosure::fill(e.nestTemplate, groups, scratch_)) return false;
    nest = compiled(scratch_);
    if (!nest) return false;
  }
  if (groupFree_[static_cast<std::size_t>(enclosure)]) fixed = {closer, nest};
  setPatterns(body, std::move(closer), std::move(nest));
  return true;
}

// A match found by a search from some offset is the first attempt at or behind it that
// succeeds, and PCRE2 tries each position the same way whatever the search's start, except
// where the pattern reads that start: \G, and \A or "^" inside a look-behind (which never
// match once the start is past 0, so results from offset 0 are kept for offset 0 only). The
// search from a later offset then finds the same match while it starts at or before the
// position the match was tried at, and nothing when the earlier one found nothing. A match
// reported behind that position (\K) only stands for the same offset; backtracking verbs can
// end a search early or skip positions, so their results stand for nothing else. The text is
// read for these conservatively: a quoted or escaped "\G" counts too.
EnclosureTracker::Searched::Reuse EnclosureTracker::reuseOf(const Regex& pattern) {
  const std::string& text = pattern.pattern();
  for (const char* reads : {"\\G", "(*"}) {
    if (text.find(reads) != std::string::npos) return Searched::kNever;
  }
  return text.find("\\K") != std::string::npos ? Searched::kMissOnly : Searched::kAny;
}

void EnclosureTracker::setPatterns(Body& body, std::shared_ptr<const Regex> closer,
                                   std::shared_ptr<const Regex> nest) const {
  body.closer = Searched();
  body.closer.reuse = reuseOf(*closer);
  body.closer.group = enclosure(body.enclosure).closeGroup;
  body.closer.regex = std::move(closer);
  body.nest = Searched();
  if (nest) {
    body.nest.reuse = reuseOf(*nest);
    body.nest.regex = std::move(nest);
  }
}

// Null when the pattern does not compile (the loader tried the template, but a group's text can
// still make it fail, as an empty one in "[\1]" does).
std::shared_ptr<const Regex> EnclosureTracker::compiled(const std::string& pattern) {
  auto found = closers_.find(pattern);
  if (found != closers_.end()) return found->second;
  // Bodies still open hold their own references.
  if (closers_.size() >= kMaxClosers) closers_.clear();
  std::shared_ptr<const Regex> regex = Regex::compile(pattern);
  closers_.emplace(pattern, regex);
  return regex;
}

// The result of searching `pattern` on the current line from `offset` (not beyond the line).
const EnclosureTracker::Searched& EnclosureTracker::search(Searched& pattern, std::size_t offset) {
  const bool later = pattern.from > 0 && pattern.from < offset &&
                     (pattern.found ? pattern.reuse == Searched::kAny &&
                                          offset <= static_cast<std::size_t>(pattern.start)
                                    : pattern.reuse != Searched::kNever);
  if (pattern.line == lines_ && (offset == pattern.from || later)) return pattern;
  pattern.found = pattern.regex->search(line_, length_, offset, matcher_);
  // A search cut short by its budget tells nothing about the next one.
  pattern.line = matcher_.limitHit() ? 0 : lines_;
  pattern.from = offset;
  if (pattern.found) {
    pattern.start = matcher_.start(0);
    pattern.end = matcher_.end(0);
    pattern.tokenStart = matcher_.start(pattern.group);
    pattern.tokenEnd = matcher_.end(pattern.group);
  }
  return pattern;
}

// Reads a match found: true when its token is not empty, which is then [start, end); `offset`
// moves behind the match either way.
bool EnclosureTracker::tookMatch(const Searched& match, std::size_t& offset, std::size_t& start,
                                 std::size_t& end) {
  offset = match.end > match.start ? static_cast<std::size_t>(match.end)
                                   : static_cast<std::size_t>(match.start) + 1;
  if (match.tokenStart < 0 || match.tokenEnd <= match.tokenStart) return false;
  start = static_cast<std::size_t>(match.tokenStart);
  end = static_cast<std::size_t>(match.tokenEnd);
  return true;
}

// The first match from `offset` on whose token is not empty.
bool EnclosureTracker::nextMatch(Searched& pattern, std::size_t& offset, std::size_t& start,
                                 std::size_t& end) {
  while (offset <= length_) {
    const Searched& match = search(pattern, offset);
    if (!match.found) return false;
    if (tookMatch(match, offset, start, end)) return true;
  }
  return false;
}

// Whether `body`'s closer matches with an empty closing token at the start of the current line.
bool EnclosureTracker::closesAtLineStart(const Body& body) {
  const int group = body.closer.group;
  return body.closer.regex->search(line_, length_, 0, matcher_) && matcher_.start(group) == 0 &&
         matcher_.end(group) == 0;
}

// Finds the innermost open body's closing token at or behind `from` on the current line. False
// when the body ends where the line starts: a closing token of no width there.
bool EnclosureTracker::findCloser(std::size_t from) {
  closerStart_ = closerEnd_ = kNone;
  Body& body = open_.back();
  body.scanFrom = from;
  body.depthAtScan = body.depth;
  return scan(body, from, kNone, from == 0 && body.depth == 0);
}

// Counts `body`'s levels from `from` on: each match of the nesting pattern adds one, each closer
// above the first level takes one away; where both start at one place the closer counts. Stops
// at a closer at the first level, which becomes the closing token, and before any match that
// starts at `limit` or behind it. The levels go on to the next line. With `atLineStart`, false
// when the first closer is one of no width at the start of the line.
bool EnclosureTracker::scan(Body& body, std::size_t from, std::size_t limit, bool atLineStart) {
  Searched& closePattern = body.closer;
  Searched& nestPattern = body.nest;
  std::size_t closeOffset = from;
  std::size_t nestOffset = from;
  std::size_t closeStart = 0;
  std::size_t closeEnd = 0;
  std::size_t nestStart = 0;
  std::size_t nestEnd = 0;
  bool closer = false;
  // The first search is read here, so that an empty closing token at the line's start is seen.
  if (from <= length_) {
    const Searched& first = search(closePattern, from);
    if (first.found) {
      if (atLineStart && first.tokenStart == 0 && first.tokenEnd == 0) return false;
      closer = tookMatch(first, closeOffset, closeStart, closeEnd) ||
               nextMatch(closePattern, closeOffset, closeStart, closeEnd);
    }
  }
  bool nest = nestPattern.regex && nextMatch(nestPattern, nestOffset, nestStart, nestEnd);
  while (closer && closeStart < limit) {
    if (nest && nestStart < closeStart) {
      ++body.depth;
      while (closer && closeStart < nestEnd) {
        closer = nextMatch(closePattern, closeOffset, closeStart, closeEnd);
      }
      nest = nextMatch(nestPattern, nestOffset, nestStart, nestEnd);
      continue;
    }
    if (body.depth == 0) {
      if (limit == kNone) {
        closerStart_ = closeStart;
        closerEnd_ = closeEnd;
      }
      return true;
    }
    --body.depth;
    while (nest && nestStart < closeEnd) {
      nest = nextMatch(nestPattern, nestOffset, nestStart, nestEnd);
    }
    closer = nextMatch(closePattern, closeOffset, closeStart, closeEnd);
  }
  for (; nest && nestStart < limit; nest = nextMatch(nestPattern, nestOffset, nestStart, nestEnd)) {
    ++body.depth;
  }
  return true;
}

}  // namespace chromasyn::detail
