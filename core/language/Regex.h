#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The PCRE2 (8-bit) objects, declared here so that users of this header need no PCRE2 header.
struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;
struct pcre2_real_jit_stack_8;

namespace chromasyn {

// A compiled Perl-compatible pattern (PCRE2, 8-bit code units, JIT-compiled when the library
// supports it). Patterns are compiled without flags: case-sensitive, no multi-line, no UTF, so
// every byte sequence is a valid subject.
//
// Thread-safety: a compiled Regex is immutable and may be shared by any number of threads. All
// mutable matching state lives in a Regex::Matcher, which belongs to one caller at a time.
//
// Budget: every search runs under a match limit, a backtracking depth limit and a heap limit, and
// JIT code runs on the matcher's own bounded JIT stack (when that stack is exhausted the search
// is repeated by the interpreter, which has the heap limit). A search that hits a limit reports
// "no match" and sets Matcher::limitHit(); callers treat it as "no further match on this text"
// and go on. So no pattern takes unbounded time or memory on any input; the cost of one search
// is at most the match limit (10 million backtracking steps) per start position tried before
// the limit ends the search.
class Regex {
 public:
  class Matcher;

  // Null when the pattern does not compile; `error`, when given, receives PCRE2's message, and
  // `errorOffset` the byte offset in the pattern where PCRE2 found the fault.
  static std::unique_ptr<Regex> compile(const std::string& pattern, std::string* error = nullptr,
                                        std::size_t* errorOffset = nullptr);

  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  const std::string& pattern() const { return pattern_; }
  // Number of groups including group 0.
  int groupCount() const { return groupCount_; }
  bool usesJit() const { return jit_; }

  // Whether the whole of `text` matches (anchored at both ends, like std::regex_match).
  bool fullMatch(const std::string& text, Matcher& matcher) const;
  // The matcher refers to the subject after the call: no temporaries.
  bool fullMatch(std::string&&, Matcher&) const = delete;
  // Same with a private matcher; convenient where speed does not matter.
  bool fullMatch(const std::string& text) const;

  // Finds the first match that starts at byte offset `offset` or later. The text before `offset`
  // stays visible to look-behinds; "^" matches only at offset 0. Returns false when there is no
  // match, when `offset` lies beyond the text, or when a limit was hit.
  bool search(const char* subject, std::size_t length, std::size_t offset, Matcher& matcher) const;
  bool search(const std::string& text, std::size_t offset, Matcher& matcher) const {
    return search(text.data(), text.size(), offset, matcher);
  }
  bool search(std::string&&, std::size_t, Matcher&) const = delete;

  // An offset behind which no match of this pattern can start in the subject: the last byte a
  // match can start with, kNoStart when there is none or when a byte every match must contain
  // does not occur, or `length` when any position may start one (an empty match included) or
  // the pattern has one fixed first byte that occurs. Searching from a greater offset finds
  // nothing; the last search through a line, the one that fails, can so be left out, and so can
  // every search of a line that rules the pattern out. At most two scans of the subject.
  std::size_t lastPossibleStart(const char* subject, std::size_t length) const;
  static constexpr std::size_t kNoStart = ~static_cast<std::size_t>(0);

  // The bytes a match of group `group` can start with, by byte value; null when any byte may
  // (PCRE2 knows no start bytes, the pattern can match the empty text, or group 0's start is
  // moved by \K). A group's are PCRE2's for the group's text compiled as a pattern of its own,
  // when that text reads the same there: no back reference, recursion, option setting or verb
  // anywhere in the pattern. The table is the pattern's: it lives as long.
  const std::array<bool, 256>* startBytes(int group) const {
    if (group == 0) return startBytesKnown_ && !resetsMatchStart_ ? &startBytes_ : nullptr;
    if (group < 0 || static_cast<std::size_t>(group) >= groupStartBytes_.size()) return nullptr;
    const std::optional<std::array<bool, 256>>& starts = groupStartBytes_[group];
    return starts ? &*starts : nullptr;
  }

