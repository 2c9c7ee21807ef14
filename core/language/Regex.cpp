#include "language/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chromasyn {

static_assert(std::is_same_v<PCRE2_SIZE, std::size_t> && PCRE2_UNSET == ~std::size_t{0},
              "Matcher reads PCRE2's offsets as size_t");

namespace {

// Budget of one search (see the class comment). The match limit counts backtracking steps; the
// depth and heap limits bound the interpreter's backtracking memory; the JIT stack bounds JIT
// code. Realistic language patterns stay far below all of them even on very long lines.
constexpr std::uint32_t kMatchLimit = 10000000;
constexpr std::uint32_t kDepthLimit = 1000000;
constexpr std::uint32_t kHeapLimitKiB = 64 * 1024;
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 1024 * 1024;
constexpr int kInitialGroups = 10;

bool jitSupported() {
  static const bool supported = [] {
    std::uint32_t jit = 0;
    return pcre2_config(PCRE2_CONFIG_JIT, &jit) >= 0 && jit != 0;
  }();
  return supported;
}

bool isLimitError(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
         rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_NOMEMORY ||
         rc == PCRE2_ERROR_JIT_STACKLIMIT;
}

}  // namespace

std::unique_ptr<Regex> Regex::compile(const std::string& pattern, std::string* error,
                                      std::size_t* errorOffset) {
  int errorCode = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0,
                                   &errorCode, &offset, nullptr);
  if (code == nullptr) {
    if (error != nullptr) {
      PCRE2_UCHAR message[256];
      pcre2_get_error_message(errorCode, message, sizeof message);
      *error = reinterpret_cast<const char*>(message);
    }
    if (errorOffset != nullptr) *errorOffset = static_cast<std::size_t>(offset);
    return nullptr;
  }
  std::uint32_t captures = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
  // Without JIT code the interpreter runs the same pattern; only speed differs.
  bool jit = jitSupported() && pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
  std::unique_ptr<Regex> regex(new Regex(code, pattern, static_cast<int>(captures) + 1, jit));
  regex->learnStartBytes();
  regex->learnGroupStartBytes();
  regex->plainIdentifier_ = pattern == "[a-zA-Z_]\\w*";
  regex->learnClassRun();
  // Also true for an escaped backslash before a K, which only costs the start bytes.
  regex->resetsMatchStart_ = pattern.find("\\K") != std::string::npos;
  return regex;
}

