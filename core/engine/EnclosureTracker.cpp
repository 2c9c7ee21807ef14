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
    scan(outer, walkFrom(outer, outer.scanFrom), start);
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
  scan(region, walkFrom(region, region.scanFrom), column);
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

// The first match from `offset` on whose token is not empty, [start, end); `offset` moves behind
// each match read. The searches are kept in `pattern`'s hits.
bool EnclosureTracker::nextMatch(Searched& pattern, Walk& walk, std::size_t& offset,
                                 std::size_t& start, std::size_t& end) {
  while (offset <= length_) {
    Hit hit;
    hit.from = offset;
    hit.found = pattern.regex->search(line_, length_, offset, matcher_);
    // A search cut short by its budget tells nothing about one from elsewhere.
    if (matcher_.limitHit()) walk.exact = false;
    if (hit.found) {
      hit.start = matcher_.start(0);
      hit.end = matcher_.end(0);
      hit.tokenStart = matcher_.start(pattern.group);
      hit.tokenEnd = matcher_.end(pattern.group);
      // A token read in a look-around reaches outside its match: which matches count behind
      // it no longer follows from where the searches start.
      if (hit.tokenStart >= 0 && (hit.tokenStart < hit.start || hit.tokenEnd > hit.end)) {
        walk.exact = false;
      }
    }
    pattern.hits.push_back(hit);
    if (!hit.found) return false;
    offset = hit.end > hit.start ? static_cast<std::size_t>(hit.end)
                                 : static_cast<std::size_t>(hit.start) + 1;
    if (hit.tokenStart >= 0 && hit.tokenEnd > hit.tokenStart) {
      start = static_cast<std::size_t>(hit.tokenStart);
      end = static_cast<std::size_t>(hit.tokenEnd);
      return true;
    }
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
  const std::size_t first = walkFrom(body, from);
  if (from == 0 && body.depth == 0 && !body.closer.hits.empty()) {
    const Hit& hit = body.closer.hits.front();
    if (hit.found && hit.tokenStart == 0 && hit.tokenEnd == 0) return false;
  }
  scan(body, first, kNone);
  return true;
}

// How the searches of `pattern` kept on the line stand for one from `from`: 1 when the walk's
// searches from there on are the ones a walk from `from` would run (see reuseOf()), 0 when it
// cannot be told before the pattern is searched further, -1 when they may differ. `ended`: the
// latest search found nothing more.
int EnclosureTracker::resumes(const Searched& pattern, bool ended, std::size_t from) {
  const auto behind = std::upper_bound(pattern.hits.begin(), pattern.hits.end(), from,
                                       [](std::size_t f, const Hit& hit) { return f < hit.from; });
  if (behind == pattern.hits.begin()) return ended ? 1 : 0;
  const Hit& hit = *(behind - 1);
  if (hit.from == from) return 1;
  if (hit.from == 0) return -1;
  if (!hit.found) return pattern.reuse != Searched::kNever ? 1 : -1;
  const std::size_t next = hit.end > hit.start ? static_cast<std::size_t>(hit.end)
                                               : static_cast<std::size_t>(hit.start) + 1;
  if (from >= next) return ended ? 1 : 0;
  if (from > static_cast<std::size_t>(hit.start)) return -1;
  return pattern.reuse == Searched::kAny ? 1 : -1;
}

// The index of `body`'s first level change at or behind `from` on the current line, its walk
// started again from there unless the one kept stands for it.
std::size_t EnclosureTracker::walkFrom(Body& body, std::size_t from) {
  Walk& walk = body.walk;
  if (walk.line == lines_ && walk.from <= from) {
    // Searches run here start before `from`: one cut short by its budget may differ from one
    // from there.
    while (walk.exact) {
      const int close = resumes(body.closer, !walk.closer, from);
      const int nest = resumes(body.nest, !walk.nest, from);
      if (close < 0 || nest < 0) break;
      if (close > 0 && nest > 0) {
        return static_cast<std::size_t>(
            std::lower_bound(walk.steps.begin(), walk.steps.end(), from,
                             [](const Step& step, std::size_t f) { return step.start < f; }) -
            walk.steps.begin());
      }
      if (!grow(body)) break;
    }
  }
  walk.line = lines_;
  walk.from = from;
  walk.exact = true;
  walk.steps.clear();
  walk.byLevel.clear();
  body.closer.hits.clear();
  body.nest.hits.clear();
  walk.closeOffset = walk.nestOffset = from;
  walk.closer = nextMatch(body.closer, walk, walk.closeOffset, walk.closeStart, walk.closeEnd);
  walk.nest =
      body.nest.regex && nextMatch(body.nest, walk, walk.nestOffset, walk.nestStart, walk.nestEnd);
  return 0;
}

// Counts the walk's next level change; false at the line's end. Each match of the nesting
// pattern adds one, each closer takes one away; where both start at one place the closer counts,
// and a match that starts inside the other pattern's match counted last does not count.
bool EnclosureTracker::grow(Body& body) {
  Walk& walk = body.walk;
  Step step;
  step.level = walk.steps.empty() ? 0 : walk.steps.back().level;
  if (walk.closer && !(walk.nest && walk.nestStart < walk.closeStart)) {
    step.start = walk.closeStart;
    step.end = walk.closeEnd;
    --step.level;
    while (walk.nest && walk.nestStart < walk.closeEnd) {
      walk.nest = nextMatch(body.nest, walk, walk.nestOffset, walk.nestStart, walk.nestEnd);
    }
    walk.closer = nextMatch(body.closer, walk, walk.closeOffset, walk.closeStart, walk.closeEnd);
  } else if (walk.nest) {
    step.start = walk.nestStart;
    step.end = walk.nestEnd;
    ++step.level;
    while (walk.closer && walk.closeStart < walk.nestEnd) {
      walk.closer = nextMatch(body.closer, walk, walk.closeOffset, walk.closeStart, walk.closeEnd);
    }
    walk.nest = nextMatch(body.nest, walk, walk.nestOffset, walk.nestStart, walk.nestEnd);
  } else {
    return false;
  }
  if (body.nest.regex) walk.byLevel[step.level].push_back(walk.steps.size());
  walk.steps.push_back(step);
  return true;
}

// Counts `body`'s levels from its walk's step `first` on, up to a closer at the first level, which
// becomes the closing token, and before any change that starts at `limit` or behind it. The levels
// go on to the next line.
void EnclosureTracker::scan(Body& body, std::size_t first, std::size_t limit) {
  Walk& walk = body.walk;
  const int before = first == 0 ? 0 : walk.steps[first - 1].level;
  const int closing = before - body.depth - 1;  // the level behind a closer at the first level
  // Levels change by one, so the first change to `closing` is that closer. Without nesting
  // every change is a closer.
  std::size_t closer = kNone;
  if (!body.nest.regex) {
    if (first < walk.steps.size()) closer = first;
  } else if (const auto level = walk.byLevel.find(closing); level != walk.byLevel.end()) {
    const auto at = std::lower_bound(level->second.begin(), level->second.end(), first);
    if (at != level->second.end()) closer = *at;
  }
  if (closer == kNone) {
    while ((walk.steps.empty() || walk.steps.back().start < limit) && grow(body)) {
      if (walk.steps.back().level == closing) {
        closer = walk.steps.size() - 1;
        break;
      }
    }
  }
  if (closer < walk.steps.size() && walk.steps[closer].start < limit) {
    body.depth = 0;
    if (limit == kNone) {
      closerStart_ = walk.steps[closer].start;
      closerEnd_ = walk.steps[closer].end;
    }
    return;
  }
  const std::size_t counted = static_cast<std::size_t>(
      std::lower_bound(walk.steps.begin() + static_cast<std::ptrdiff_t>(first), walk.steps.end(),
                       limit, [](const Step& step, std::size_t l) { return step.start < l; }) -
      walk.steps.begin());
  body.depth += (counted == first ? before : walk.steps[counted - 1].level) - before;
}

}  // namespace chromasyn::detail