  // Calls `onMatch(const Matcher&)` for each successive match through `text`, every search
  // continuing behind the previous match; an empty match moves the next search one byte further.
  // Stops at the first failed search (including one that hit a limit: check
  // matcher.limitHit() afterwards). The matcher is valid inside the callback only.
  template <typename Callback>
  void forEachMatch(const std::string& text, Matcher& matcher, Callback&& onMatch) const;

  // Calls `onMatch(start, end)` for each successive match of the default identifier pattern
  // "[a-zA-Z_]\w*" through the subject, leftmost-longest as PCRE2 finds them. PCRE2's \w without
  // UCP and with its built-in tables: ASCII letters, digits and '_'.
  template <typename Callback>
  static void forEachIdentifier(const char* subject, std::size_t length, Callback&& onMatch);

  // Whether the pattern is a run of bytes: one of a class, then any number of another
  // ("[a-zA-Z_][\w-]*", "[a-z]\w*+"), as identifier patterns are; the second may also take one
  // byte unless another follows it ("[a-z$](?:\w++|\$(?!\{))*+"), and a first alternative may
  // be one byte between two classes ("(?<=[a-z])'(?=[a-z])|..."). Its matches are then found by
  // a scan over the bytes, each successive match the leftmost-longest as PCRE2 finds it, without
  // a call into PCRE2 per match (the default identifier is one of them).
  bool isClassRun() const { return classRun_; }
  // Whether byte `c` can start a match of a class run.
  bool startsRun(unsigned char c) const { return runBytes_[c] & (kIdentifierStart | kBetween); }
  // The end of the match of a class run that starts at `at` among its successive matches
  // through the subject, or 0 when none starts there: `at` starts one unless it is a byte the
  // class goes on with and a byte before it, in the run of such bytes up to it, started one.
  // (The byte between two classes is none the run goes on with.)
  std::size_t runAt(const char* subject, std::size_t length, std::size_t at) const {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(subject);
    if (runHasMore_) return moreRunAt(bytes, length, at);
    if (!startsRun(bytes[at])) return 0;
    for (std::size_t q = at; q > 0 && (runBytes_[bytes[q]] & kIdentifierPart); --q) {
      if (runBytes_[bytes[q - 1]] & kIdentifierStart) return 0;
    }
    std::size_t end = at + 1;
    while (end < length && (runBytes_[bytes[end]] & kIdentifierPart)) ++end;
    return end;
  }
  // Calls `onMatch(start, end)` for each successive match of a class run through the subject.
  template <typename Callback>
  void forEachRun(const char* subject, std::size_t length, Callback&& onMatch) const;

 private:
  static constexpr unsigned char kIdentifierStart = 1;  // [a-zA-Z_]
  static constexpr unsigned char kIdentifierPart = 2;   // \w
  // A class run's further flags: a byte it goes on with unless stopByte_ follows; the byte
  // between two classes, and the bytes of the class before and the class behind it.
  static constexpr unsigned char kPartUnlessStop = 4;
  static constexpr unsigned char kBetween = 8;
  static constexpr unsigned char kBeforeBetween = 16;
  static constexpr unsigned char kBehindBetween = 32;
  // runAt() of a run with a byte it takes unless another follows, or with a byte between.
  std::size_t moreRunAt(const unsigned char* bytes, std::size_t length, std::size_t at) const;
  // Whether a class run goes on with the byte at `at` (< length).
  bool goesOn(const unsigned char* bytes, std::size_t length, std::size_t at) const {
    const unsigned char flags = runBytes_[bytes[at]];
    return (flags & kIdentifierPart) ||
           ((flags & kPartUnlessStop) && (at + 1 == length || bytes[at + 1] != stopByte_));
  }
  // Where a class run that goes on from `at` ends.
  std::size_t runEnd(const unsigned char* bytes, std::size_t length, std::size_t at) const {
    while (at < length && goesOn(bytes, length, at)) ++at;
    return at;
  }
  // Whether the byte between two classes at `at` is a match: those classes around it.
  bool isBetween(const unsigned char* bytes, std::size_t length, std::size_t at) const {
    return at > 0 && at + 1 < length && (runBytes_[bytes[at - 1]] & kBeforeBetween) &&
           (runBytes_[bytes[at + 1]] & kBehindBetween);
  }
  static const std::array<unsigned char, 256> kIdentifierBytes;  // the two flags by byte
  // For the up to 64 bytes at `block` (`available` of them belong to the subject), bit i of
  // `starts` tells whether byte i can start an identifier, bit i of `ends` whether it cannot
  // continue one; bytes beyond the subject are ends.
  static void identifierMasks(const char* block, std::size_t available, std::uint64_t& starts,
                              std::uint64_t& ends);
  // Position of the lowest set bit; `bits` is not 0.
  static unsigned lowestBit(std::uint64_t bits) {
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(bits));
#else
    unsigned n = 0;
    while (!(bits & 1)) {
      bits >>= 1;
      ++n;
    }
    return n;
#endif
  }

