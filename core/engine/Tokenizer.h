#pragma once

#include <algorithm>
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
  // The keyword class of the latest identifier (0 for none).
  int keywordClass() const { return keywordClass_; }
  void clearKeywordClass() { keywordClass_ = 0; }
  // While on, identifiers are not looked up: every token is text whatever its class, as inside
  // a string or comment.
  void setTextRun(bool on) { inTextRun_ = on; }
  // While on (inside a string or comment), the openers of enclosures are text. Returns the
  // setting it replaces.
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
  // Out of line: the copy it needs would weigh on every token of readToken.
  int lowerCaseKeywordClass(std::string_view word) const;
  TokenKind closingToken(std::size_t start);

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
  PatternMatches matches_;             // pattern matches of line_
  EnclosureTracker enclosures_;
  std::vector<std::vector<Delimiter>> delimitersByFirstByte_;  // symbolString, indexed by byte
  std::string delimiterIndexSource_;  // the symbolString that delimitersByFirstByte_ describes
};

}  // namespace chromasyn::detail