namespace {

// The one or two bytes a code unit of PCRE2's stands for: both cases of a letter, as it may be
// caseless (an inline "(?i)") and PCRE2 does not say whether it is.
void bothCases(std::uint32_t unit, char bytes[2]) {
  bytes[0] = static_cast<char>(unit);
  bytes[1] = static_cast<char>(unit);
  if (unit >= 'a' && unit <= 'z') bytes[1] = static_cast<char>(unit - 'a' + 'A');
  if (unit >= 'A' && unit <= 'Z') bytes[1] = static_cast<char>(unit - 'A' + 'a');
}

bool containsEither(const char* subject, std::size_t length, const char bytes[2]) {
  return std::memchr(subject, bytes[0], length) != nullptr ||
         (bytes[1] != bytes[0] && std::memchr(subject, bytes[1], length) != nullptr);
}

// The bytes every match of `code` starts with as PCRE2 knows them from compiling and studying it:
// one fixed first byte (both cases of a letter: `first` receives them) or a set of them. False
// when any byte may, or when the pattern can match the empty text.
bool knownStartBytes(const pcre2_code* code, std::array<bool, 256>& bytes, char first[2],
                     bool& fixedFirst) {
  std::uint32_t minLength = 0;
  std::uint32_t firstType = 0;
  fixedFirst = false;
  if (pcre2_pattern_info(code, PCRE2_INFO_MINLENGTH, &minLength) != 0 || minLength == 0) {
    return false;
  }
  if (pcre2_pattern_info(code, PCRE2_INFO_FIRSTCODETYPE, &firstType) != 0) return false;
  if (firstType == 1) {
    std::uint32_t unit = 0;
    if (pcre2_pattern_info(code, PCRE2_INFO_FIRSTCODEUNIT, &unit) != 0 || unit > 255) return false;
    bothCases(unit, first);
    bytes.fill(false);
    bytes[static_cast<unsigned char>(first[0])] = true;
    bytes[static_cast<unsigned char>(first[1])] = true;
    fixedFirst = true;
    return true;
  }
  if (firstType != 0) return false;  // start of a line: no byte to look for
  const std::uint8_t* bitmap = nullptr;
  if (pcre2_pattern_info(code, PCRE2_INFO_FIRSTBITMAP, &bitmap) != 0 || bitmap == nullptr) {
    return false;
  }
  for (std::size_t c = 0; c < 256; ++c) bytes[c] = (bitmap[c / 8] >> (c % 8)) & 1;
  return true;
}

// Where each capture group's text lies in `pattern`, by group number from 1 (begin and end
// behind its opening and before its closing parenthesis). Empty when a group's text might not
// read alone as it does in the pattern: a back reference, recursion or subroutine call, an
// option setting, a verb, a branch reset, \Q..\E or \c anywhere, or a shape this reading does
// not follow.
std::vector<std::pair<std::size_t, std::size_t>> captureGroupTexts(const std::string& pattern) {
  std::vector<std::pair<std::size_t, std::size_t>> groups;
  std::vector<std::size_t> open;  // by depth: the group number, or 0 for other parentheses
  const std::size_t n = pattern.size();
  const auto at = [&](std::size_t i) { return i < n ? pattern[i] : '\0'; };
  for (std::size_t i = 0; i < n; ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      const char e = at(i + 1);
      if ((e >= '1' && e <= '9') || e == 'g' || e == 'k' || e == 'Q' || e == 'c') return {};
      ++i;
    } else if (c == '[') {
      std::size_t j = i + 1;
      if (at(j) == '^') ++j;
      if (at(j) == ']') ++j;
      for (; j < n && pattern[j] != ']'; ++j) {
        if (pattern[j] == '\\') {
          ++j;
        } else if (pattern[j] == '[' && at(j + 1) == ':') {
          const std::size_t close = pattern.find(":]", j + 2);
          if (close == std::string::npos) return {};
          j = close + 1;
        }
      }
      if (j >= n) return {};
      i = j;
    } else if (c == '(') {
      if (at(i + 1) != '?') {
        if (at(i + 1) == '*') return {};
        groups.emplace_back(i + 1, std::string::npos);
        open.push_back(groups.size());
        continue;
      }
      const char kind = at(i + 2);
      if (kind == ':' || kind == '=' || kind == '!' || kind == '>' ||
          (kind == '<' && (at(i + 3) == '=' || at(i + 3) == '!'))) {
        open.push_back(0);
      } else if (kind == '<' || kind == '\'' || (kind == 'P' && at(i + 3) == '<')) {
        const std::size_t close = pattern.find(kind == '\'' ? '\'' : '>', i + 3);
        if (close == std::string::npos) return {};
        groups.emplace_back(close + 1, std::string::npos);
        open.push_back(groups.size());
        i = close;
      } else if (kind == '#') {
        const std::size_t close = pattern.find(')', i + 3);
        if (close == std::string::npos) return {};
        i = close;
      } else {
        return {};
      }
    } else if (c == ')') {
      if (open.empty()) return {};
      if (open.back() != 0) groups[open.back() - 1].second = i;
      open.pop_back();
    }
  }
  if (!open.empty()) return {};
  return groups;
}

}  // namespace

// What PCRE2 knows from compiling and studying the pattern: the bytes every match must start
// with (one fixed first byte, or a set of them), and a byte every match must contain at or
// behind its start. PCRE2 skips start positions and whole searches by the same knowledge, so no
// match can start behind the last of the start bytes in a subject, and none at all where the
// required byte is missing.
void Regex::learnStartBytes() {
  std::uint32_t minLength = 0;
  std::uint32_t lastType = 0;
  if (pcre2_pattern_info(code_, PCRE2_INFO_MINLENGTH, &minLength) != 0 || minLength == 0) return;
  std::uint32_t unit = 0;
  if (pcre2_pattern_info(code_, PCRE2_INFO_LASTCODETYPE, &lastType) == 0 && lastType == 1 &&
      pcre2_pattern_info(code_, PCRE2_INFO_LASTCODEUNIT, &unit) == 0 && unit <= 255) {
    bothCases(unit, requiredBytes_);
    requiredBytesKnown_ = true;
  }
  startBytesKnown_ = knownStartBytes(code_, startBytes_, firstBytes_, firstBytesKnown_);
}