  Regex(pcre2_real_code_8* code, std::string pattern, int groupCount, bool jit);
  bool run(const char* subject, std::size_t length, std::size_t offset, unsigned options,
           Matcher& matcher) const;
  void learnStartBytes();
  void learnGroupStartBytes();
  bool searchRun(const char* subject, std::size_t length, std::size_t offset,
                 Matcher& matcher) const;
  // Recognises a class run and learns its two classes' bytes from PCRE2 itself.
  void learnClassRun();

  pcre2_real_code_8* code_;  // owned
  std::string pattern_;
  int groupCount_;                      // capture groups + 1
  bool jit_;                            // JIT code is available
  std::array<bool, 256> startBytes_{};  // bytes a match can start with, when startBytesKnown_
  char firstBytes_[2] = {};             // the only such bytes, when firstBytesKnown_ (and in
                                        // startBytes_ too)
  char requiredBytes_[2] = {};          // a byte every match contains, in either case
  bool startBytesKnown_ = false;
  bool firstBytesKnown_ = false;
  bool requiredBytesKnown_ = false;
  bool plainIdentifier_ = false;  // the pattern is [a-zA-Z_]\w*, searched without PCRE2
  bool classRun_ = false;         // the pattern is a class run, searched without PCRE2
  std::array<unsigned char, 256> runBytes_{};  // a class run's flags by byte
  unsigned char stopByte_ = 0;                 // ends a run before a kPartUnlessStop byte
  bool runHasMore_ = false;                    // a class run has kPartUnlessStop or kBetween bytes
  bool resetsMatchStart_ = false;  // the pattern may hold \K, which moves a match's start
  // By group number; empty when no group's start bytes are known.
  std::vector<std::optional<std::array<bool, 256>>> groupStartBytes_;
};

// Reusable scratch for running Regex searches: match data, match context with the limits, and a
// JIT stack. Keep one per conversion (or per thread) and reuse it for every rule and line, so the
// hot path does not allocate; it grows only when a pattern has more groups than seen before.
// After a search it describes that search's match; positions are byte offsets into the subject,
// which must outlive the use of text().
class Regex::Matcher {
 public:
  Matcher();
  ~Matcher();
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;

  bool matched() const { return matched_; }
  // The last search stopped at a match, depth, heap or JIT-stack limit.
  bool limitHit() const { return limitHit_; }
  // PCRE2's words for the limit the last search hit; empty when it hit none.
  std::string limitReason() const;
  // Groups of the pattern last run, including group 0.
  int groupCount() const { return groupCount_; }

  // Start of `group` in the last match; -1 when there was no match, the group did not take part
  // or does not exist. Inline: asked for every match of every line.
  std::ptrdiff_t start(int group) const {
    if (!matched_ || group < 0 || group >= setGroups_) return -1;
    const std::size_t value = ovector_[2 * static_cast<std::size_t>(group)];
    return value == kUnset ? -1 : static_cast<std::ptrdiff_t>(value);
  }
  // End (exclusive) of `group`; -1 under the same conditions as start.
  std::ptrdiff_t end(int group) const {
    if (start(group) < 0) return -1;
    return static_cast<std::ptrdiff_t>(ovector_[2 * static_cast<std::size_t>(group) + 1]);
  }
  // Bytes of `group`; empty when start() is -1.
  std::string text(int group) const;

