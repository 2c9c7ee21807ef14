#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/SharedTypes.h"
#include "engine/EnclosureTracker.h"
#include "engine/LineSource.h"
#include "engine/PatternMatches.h"
#include "language/LanguageRules.h"

namespace chromasyn::detail {

// Whitespace between tokens; the line feed is not among it, as lines end as EndOfLine.
inline bool isWhitespaceByte(int c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// A set of token kinds: bit k for kind k below kOtherKindsBit, that bit for every kind from it on
// (NoKind, the only one a token can have there besides the reader's own kinds).
using KindSet = unsigned;
constexpr int kOtherKindsBit = 29;
constexpr KindSet kindBit(int kind) {
  return 1u << static_cast<unsigned>(kind < kOtherKindsBit ? kind : kOtherKindsBit);
}
constexpr bool contains(KindSet kinds, int kind) { return (kinds & kindBit(kind)) != 0; }

// Cuts the lines of a LineSource into tokens by the patterns, delimiters and keyword classes of
// the language definition it holds. The current token is always the bytes of the current line just
// left of the column, so it is a view, valid until the next line is read (which readToken does only
// once the token has been cleared).
class Tokenizer {
 public:
  explicit Tokenizer(LineSource& lines) : lines_(lines) {}
  Tokenizer(const Tokenizer&) = delete;
  Tokenizer& operator=(const Tokenizer&) = delete;

  LanguageRules& language() { return language_; }
  const LanguageRules& language() const { return language_; }

  // Starts a conversion: no line yet, no token. Indexes the language's delimiters when they
  // changed since the last conversion.
  void start();

  // The kind of the next token, which becomes token(). A token still held (a lookahead that a
  // state left for the next one) is read again from its first column. EndOfLine when the line
  // is used up (the next line is then current), EndOfInput at the end or at a byte 0.
  TokenKind readToken();
  // Where readText stopped: [textBegin, textEnd) of the line are the tokens it read on over
  // (0-based; empty when there were none), the bytes from the column it started at up to
  // textBegin and from textEnd up to stop are whitespace.
  struct TextSpan {
    std::size_t textBegin = 0;
    std::size_t textEnd = 0;
    std::size_t stop = 0;  // start of the token it stopped at, or of the line's end
  };
  // Reads on from the column, with no token held, over the tokens whose kinds are not in `stops`
  // (the line's end stops every run) and the whitespace between them, exactly as readToken would
  // read them one by one, and so finds the next token of a kind in `stops`: true with that token as
  // token() (its kind in `kind`), or false at the end of the line or a byte 0, which readToken
  // reads next. Identifiers are looked up when `classify` is set; otherwise they count as Standard,
  // as in a text run. Bytes that can start no token (no pattern can match from them, no delimiter
  // begins with them) are passed by a table lookup each, and a run whose only stop is the line's
  // end takes the rest of the line at once.
  bool readText(KindSet stops, bool classify, TextSpan& span, TokenKind& kind);
  // For a reader that goes through the line itself: the next token from the column on, with no
  // token held, as readToken reads it with identifiers looked up, made the current token (its
  // 0-based start in `start`); whitespace before it is passed over. False, with no token and the
  // column where the line's text ends (its end or a byte 0), when there is none: readToken reads
  // on from there once the caller is done with the line's bytes. Inline: run for every token.
  bool nextOnLine(TokenKind& kind, std::size_t& start) {
    std::size_t p = static_cast<std::size_t>(column_);
    const std::size_t end = std::min(textLength_, enclosures_.closerStart());
    while (p < end && byteClasses_[static_cast<unsigned char>(line_[p])] == kBlankByte) ++p;
    Found found;
    if (p < end) {
      found = tokenAt(p, true);
    } else if (p < textLength_) {
      found = closingAt(p);
    } else {
      column_ = static_cast<int>(p);
      return false;
    }
    if (found.keywordClass >= 0) keywordClass_ = found.keywordClass;
    column_ = static_cast<int>(p + found.size);
    start = p;
    kind = setToken(p, found);
    return true;
  }
  // The keyword class of the latest identifier (0 for none).
  int keywordClass() const { return keywordClass_; }
  void clearKeywordClass() { keywordClass_ = 0; }
  // While on, identifiers are not looked up: every token is text whatever its class, as inside
  // a string or comment.
  void setTextRun(bool on) { inTextRun_ = on; }
  // While on (inside a string or comment), the openers of enclosures are text, but for code
  // regions the innermost open body hosts. Returns the setting it replaces.
  bool setInBody(bool on) {
    const bool was = inBody_;
    inBody_ = on;
    return was;
  }

  // When the current token opens an enclosure, or a heredoc body waits at the start of the
  // current line (bodyWaiting), opens it and returns it; null otherwise. `alone` is set when the
  // token is a run of its own (EnclosureTracker::open).
  const Enclosure* openEnclosure(bool& alone);
  // A heredoc body starts here, at the start of the current line: the caller enters it with
  // openEnclosure() before it reads a token, or it is dropped.
  bool bodyWaiting() const { return column_ == 0 && token_.empty() && enclosures_.bodyWaiting(); }
  // String or BlockComment: the kind of the waiting body.
  TokenKind waitingBodyKind() const { return enclosures_.waitingKind(); }
  // A string or comment that is no enclosure starts with the current token; inside code of a
  // region, the region's closer is not looked for until resumeClosers() behind its end. True
  // when that is so and resumeClosers() is due.
  bool suspendClosers() {
    return enclosures_.suspend(static_cast<std::size_t>(token_.data() - line_.data()));
  }
  void resumeClosers() { enclosures_.resume(static_cast<std::size_t>(column_)); }
  // Whether the current token closes the open enclosure.
  bool atCloser() const { return lastToken_.closer && token_.data() == lastToken_.text; }
  // Whether the open enclosure ended where the current line starts, so that its last line was the
  // one before (EnclosureTracker::endedAtLineStart).
  bool enclosureEndedAtLineStart() const { return enclosures_.endedAtLineStart(); }

  std::string_view token() const { return token_; }
  void clearToken() { token_ = {}; }
  // The current line, and the column: bytes of it handed out, i.e. the 1-based column of the
  // latest one.
  const std::string& line() const { return line_; }
  int column() const { return column_; }
  void setColumn(int column) { column_ = column; }
  // The column behind the whitespace that starts at 0-based `from`; an enclosure's closing token
  // ends it.
  std::size_t whitespaceEnd(std::size_t from) const {
    const std::size_t end = std::min(line_.size(), enclosures_.closerStart());
    while (from < end && isWhitespaceByte(line_[from])) ++from;
    return from;
  }
  // Moves on to the next line at once, leaving the rest of the current one unread.
  void skipRestOfLine() {
    column_ = static_cast<int>(line_.size());
    nextChar();
  }
  // Makes the stream's next line current as it is, without re-indenter, wrapper, trimming or
  // patterns (for a body that is not coloured); false, with the line empty, at the end.
  bool nextRawLine() {
    column_ = 0;
    return lines_.nextRaw(line_);
  }

 private:
  struct Delimiter {
    std::string text;
    int kind;
  };
  // The token that starts at a 0-based column of the line, not at whitespace.
  struct Found {
    TokenKind kind = Standard;
    std::size_t size = 1;
    int keywordClass = -1;  // -1 for a token that is no identifier; 0 when not looked up
    bool closer = false;    // the closing token of an enclosure
  };
  // What a byte of the line can start, by value.
  enum ByteClass : unsigned char {
    kTextByte = 0,          // a one-byte Standard token, whatever follows it
    kBlankByte = 1,         // whitespace
    kPatternByte = 2,       // a pattern's match may start here
    kDelimiterByte = 4,     // a delimiter begins with it
    kOneByteDelimiter = 8,  // the first delimiter listed for it is the byte alone
  };
  // What readToken found for the token it read last, so that a lookahead is not read twice.
  struct TokenRead {
    const char* text = nullptr;  // token_.data() of that token
    TokenKind kind = Standard;
    int keywordClass = -1;    // -1 for a token that is no identifier
    bool classKnown = false;  // false for an identifier read without its keyword class
    bool closer = false;      // the closing token of an enclosure
  };

  // The next byte of the line, or, when it is used up, '\n' for the next line (read by
  // nextLine) or 0 at the end of the input. Inline: it runs once per input byte.
  int nextChar() {
    if (column_ < static_cast<int>(line_.size())) {
      return static_cast<unsigned char>(line_[static_cast<std::size_t>(column_++)]);
    }
    return nextLine();
  }
  // Reads the next line and matches its patterns.
  int nextLine();
  void buildDelimiterIndex();
  void buildByteClasses();
  // The token that starts at `start`, which is no whitespace and lies before an enclosure's
  // closing token. An enclosure's opener (outside strings and comments, but for a code region
  // inside the string that hosts it) wins over patterns,
  // patterns over delimiters, and the first listed delimiter that fits wins, not the longest; no
  // token runs across a closing token. `classify`: look identifiers up (else they are Standard,
  // their class unknown). Inline: run for every token that is no single byte of text.
  Found tokenAt(std::size_t start, bool classify) {
    if (enclosures_.hasOpeners() && (!inBody_ || enclosures_.bodyHostsOpeners())) {
      const std::size_t end = enclosures_.openerAt(start, inBody_);
      if (end != EnclosureTracker::kNone) {
        openerToken_ = line_.data() + start;
        return {enclosures_.openingKind(), end - start, -1};
      }
    }
    const unsigned char c = static_cast<unsigned char>(line_[start]);
    const unsigned char byteClass = byteClasses_[c];
    if (byteClass & kPatternByte) {
      if (const RegexMatch* match = matches_.at(static_cast<int>(start) + 1)) {
        const std::size_t size =
            std::min(static_cast<std::size_t>(match->length), enclosures_.closerStart() - start);
        if (match->kind != Identifier && match->kind != Keyword) return {match->kind, size, -1};
        if (!classify) return {Standard, size, 0};
        const std::string_view word(line_.data() + start, size);
        int keywordClass =
            language_.isIgnoreCase() ? lowerCaseKeywordClass(word) : language_.keywordClass(word);
        if (keywordClass == 0 && match->kind == Keyword) keywordClass = match->keywordClass;
        return {keywordClass != 0 ? Keyword : Standard, size, keywordClass};
      }
    }
    if (byteClass & kOneByteDelimiter) return {static_cast<TokenKind>(oneByteKinds_[c]), 1, -1};
    if (byteClass & kDelimiterByte) return delimiterAt(start);
    return {Standard, 1, -1};
  }
  Found closingAt(std::size_t start);
  // The delimiter listed first of those that fit at `start`; one byte of text when none does.
  Found delimiterAt(std::size_t start) const;
  // The bytes that can start a token of a kind in `stops` (identifiers classified or not),
  // from the delimiters and the patterns' start bytes; made once per conversion and set.
  const std::array<bool, 256>& stopBytes(KindSet stops, bool classify);
  // Makes [start, start + size) the current token.
  TokenKind setToken(std::size_t start, const Found& found, bool classKnown = true) {
    token_ = std::string_view(line_.data() + start, found.size);
    lastToken_ = {token_.data(), found.kind, found.keywordClass, classKnown, found.closer};
    return found.kind;
  }
  // Out of line: the copy it needs would weigh on every token of readToken.
  int lowerCaseKeywordClass(std::string_view word) const;

  LanguageRules language_;  // held here: readToken reads it for every identifier
  LineSource& lines_;
  std::string line_;  // current line: tabs expanded, wrapped, right-trimmed
  int column_ = 0;    // characters of line_ handed out
  std::string_view token_;
  TokenRead lastToken_;
  int keywordClass_ = 0;
  bool inTextRun_ = false;
  bool inBody_ = false;                // in a string or comment: no openers of enclosures
  const char* openerToken_ = nullptr;  // token_.data() of the opener found last on the line
  std::size_t textLength_ = 0;  // bytes of line_ before its first byte 0, which ends the input
  PatternMatches matches_;      // pattern matches of line_
  EnclosureTracker enclosures_;
  std::array<unsigned char, 256> byteClasses_{};   // ByteClass bits by byte value
  std::array<unsigned char, 256> oneByteKinds_{};  // kind of a kOneByteDelimiter byte
  struct StopBytes {
    unsigned key = 0;  // 1 + the stops, with bit 31 for classified identifiers; 0 when free
    std::array<bool, 256> bytes;
  };
  // By readText's stops, hashed: a conversion asks for ten sets at most, under 16 slots.
  std::array<StopBytes, 16> stopBytes_;
  std::vector<std::vector<Delimiter>> delimitersByFirstByte_;  // symbolString, indexed by byte
  std::string delimiterIndexSource_;  // the symbolString that delimitersByFirstByte_ describes
};

}  // namespace chromasyn::detail