// A group's text is compiled alone (without JIT code: only PCRE2's study of it is wanted). Read
// alone it matches what it matches in the pattern, look-arounds and anchors seeing the same
// subject, so every start of the group is a start of a match of that text.
void Regex::learnGroupStartBytes() {
  if (groupCount_ <= 1) return;
  const std::vector<std::pair<std::size_t, std::size_t>> groups = captureGroupTexts(pattern_);
  if (groups.size() != static_cast<std::size_t>(groupCount_ - 1)) return;
  groupStartBytes_.resize(groups.size() + 1);
  for (std::size_t group = 1; group <= groups.size(); ++group) {
    const auto [begin, end] = groups[group - 1];
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data() + begin),
                                     end - begin, 0, &errorCode, &errorOffset, nullptr);
    if (code == nullptr) continue;
    std::array<bool, 256> bytes{};
    char first[2];
    bool fixedFirst = false;
    if (knownStartBytes(code, bytes, first, fixedFirst)) groupStartBytes_[group] = bytes;
    pcre2_code_free(code);
  }
}

std::size_t Regex::lastPossibleStart(const char* subject, std::size_t length) const {
  if (requiredBytesKnown_ && !containsEither(subject, length, requiredBytes_)) return kNoStart;
  if (!startBytesKnown_) return length;
  if (firstBytesKnown_) {
    // memchr is far quicker than a scan by table; any position up to the end will do then.
    return containsEither(subject, length, firstBytes_) ? length : kNoStart;
  }
  // Four bytes a step with one branch, as most lines hold no start byte near their end.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(subject);
  std::size_t i = length;
  while (i >= 4 && !(startBytes_[bytes[i - 1]] | startBytes_[bytes[i - 2]] |
                     startBytes_[bytes[i - 3]] | startBytes_[bytes[i - 4]])) {
    i -= 4;
  }
  for (; i > 0; --i) {
    if (startBytes_[bytes[i - 1]]) return i - 1;
  }
  return kNoStart;
}

Regex::Regex(pcre2_code* code, std::string pattern, int groupCount, bool jit)
    : code_(code), pattern_(std::move(pattern)), groupCount_(groupCount), jit_(jit) {}

Regex::~Regex() { pcre2_code_free(code_); }

bool Regex::fullMatch(const std::string& text, Matcher& matcher) const {
  return run(text.data(), text.size(), 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED, matcher);
}

bool Regex::fullMatch(const std::string& text) const {
  Matcher matcher;
  return fullMatch(text, matcher);
}

bool Regex::search(const char* subject, std::size_t length, std::size_t offset,
                   Matcher& matcher) const {
  if (classRun_ && subject != nullptr && offset <= length) {
    return searchRun(subject, length, offset, matcher);
  }
  return run(subject, length, offset, 0, matcher);
}

const std::array<unsigned char, 256> Regex::kIdentifierBytes = [] {
  std::array<unsigned char, 256> bytes{};
  for (int c = 0; c < 256; ++c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    bytes[c] = static_cast<unsigned char>((letter ? kIdentifierStart : 0) |
                                          (letter || digit ? kIdentifierPart : 0));
  }
  return bytes;
}();

void Regex::identifierMasks(const char* block, std::size_t available, std::uint64_t& starts,
                            std::uint64_t& ends) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(block);
  alignas(16) unsigned char padded[64];
  if (available < 64) {
    // Zero bytes are ends, and reading them stays inside this buffer.
    std::memset(padded, 0, sizeof padded);
    std::memcpy(padded, block, available);
    bytes = padded;
  }
  std::uint64_t startBits = 0;
  std::uint64_t partBits = 0;