 private:
  friend class Regex;
  void reserveGroups(int groups);

  static constexpr std::size_t kUnset = ~static_cast<std::size_t>(0);  // PCRE2's unset offset

  pcre2_real_match_data_8* matchData_ = nullptr;        // owned, for `capacity_` groups
  const std::size_t* ovector_ = nullptr;                // matchData_'s offsets, two per group
  pcre2_real_match_context_8* matchContext_ = nullptr;  // owned, carries the limits
  pcre2_real_jit_stack_8* jitStack_ = nullptr;          // owned; null when JIT is unavailable
  int capacity_ = 0;                                    // groups matchData_ has room for
  int groupCount_ = 0;                                  // groups of the pattern last run
  int setGroups_ = 0;  // groups up to the highest that took part in the last match
  bool matched_ = false;
  bool limitHit_ = false;
  int limitCode_ = 0;              // PCRE2's error code of the limit hit
  const char* subject_ = nullptr;  // not owned; the text of the last search
};

// The line is read in blocks of 64 bytes, each turned into two bit masks (bytes that can start an
// identifier, bytes that cannot continue one); each identifier then costs two searches for the
// next set bit instead of a test and a branch per byte, which mispredicts at every boundary.
template <typename Callback>
void Regex::forEachIdentifier(const char* subject, std::size_t length, Callback&& onMatch) {
  if (length == 0) return;
  std::size_t base = 0;  // first byte of the block the masks describe
  std::uint64_t starts = 0;
  std::uint64_t ends = 0;
  identifierMasks(subject, length, starts, ends);
  std::size_t at = 0;  // where the next identifier is looked for; within the block
  for (;;) {
    std::uint64_t candidates = starts & (~std::uint64_t{0} << (at - base));
    while (candidates == 0) {
      base += 64;
      if (base >= length) return;
      identifierMasks(subject + base, length - base, starts, ends);
      candidates = starts;
    }
    const std::size_t start = base + lowestBit(candidates);
    const std::size_t next = start + 1 - base;  // 1 to 64
    std::uint64_t stops = next < 64 ? ends & (~std::uint64_t{0} << next) : 0;
    while (stops == 0) {
      base += 64;
      if (base >= length) {
        onMatch(start, length);
        return;
      }
      identifierMasks(subject + base, length - base, starts, ends);
      stops = ends;
    }
    // Bytes behind the subject count as ends, so the end found never lies beyond it.
    at = base + lowestBit(stops);
    onMatch(start, at);
  }
}

template <typename Callback>
void Regex::forEachRun(const char* subject, std::size_t length, Callback&& onMatch) const {
  if (plainIdentifier_) {
    forEachIdentifier(subject, length, onMatch);
    return;
  }
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(subject);
  if (!runHasMore_) {
    for (std::size_t i = 0; i < length;) {
      if (!startsRun(bytes[i])) {
        ++i;
        continue;
      }
      const std::size_t start = i;
      while (++i < length && (runBytes_[bytes[i]] & kIdentifierPart)) {
      }
      onMatch(start, i);
    }
    return;
  }
  for (std::size_t i = 0; i < length;) {
    const unsigned char flags = runBytes_[bytes[i]];
    if ((flags & kBetween) && isBetween(bytes, length, i)) {
      onMatch(i, i + 1);
      ++i;
    } else if (flags & kIdentifierStart) {
      const std::size_t start = i;
      i = runEnd(bytes, length, i + 1);
      onMatch(start, i);
    } else {
      ++i;
    }
  }
}

template <typename Callback>
void Regex::forEachMatch(const std::string& text, Matcher& matcher, Callback&& onMatch) const {
  std::size_t offset = 0;
  while (offset <= text.size() && search(text, offset, matcher)) {
    onMatch(static_cast<const Matcher&>(matcher));
    std::size_t matchStart = static_cast<std::size_t>(matcher.start(0));
    std::size_t matchEnd = static_cast<std::size_t>(matcher.end(0));
    // A match can end before it starts when \K is used; never search backwards.
    offset = matchEnd > matchStart ? matchEnd : matchStart + 1;
  }
}

}  // namespace chromasyn
