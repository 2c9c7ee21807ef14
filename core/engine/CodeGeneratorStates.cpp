// The tokenizer and the token state machine of CodeGenerator.
//
// Every state procedure follows one loop: write the current token (flushing pending_ first unless
// the previous token was whitespace), read the next one, react to its kind. A state that reads a
// token which does not belong to it leaves it in token_ and returns ("lookahead"); readToken
// then reads it again from the same column. Whitespace is held back in pending_, so that it lands
// inside a run between two of its tokens and behind the run after its last one. A line break
// inside a run that spans lines is put into pending_ between the run's closing and reopening
// markup; the write of the (empty) token at the loop head then flushes it before the next token
// is read, even when that token opens a nested run at once.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <istream>

#include "config/TextUtils.h"
#include "engine/CodeGenerator.h"

namespace chromasyn {

namespace {

bool isWhitespaceByte(int c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// The `stops` argument of nextRunToken: bit k for token kind k (the kinds below kOtherKinds),
// kOtherKinds for the kinds without a bit of their own (NoKind). kTextRun alone makes a run that
// stops at the line end and the end of input only, which every run does. kKeywordsMatter keeps
// the keyword lookups, so that the token the run stops at comes back classified.
constexpr int kKindBits = 29;
constexpr unsigned stopsAt(int kind) { return 1u << static_cast<unsigned>(kind); }
constexpr unsigned kOtherKinds = 1u << kKindBits;
constexpr unsigned kKeywordsMatter = 1u << 30;
constexpr unsigned kTextRun = 1u << 31;

bool stopsRun(int kind, unsigned stops) {
  if (kind == EndOfLine || kind == EndOfInput) return true;
  return (stops & (kind < kKindBits ? stopsAt(kind) : kOtherKinds)) != 0;
}

bool isKindNumber(const std::string& item) {
  if (item.empty()) return false;
  for (char c : item) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The TokenKind that `text` starts with (its leading digits, as atoi reads them), or NoKind when
// that is no TokenKind. Delimiter words may themselves hold digits ("x2" in a symbol list), so
// the number read can be anything; out of range it must not become a kind, and a long run of
// digits must not overflow.
int kindNumber(const std::string& text) {
  long value = 0;
  for (std::size_t i = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
       ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > Whitespace) return NoKind;
  }
  // Line end, end of input and whitespace belong to the reader: from the table they would end
  // the input early or pass the word on unescaped.
  return value <= IdentifierEnd ? static_cast<int>(value) : NoKind;
}

}  // namespace

// Indexes the language's delimiter table by first byte, keeping table order within each byte, so
// that a character costs a scan of the delimiters that can start with it only. Items of digits
// only are the kind numbers that close each group.
void CodeGenerator::buildDelimiterIndex() {
  const std::string& table = language_.symbolString();
  if (!delimitersByFirstByte_.empty() && table == delimiterIndexSource_) return;
  delimiterIndexSource_ = table;
  delimitersByFirstByte_.assign(256, {});
  std::size_t pos = 0;
  while (pos < table.size()) {
    if (table[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = table.find(' ', pos);
    if (end == std::string::npos) end = table.size();
    std::string item = table.substr(pos, end - pos);
    if (!isKindNumber(item)) {
      // The kind is the first run of digits after the word's first character, read up to the
      // next space: normally the number that closes the word's group.
      int kind = NoKind;
      std::size_t digit = table.find_first_of("0123456789", pos + 1);
      if (digit != std::string::npos) {
        std::size_t space = table.find(' ', digit);
        kind = kindNumber(
            table.substr(digit, space == std::string::npos ? std::string::npos : space - digit));
      }
      delimitersByFirstByte_[static_cast<unsigned char>(item[0])].push_back({item, kind});
    }
    pos = end;
  }
}

// Out of line: the copy it needs would weigh on every token of readToken.
int CodeGenerator::lowerCaseKeywordClass(std::string_view word) const {
  return language_.keywordClass(changeCase(std::string(word), Lower));
}

TokenKind CodeGenerator::readToken() {
  int c;
  if (!token_.empty()) {
    // Lookahead. Its kind is remembered unless it was read without its keyword class and the
    // class matters now.
    if (token_.data() == lastToken_.text && (lastToken_.classKnown || inTextRun_)) {
      if (lastToken_.keywordClass >= 0) currentKeywordClass_ = lastToken_.keywordClass;
      return lastToken_.kind;
    }
    // Read it again from its first column.
    linePos_ -= static_cast<int>(token_.size()) - 1;
    c = static_cast<unsigned char>(token_[0]);
  } else {
    c = getInputChar();
  }
  if (c == '\n') return EndOfLine;
  if (c == 0) return EndOfInput;
  const std::size_t start = static_cast<std::size_t>(linePos_ - 1);
  // Sets token_ and remembers its kind; `keywordClass` is -1 for a token that is no identifier.
  const auto token = [this](std::size_t from, std::size_t size, TokenKind kind, int keywordClass,
                            bool classKnown = true) {
    token_ = std::string_view(line_.data() + from, size);
    lastToken_ = {token_.data(), kind, keywordClass, classKnown};
    return kind;
  };
  if (isWhitespaceByte(c)) return token(start, 1, Whitespace, -1);

  // Patterns win over delimiters.
  if (const RegexMatch* match = regexMatches_.at(linePos_)) {
    const std::size_t size = static_cast<std::size_t>(match->length);
    if (match->length > 1) linePos_ += match->length - 1;
    if (match->kind != Identifier && match->kind != Keyword) {
      return token(start, size, match->kind, -1);
    }
    if (inTextRun_) return token(start, size, Standard, 0, false);
    token_ = std::string_view(line_.data() + start, size);
    currentKeywordClass_ =
        language_.isIgnoreCase() ? lowerCaseKeywordClass(token_) : language_.keywordClass(token_);
    if (currentKeywordClass_ == 0 && match->kind == Keyword) {
      currentKeywordClass_ = match->keywordClass;
    }
    return token(start, size, currentKeywordClass_ != 0 ? Keyword : Standard, currentKeywordClass_);
  }

  // The first listed delimiter that fits wins, not the longest.
  for (const Delimiter& delimiter : delimitersByFirstByte_[static_cast<std::size_t>(c)]) {
    // Every word in this list starts with c, so a one-byte word has matched already.
    const std::size_t size = delimiter.text.size();
    if (size == 1 ||
        (start < line_.size() && size <= line_.size() - start &&
         std::memcmp(line_.data() + start + 1, delimiter.text.data() + 1, size - 1) == 0)) {
      linePos_ += static_cast<int>(size) - 1;
      return token(start, size, static_cast<TokenKind>(delimiter.kind), -1);
    }
  }
  return token(start, 1, Standard, -1);
}

void CodeGenerator::processRootState() {
  if (language_.isColouringDisabled()) {
    writeUncolouredBody();
    return;
  }
  openTag(Standard);
  bool firstLine = true;
  bool eof = false;
  while (!eof) {
    const TokenKind kind = readToken();
    // A coloured run: the plain-text markup is closed around it.
    auto run = [this, &eof](auto&& process) {
      closeTag(Standard);
      eof = process();
      openTag(Standard);
    };
    switch (kind) {
      case String:
        run([this] { return processStringState(Standard); });
        break;
      case Number:
        run([this] { return processNumberState(); });
        break;
      case LineComment:
        run([this] { return processLineCommentState(); });
        break;
      case BlockComment:
        run([this] { return processBlockCommentState(); });
        break;
      case Escape:
        if (language_.allowsExtendedEscapes()) {
          run([this] { return processEscapeState(); });
        } else {
          writeToken(true, Unchanged);
        }
        break;
      case Directive:
        run([this] { return processDirectiveState(); });
        break;
      case Symbol:
        run([this] { return processSymbolState(); });
        break;
      case Keyword:
        run([this] { return processKeywordState(Keyword); });
        break;
      case EndOfLine:
        writeLineNumber(!firstLine);
        firstLine = false;
        break;
      case EndOfInput:
        eof = true;
        break;
      case Whitespace:
        writeWhitespace();
        break;
      default:
        writeToken(true, Unchanged);
        break;
    }
  }
  // A byte 0 ends the input inside a line. Count on as when no further line is found, so that
  // markup a format closes at a line end (a marked line, a list item) closes here too.
  if (!linesExhausted_) ++lineNumber_;
  closeTag(Standard);
  write(newLineText());
  flushBuffer();
}

// Raw lines, escaped, without markup: no wrapper, re-indenter, trimming or patterns.
void CodeGenerator::writeUncolouredBody() {
  bool firstLine = true;
  while (!(maxLines_ >= 0 && lineNumber_ >= maxLines_) && readInputLine(line_)) {
    ++lineNumber_;
    writeLineNumber(!firstLine);
    firstLine = false;
    flushPending();
    writeEscaped(line_);
  }
  // As the coloured path does when it finds no further line, so that a format's line end
  // (which may close markup of the last line) sees the same numbering.
  ++lineNumber_;
  line_.clear();
  write(newLineText());
  flushBuffer();
}

// The head of every run's loop: writes the current token (unless `writeCurrent` is false, when
// it is a nested run's lookahead that must be read again), then reads on. Whitespace is handled
// on the way (held back in pending_, or masked), so the kind returned is never Whitespace.
//
// `stops` (bit k for kind k) names the kinds the run reacts to; every other token is run text.
int CodeGenerator::nextRunToken(KeywordCase tokenCase, bool writeCurrent, unsigned stops) {
  if (stops != 0 && tokenCase == Unchanged && !maskWhitespace_) {
    return nextTextToken(writeCurrent, stops);
  }
  if (writeCurrent) writeToken(true, tokenCase);
  int kind;
  while ((kind = readToken()) == Whitespace) writeWhitespace();
  return kind;
}

// nextRunToken for a run that writes every token it does not stop at as it is (a string, a
// comment, a number or symbol run). Token by token, each such token would flush the whitespace
// held before it and be written escaped, so the output up to the next stop is just the escaped
// line: it goes out as one stretch. Whitespace after the stretch's last token is held back as
// usual, since it belongs behind a closing tag. No keyword is looked up: inside the run the class
// changes nothing, and a lookahead the run stops at is read again by the state it returns to.
int CodeGenerator::nextTextToken(bool writeCurrent, unsigned stops) {
  std::size_t spanStart = 0;  // [spanStart, spanEnd) of line_ is text not yet written
  std::size_t spanEnd = 0;
  std::size_t blankEnd = 0;  // [spanEnd, blankEnd) is whitespace behind it, not yet held back
  auto startSpan = [&] {
    flushPending();
    spanStart = static_cast<std::size_t>(token_.data() - line_.data());
    spanEnd = blankEnd = spanStart + token_.size();
    token_ = {};
  };
  auto writeSpan = [&] {
    if (spanEnd > spanStart) {
      writeEscaped(std::string_view(line_.data() + spanStart, spanEnd - spanStart));
      if (blankEnd > spanEnd) {
        appendEscaped(pending_, std::string_view(line_.data() + spanEnd, blankEnd - spanEnd));
      }
    }
    spanStart = spanEnd = blankEnd = 0;
  };
  if (writeCurrent) {
    if (token_.empty()) {
      flushPending();
    } else {
      startSpan();
    }
  }
  inTextRun_ = (stops & kKeywordsMatter) == 0;
  int kind;
  for (;;) {
    // The line's bytes are about to be replaced by the next line's.
    if (linePos_ >= static_cast<int>(line_.size())) writeSpan();
    kind = readToken();
    if (kind == Whitespace) {
      if (spanEnd == spanStart) {
        writeWhitespace();
        continue;
      }
      std::size_t end = static_cast<std::size_t>(linePos_);
      while (end < line_.size() && isWhitespaceByte(line_[end])) ++end;
      blankEnd = end;
      linePos_ = static_cast<int>(end);
      token_ = {};
      continue;
    }
    if (stopsRun(kind, stops)) break;
    if (spanEnd == spanStart) {
      startSpan();
    } else {
      spanEnd = blankEnd = static_cast<std::size_t>(token_.data() - line_.data()) + token_.size();
      token_ = {};
    }
  }
  writeSpan();
  inTextRun_ = false;
  return kind;
}

// A line break inside a run that goes on in the next line: the run is closed before the line
// end and reopened after the next line's number, so numbers never sit inside coloured markup.
void CodeGenerator::breakRunAtLineEnd(int style) {
  pending_ += closeTagAt(style);
  writeLineNumber(true);
  pending_ += openTagAt(style);
}

bool CodeGenerator::processNumberState() { return processSimpleRun(Number); }

bool CodeGenerator::processSymbolState() { return processSimpleRun(Symbol); }

bool CodeGenerator::processEscapeState() { return processSimpleRun(Escape); }

// Number, symbol and escape runs: tokens of the run's own kind join it; a run never continues
// over a line end.
bool CodeGenerator::processSimpleRun(int myKind) {
  openTag(myKind);
  // Any other kind ends the run (as a lookahead the caller reads again, keyword class and all).
  const unsigned stops =
      kTextRun | kKeywordsMatter | ((kOtherKinds | (kOtherKinds - 1)) & ~stopsAt(myKind));
  bool eof = false;
  for (;;) {
    const int kind = nextRunToken(Unchanged, true, stops);
    if (kind == EndOfInput) {
      eof = true;
      break;
    }
    if (kind == myKind) continue;
    if (kind == EndOfLine) writeLineNumber(true);
    break;  // anything else stays in token_ for the caller
  }
  closeTag(myKind);
  return eof;
}

bool CodeGenerator::processKeywordState(int myKind) {
  const int keywordClass = currentKeywordClass_;
  const KeywordCase tokenCase = language_.isIgnoreCase() ? keywordCase_ : Unchanged;
  openKeywordTag(keywordClass);
  bool eof = false;
  for (;;) {
    const int kind = nextRunToken(tokenCase);
    if (kind == EndOfInput) {
      eof = true;
      break;
    }
    if (kind == EndOfLine) {
      writeLineNumber(true);
      break;
    }
    if (kind == KeywordEnd) break;
    if (kind == myKind && currentKeywordClass_ == keywordClass) continue;
    break;
  }
  closeKeywordTag(keywordClass);
  currentKeywordClass_ = 0;
  return eof;
}

bool CodeGenerator::processStringState(int enclosingKind) {
  const int myKind = enclosingKind == Directive ? DirectiveString : String;
  const int openId = language_.delimiterId(std::string(token_));
  const int delimiterStart = linePos_ - static_cast<int>(token_.size());  // 0-based
  const char rawPrefix = language_.rawStringPrefix();
  const bool raw = rawPrefix != '\0' && delimiterStart > 0 &&
                   line_[static_cast<std::size_t>(delimiterStart - 1)] == rawPrefix;
  const unsigned stops =
      kTextRun | stopsAt(String) | stopsAt(StringEnd) | (raw ? 0 : stopsAt(Escape));
  openTag(myKind);
  bool eof = false;
  bool writeAtHead = true;
  for (;;) {
    const int kind = nextRunToken(Unchanged, writeAtHead, stops);
    writeAtHead = true;
    if (kind == EndOfInput) {
      eof = true;
      break;
    }
    if (kind == String) {
      const bool closes = language_.delimiterId(std::string(token_)) == openId;
      writeToken(true, Unchanged);
      if (closes) break;
      continue;
    }
    if (kind == StringEnd) {
      writeToken(true, Unchanged);
      break;
    }
    if (kind == Escape && !raw) {
      closeTag(myKind);
      eof = processEscapeState();
      openTag(myKind);
      if (eof) break;
      writeAtHead = false;  // the escape run's lookahead is read again
      continue;
    }
    if (kind == EndOfLine) {
      breakRunAtLineEnd(myKind);
      continue;
    }
    writeToken(true, Unchanged);  // everything else inside a string is string text
  }
  closeTag(myKind);
  return eof;
}

bool CodeGenerator::processBlockCommentState() {
  const int openId = language_.delimiterId(std::string(token_));
  int nesting = 1;
  openTag(BlockComment);
  bool eof = false;
  for (;;) {
    const int kind =
        nextRunToken(Unchanged, true, kTextRun | stopsAt(BlockCommentEnd) | stopsAt(BlockComment));
    if (kind == EndOfInput) {
      eof = true;
      break;
    }
    bool closing = kind == BlockCommentEnd;
    if (kind == BlockComment) {
      if (language_.allowsNestedComments()) ++nesting;
      // An opener without a closing word is its own closer.
      closing = !language_.hasCloseDelimiter(BlockComment);
    }
    if (closing) {
      if (language_.delimiterId(std::string(token_)) == openId && --nesting == 0) {
        writeToken(true, Unchanged);
        break;
      }
      continue;
    }
    if (kind == EndOfLine) {
      breakRunAtLineEnd(BlockComment);
    }
  }
  closeTag(BlockComment);
  return eof;
}

bool CodeGenerator::processLineCommentState() {
  if (processCommentDirective()) return input_->bad();
  openTag(LineComment);
  bool eof = false;
  for (;;) {
    const int kind = nextRunToken(Unchanged, true, kTextRun);
    if (kind == EndOfInput) {
      eof = true;
      break;
    }
    if (kind == EndOfLine) {
      writeToken(true, Unchanged);
      if (lineEndedBySplit()) {
        // The comment goes on in the next piece of a wrapped line.
        breakRunAtLineEnd(LineComment);
        continue;
      }
      writeLineNumber(true);
      break;
    }
  }
  closeTag(LineComment);
  return eof;
}

bool CodeGenerator::processDirectiveState() {
  openTag(Directive);
  bool eof = false;
  for (;;) {
    const int kind = nextRunToken(Unchanged, true,
                                  kTextRun | stopsAt(DirectiveEnd) | stopsAt(LineComment) |
                                      stopsAt(String) | stopsAt(BlockComment));
    if (kind == EndOfInput) {
      eof = true;
      break;
    }
    if (kind == DirectiveEnd) {
      writeToken(true, Unchanged);
      break;
    }
    if (kind == LineComment) {
      // The comment ends the directive; an empty directive run follows it.
      closeTag(Directive);
      eof = processLineCommentState();
      openTag(Directive);
      break;
    }
    if (kind == String || kind == BlockComment) {
      closeTag(Directive);
      eof = kind == String ? processStringState(Directive) : processBlockCommentState();
      openTag(Directive);
      if (eof) break;
      continue;
    }
    if (kind == EndOfLine) {
      writeToken(true, Unchanged);
      const char continuation = language_.continuationSymbol();
      const bool continues =
          lineEndedBySplit() || (continuation != '\0' && lastLineChar_ == continuation);
      if (continues) {
        breakRunAtLineEnd(Directive);
        continue;
      }
      writeLineNumber(true);
      break;
    }
    // Keywords, numbers and symbols are directive text.
  }
  closeTag(Directive);
  return eof;
}

}  // namespace chromasyn