#if defined(__SSE2__)
  // Letters by their lower case ("| 0x20") in 'a'..'z', digits in '0'..'9', and '_'; a range
  // test is an unsigned "x - low <= high - low", as min(x, bound) == x.
  const __m128i caseBit = _mm_set1_epi8(0x20);
  const __m128i lowA = _mm_set1_epi8('a');
  const __m128i letterSpan = _mm_set1_epi8('z' - 'a');
  const __m128i lowDigit = _mm_set1_epi8('0');
  const __m128i digitSpan = _mm_set1_epi8(9);
  const __m128i underscore = _mm_set1_epi8('_');
  for (int chunk = 0; chunk < 64; chunk += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + chunk));
    const __m128i letter0 = _mm_sub_epi8(_mm_or_si128(v, caseBit), lowA);
    const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(letter0, letterSpan), letter0);
    const __m128i digit0 = _mm_sub_epi8(v, lowDigit);
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(digit0, digitSpan), digit0);
    const __m128i start = _mm_or_si128(letter, _mm_cmpeq_epi8(v, underscore));
    const __m128i part = _mm_or_si128(start, digit);
    startBits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(start)))
                 << chunk;
    partBits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(part))) << chunk;
  }
#else
  for (unsigned i = 0; i < 64; ++i) {
    const unsigned char flags = kIdentifierBytes[bytes[i]];
    startBits |= static_cast<std::uint64_t>(flags & kIdentifierStart) << i;
    partBits |= static_cast<std::uint64_t>((flags & kIdentifierPart) >> 1) << i;
  }
#endif
  starts = startBits;
  ends = ~partBits;
}

namespace {

// Where the bracket class that starts at `at` of `text` ends (behind its "]"), or npos when
// none starts there. A "]" first in the class (after a "^") is a member; a backslash escapes
// the byte behind it.
std::size_t classEnd(const std::string& text, std::size_t at) {
  if (at >= text.size() || text[at] != '[') return std::string::npos;
  std::size_t i = at + 1;
  if (i < text.size() && text[i] == '^') ++i;
  if (i < text.size() && text[i] == ']') ++i;
  for (; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '[' && i + 1 < text.size() && text[i + 1] == ':') {
      return std::string::npos;  // a POSIX class inside: left to PCRE2
    } else if (text[i] == ']') {
      return i + 1;
    }
  }
  return std::string::npos;
}

}  // namespace

// A class run is "[...]" then "[...]" or "\w", then "*" or "*+", and nothing else: its matches
// are the leftmost byte of the first class and every byte of the second behind it. The second
// may be "(?:P|\x(?!\y))*" (P a class or "\w", itself possessive or not, the star too): then
// also byte x goes on a run unless byte y follows it; as the alternatives take different bytes
// and nothing follows the star, the match is the longest such run either way. In front there may
// be "(?<=[...])b(?=[...])|", a byte b that is a match of its own between two classes' bytes;
// as it takes no byte a run starts or goes on with, where one alternative matches the other
// cannot. Which bytes each class holds is asked of PCRE2 byte by byte, so the scan reads them as
// PCRE2 does.
void Regex::learnClassRun() {
  if (plainIdentifier_) {
    runBytes_ = kIdentifierBytes;
    classRun_ = true;
    return;
  }
  const auto isPunct = [](char c) { return c > ' ' && c < 0x7f && !std::isalnum(c); };
  std::string before;  // the classes around the byte between, when there is one
  std::string behind;
  char between = 0;
  std::size_t at = 0;
  if (pattern_.compare(0, 4, "(?<=") == 0) {
    const std::size_t beforeEnd = classEnd(pattern_, 4);
    if (beforeEnd == std::string::npos || pattern_.compare(beforeEnd, 1, ")") != 0) return;
    between = beforeEnd + 1 < pattern_.size() ? pattern_[beforeEnd + 1] : '\0';
    if (!isPunct(between) || std::strchr("\\^$.[]|()?*+{}", between) != nullptr ||
        pattern_.compare(beforeEnd + 2, 3, "(?=") != 0) {
      return;
    }
    const std::size_t behindEnd = classEnd(pattern_, beforeEnd + 5);
    if (behindEnd == std::string::npos || pattern_.compare(behindEnd, 2, ")|") != 0) return;
    before = pattern_.substr(4, beforeEnd - 4);
    behind = pattern_.substr(beforeEnd + 5, behindEnd - beforeEnd - 5);
    at = behindEnd + 2;
  }
  const std::size_t first = classEnd(pattern_, at);
  if (first == std::string::npos) return;
  // The part class, then what must follow it for each shape.
  const bool grouped = pattern_.compare(first, 3, "(?:") == 0;
  const std::size_t partAt = grouped ? first + 3 : first;
  std::size_t second = classEnd(pattern_, partAt);
  if (second == std::string::npos && pattern_.compare(partAt, 2, "\\w") == 0) second = partAt + 2;
  if (second == std::string::npos) return;
  std::size_t rest = second;
  char unless = 0;  // the byte x of "\x(?!\y)", when grouped
  if (grouped) {
    if (pattern_.compare(rest, 2, "++") == 0) rest += 2;
    if (pattern_.compare(rest, 2, "|\\") != 0 || rest + 10 > pattern_.size() ||
        !isPunct(pattern_[rest + 2]) || pattern_.compare(rest + 3, 4, "(?!\\") != 0 ||
        !isPunct(pattern_[rest + 7]) || pattern_.compare(rest + 8, 2, "))") != 0) {
      return;
    }
    unless = pattern_[rest + 2];
    stopByte_ = static_cast<unsigned char>(pattern_[rest + 7]);
    rest += 10;
  }
  if (pattern_.compare(rest, std::string::npos, "*") != 0 &&
      pattern_.compare(rest, std::string::npos, "*+") != 0) {
    return;
  }
  const std::unique_ptr<Regex> start = compile(pattern_.substr(at, first - at));
  const std::unique_ptr<Regex> part = compile(pattern_.substr(partAt, second - partAt));
  const std::unique_ptr<Regex> beforeClass = compile(before.empty() ? "[^\\x00-\\xff]" : before);
  const std::unique_ptr<Regex> behindClass = compile(behind.empty() ? "[^\\x00-\\xff]" : behind);
  if (!start || !part || !beforeClass || !behindClass) return;
  Matcher matcher;
  for (int c = 0; c < 256; ++c) {
    const std::string byte(1, static_cast<char>(c));
    const char b = static_cast<char>(c);
    runBytes_[static_cast<std::size_t>(c)] =
        static_cast<unsigned char>((start->fullMatch(byte, matcher) ? kIdentifierStart : 0) |
                                   (part->fullMatch(byte, matcher) ? kIdentifierPart : 0) |
                                   (grouped && b == unless ? kPartUnlessStop : 0) |
                                   (before.empty() || b != between ? 0 : kBetween) |
                                   (beforeClass->fullMatch(byte, matcher) ? kBeforeBetween : 0) |
                                   (behindClass->fullMatch(byte, matcher) ? kBehindBetween : 0));
  }
  // The byte between must be one no run takes, or the alternatives could both match there.
  if (!before.empty() && (runBytes_[static_cast<unsigned char>(between)] &
                          (kIdentifierStart | kIdentifierPart | kPartUnlessStop))) {
    runBytes_.fill(0);
    return;
  }
  runHasMore_ = grouped || !before.empty();
  classRun_ = true;
}

std::size_t Regex::moreRunAt(const unsigned char* bytes, std::size_t length, std::size_t at) const {
  const unsigned char flags = runBytes_[bytes[at]];
  if (flags & kBetween) return isBetween(bytes, length, at) ? at + 1 : 0;
  if (!(flags & kIdentifierStart)) return 0;
  for (std::size_t q = at; q > 0 && goesOn(bytes, length, q); --q) {
    if (runBytes_[bytes[q - 1]] & kIdentifierStart) return 0;
  }
  return runEnd(bytes, length, at + 1);
}

// Class runs, the default identifier among them, are scanned here instead of by PCRE2: the
// result is the leftmost, longest run, as PCRE2 finds it, without a call into the matcher per
// identifier of the input.
bool Regex::searchRun(const char* subject, std::size_t length, std::size_t offset,
                      Matcher& matcher) const {
  matcher.matched_ = false;
  matcher.limitHit_ = false;
  matcher.groupCount_ = groupCount_;
  matcher.subject_ = subject;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(subject);
  std::size_t start = offset;
  while (start < length && !(runBytes_[bytes[start]] & kIdentifierStart) &&
         !((runBytes_[bytes[start]] & kBetween) && isBetween(bytes, length, start))) {
    ++start;
  }
  if (start >= length) return false;
  const std::size_t end =
      runBytes_[bytes[start]] & kBetween ? start + 1 : runEnd(bytes, length, start + 1);
  if (groupCount_ > matcher.capacity_) matcher.reserveGroups(groupCount_);
  PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matcher.matchData_);
  ovector[0] = start;
  ovector[1] = end;
  matcher.matched_ = true;
  matcher.setGroups_ = 1;
  return true;
}

bool Regex::run(const char* subject, std::size_t length, std::size_t offset, unsigned options,
                Matcher& matcher) const {
  matcher.matched_ = false;
  matcher.limitHit_ = false;
  matcher.groupCount_ = groupCount_;
  matcher.subject_ = subject;
  if (subject == nullptr) {
    if (length != 0) return false;
    subject = "";
    matcher.subject_ = subject;
  }
  if (offset > length) return false;
  if (groupCount_ > matcher.capacity_) matcher.reserveGroups(groupCount_);
  PCRE2_SPTR bytes = reinterpret_cast<PCRE2_SPTR>(subject);
  // The direct JIT entry skips pcre2_match's argument checks, which cost about as much as a
  // short match; the arguments here are valid by construction.
  int rc = jit_ && options == 0 ? pcre2_jit_match(code_, bytes, length, offset, options,
                                                  matcher.matchData_, matcher.matchContext_)
                                : pcre2_match(code_, bytes, length, offset, options,
                                              matcher.matchData_, matcher.matchContext_);
  if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
    // Deep backtracking outgrew the JIT stack; the interpreter keeps its frames on the heap,
    // under the heap limit.
    rc = pcre2_match(code_, bytes, length, offset, options | PCRE2_NO_JIT, matcher.matchData_,
                     matcher.matchContext_);
  }
  if (rc > 0) {
    matcher.matched_ = true;
    matcher.setGroups_ = rc;
    return true;
  }
  matcher.limitHit_ = isLimitError(rc);
  matcher.limitCode_ = rc;
  return false;
}

Regex::Matcher::Matcher() {
  matchContext_ = pcre2_match_context_create(nullptr);
  pcre2_set_match_limit(matchContext_, kMatchLimit);
  pcre2_set_depth_limit(matchContext_, kDepthLimit);
  pcre2_set_heap_limit(matchContext_, kHeapLimitKiB);
  if (jitSupported()) {
    jitStack_ = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
    // Without a stack of our own the JIT uses 32 KiB on the machine stack; that still works.
    if (jitStack_ != nullptr) pcre2_jit_stack_assign(matchContext_, nullptr, jitStack_);
  }
  reserveGroups(kInitialGroups);
}

Regex::Matcher::~Matcher() {
  pcre2_match_data_free(matchData_);
  pcre2_jit_stack_free(jitStack_);
  pcre2_match_context_free(matchContext_);
}

void Regex::Matcher::reserveGroups(int groups) {
  if (groups <= capacity_ && matchData_ != nullptr) return;
  pcre2_match_data_free(matchData_);
  matchData_ = pcre2_match_data_create(static_cast<std::uint32_t>(groups), nullptr);
  ovector_ = pcre2_get_ovector_pointer(matchData_);
  capacity_ = groups;
}

std::string Regex::Matcher::limitReason() const {
  if (!limitHit_) return std::string();
  PCRE2_UCHAR message[256];
  if (pcre2_get_error_message(limitCode_, message, sizeof message) < 0) return std::string();
  return reinterpret_cast<const char*>(message);
}

std::string Regex::Matcher::text(int group) const {
  std::ptrdiff_t from = start(group);
  std::ptrdiff_t to = end(group);
  if (from < 0 || to < from) return std::string();
  return std::string(subject_ + from, static_cast<std::size_t>(to - from));
}

}  // namespace chromasyn
