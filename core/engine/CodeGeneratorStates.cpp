// The token state machine of CodeGenerator.
//
// Every state procedure follows one loop: write the current token (flushing the held-back output
// first unless the previous token was whitespace), read the next one, react to its kind. A state
// that reads a token which does not belong to it leaves it as the tokenizer's current token and
// returns ("lookahead"); readToken then reads it again from the same column. Whitespace is held
// back, so that it lands inside a run between two of its tokens and behind the run after its last
// one. A line break inside a run that spans lines is held back between the run's closing and
// reopening markup; the write of the (empty) token at the loop head then flushes it before the
// next token is read, even when that token opens a nested run at once.
#include <string>

#include "engine/CodeGenerator.h"

namespace chromasyn {

namespace {

// The `stops` argument of nextRunToken: the token kinds (detail::kindBit) the run reacts to, and
// two flags. kTextRun alone makes a run that stops at the line end and the end of input only,
// which every run does. kKeywordsMatter keeps the keyword lookups, so that the token the run
// stops at comes back classified.
using detail::kindBit;
constexpr unsigned kKindBits = (kindBit(NoKind) << 1) - 1;
constexpr unsigned kKeywordsMatter = 1u << 30;
constexpr unsigned kTextRun = 1u << 31;

bool stopsRun(int kind, unsigned stops) {
  return kind == EndOfLine || kind == EndOfInput || detail::contains(stops, kind);
}

// What processRootRuns returns when a line end was read inside one of its runs, which has
// written the line's end already.
constexpr int kLineDone = -1;

}  // namespace

void CodeGenerator::processRootState() {
  if (language().isColouringDisabled()) {
    writeUncolouredBody();
    return;
  }
  openTag(Standard);
  bool firstLine = true;
  processCode(false, firstLine);
  // A byte 0 ends the input inside a line. Count on as when no further line is found, so that
  // markup a format closes at a line end (a marked line, a list item) closes here too.
  if (!lines_.exhausted()) lines_.countLine();
  closeTag(Standard);
  write(newLineText());
}

// Code inside plain-text markup that is open: each token to the state of its kind, up to the end
// of the input, or, in a code region (`region`), up to the region's closing token, which stays
// the current token. True at the end of the input.
bool CodeGenerator::processCode(bool region, bool& firstLine) {
  // Every other token is plain text, written as it is, so the code is read on over those as one
  // run, as the states do over their text.
  const unsigned stops = kTextRun | kKeywordsMatter | kindBit(String) | kindBit(Number) |
                         kindBit(LineComment) | kindBit(BlockComment) | kindBit(Directive) |
                         kindBit(Symbol) | kindBit(Keyword) |
                         (language().allowsExtendedEscapes() ? kindBit(Escape) : 0) |
                         (region || !language().enclosures().empty() ? kindBit(Interpolation) : 0);
  // Whitespace that is not masked and keywords that keep their case let the code's own runs be
  // written in one pass.
  const bool onePass =
      !strings_.maskWhitespace && (keywordCase_ == Unchanged || !language().isIgnoreCase());
  bool eof = false;
  while (!eof) {
    // A coloured run: the plain-text markup is closed around it.
    auto run = [this, &eof](auto&& process) {
      closeTag(Standard);
      eof = process();
      openTag(Standard);
    };
    if (tokenizer_.bodyWaiting()) {
      // A heredoc's body, on the line after its opener.
      if (tokenizer_.waitingBodyKind() == BlockComment) {
        run([this] { return processBlockCommentState(); });
      } else {
        run([this] { return processStringState(Standard); });
      }
      continue;
    }
    const int kind = onePass ? processRootRuns(detail::contains(stops, Interpolation))
                             : nextRunToken(Unchanged, false, stops);
    if (kind == kLineDone) continue;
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
        if (language().allowsExtendedEscapes()) {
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
      case Interpolation: {
        if (region && tokenizer_.atCloser()) return false;
        // A region of code opens here, or a string's region cannot (its own string's markup
        // is closed already): either way its opening token is plain text.
        bool alone = false;
        tokenizer_.openEnclosure(alone);
        writeToken(true, Unchanged);
        break;
      }
      default:
        writeToken(true, Unchanged);
        break;
    }
  }
  return eof;
}

// The code of a region inside a string, from behind its opening token up to its closing token,
// which stays the current token for the string.
bool CodeGenerator::processCodeRegion() {
  const bool outerInBody = tokenizer_.setInBody(false);
  openTag(Standard);
  bool firstLine = false;
  const bool eof = processCode(true, firstLine);
  closeTag(Standard);
  tokenizer_.setInBody(outerInBody);
  return eof;
}

// The root's own runs, read on from the column in one pass: plain text, and the number, symbol,
// escape (where escapes may stand outside strings) and keyword runs, each of its own kind's tokens
// (a keyword run of one class) and the whitespace between them, ending on its line. Writes what
// the root and those states write token by token: a run's text goes out as one stretch, the
// whitespace behind it is held back for the markup that follows. Returns at a token that opens
// another state (left as the current token), at a line end read outside a run (EndOfLine), at one
// read inside a run (kLineDone: the run has written the line's end) or at the end of the input.
// The Standard markup is open before and after.
int CodeGenerator::processRootRuns(bool interpolations) {
  const std::string& line = tokenizer_.line();
  const bool escapeRuns = language().allowsExtendedEscapes();
  int style = Standard;       // of the open run; Standard for plain text
  int runClass = 0;           // keyword class of a keyword run
  std::size_t spanStart = 0;  // [spanStart, spanEnd) of the line: the open run's text not written
  std::size_t spanEnd = 0;
  bool spanned = false;  // the open run has text; always for a coloured run
  std::size_t from = static_cast<std::size_t>(tokenizer_.column());  // start of the whitespace
  auto slice = [&line](std::size_t a, std::size_t b) {
    return std::string_view(line.data() + a, b - a);
  };
  // Writes the open run's text and holds back the whitespace behind it, up to `next`.
  auto writeSpan = [&](std::size_t next) {
    if (spanned) {
      writeEscaped(slice(spanStart, spanEnd));
      if (next > spanEnd) holdEscaped(slice(spanEnd, next));
    } else if (next > from) {
      holdEscaped(slice(from, next));
    }
    spanned = false;
  };
  auto closeRun = [&] {
    if (style == Keyword) {
      closeKeywordTag(runClass);
      tokenizer_.clearKeywordClass();
    } else {
      closeTag(style);
    }
    openTag(Standard);
    style = Standard;
  };
  for (;;) {
    TokenKind kind;
    std::size_t start;
    if (!tokenizer_.token().empty()) {
      // The lookahead of the state that returned last: read again.
      kind = tokenizer_.readToken();
      start = static_cast<std::size_t>(tokenizer_.token().data() - line.data());
    } else if (!tokenizer_.nextOnLine(kind, start)) {
      // The line's text is used up: it is written before the next line replaces it.
      writeSpan(static_cast<std::size_t>(tokenizer_.column()));
      kind = tokenizer_.readToken();
      if (style == Standard) return kind;
      if (kind == EndOfLine) writeLineNumber(true);
      closeRun();
      return kind == EndOfLine ? kLineDone : kind;
    }
    const int tokenClass = tokenizer_.keywordClass();
    const std::size_t end = start + tokenizer_.token().size();
    int kindStyle = Standard;
    switch (kind) {
      case String:
      case LineComment:
      case BlockComment:
      case Directive:
        kindStyle = -1;  // opens a state of its own
        break;
      case Interpolation:
        if (interpolations) kindStyle = -1;  // opens or closes a region of code
        break;
      case Number:
      case Symbol:
      case Keyword:
        kindStyle = kind;
        break;
      case Escape:
        kindStyle = escapeRuns ? Escape : Standard;
        break;
      default:
        break;
    }
    if (spanned && kindStyle == style && (style != Keyword || tokenClass == runClass)) {
      spanEnd = end;  // joins the open run, the whitespace before it too
      tokenizer_.clearToken();
      from = end;
      continue;
    }
    writeSpan(start);
    if (style != Standard) closeRun();
    if (kindStyle < 0) return kind;
    if (kindStyle != Standard) {
      closeTag(Standard);
      if (kindStyle == Keyword) {
        runClass = tokenClass;
        openKeywordTag(runClass);
      } else {
        openTag(kindStyle);
      }
      style = kindStyle;
    }
    out_.flushPending();
    spanStart = start;
    spanEnd = end;
    spanned = true;
    tokenizer_.clearToken();
    from = end;
  }
}

// Raw lines, escaped, without markup: no wrapper, re-indenter, trimming or patterns.
void CodeGenerator::writeUncolouredBody() {
  bool firstLine = true;
  while (!lines_.maxLinesReached() && tokenizer_.nextRawLine()) {
    lines_.countLine();
    writeLineNumber(!firstLine);
    firstLine = false;
    out_.flushPending();
    writeEscaped(tokenizer_.line());
  }
  // As the coloured path does when it finds no further line, so that a format's line end
  // (which may close markup of the last line) sees the same numbering.
  lines_.countLine();
  writeHeldBytes();
  write(newLineText());
}

// The head of every run's loop: writes the current token (unless `writeCurrent` is false, when
// it is a nested run's lookahead that must be read again), then reads on. Whitespace is handled
// on the way (held back, or masked), so the kind returned is never Whitespace.
//
// `stops` (bit k for kind k) names the kinds the run reacts to; every other token is run text.
int CodeGenerator::nextRunToken(KeywordCase tokenCase, bool writeCurrent, unsigned stops) {
  if (stops != 0 && tokenCase == Unchanged && !strings_.maskWhitespace) {
    return nextTextToken(writeCurrent, stops);
  }
  if (writeCurrent) writeToken(true, tokenCase);
  int kind;
  while ((kind = tokenizer_.readToken()) == Whitespace) writeWhitespace();
  return kind;
}

// nextRunToken for a run that writes every token it does not stop at as it is (a string, a
// comment, a number or symbol run, the root). Token by token, each such token would flush the
// whitespace held before it and be written escaped, so the output up to the next stop is just the
// escaped line: it goes out as one stretch. Whitespace after the stretch's last token is held back
// as usual, since it belongs behind a closing tag. No keyword is looked up unless the stop needs
// it: inside the run the class changes nothing, and a lookahead the run stops at is read again
// by the state it returns to.
int CodeGenerator::nextTextToken(bool writeCurrent, unsigned stops) {
  // The line's bytes stay in place until the next line is read, which happens only once the
  // stretch is written.
  const std::string& line = tokenizer_.line();
  const bool classify = (stops & kKeywordsMatter) != 0;
  std::size_t spanStart = 0;  // [spanStart, spanEnd) of the line is text not yet written
  std::size_t spanEnd = 0;
  auto takeToken = [&] {
    const std::string_view token = tokenizer_.token();
    spanStart = static_cast<std::size_t>(token.data() - line.data());
    spanEnd = spanStart + token.size();
    tokenizer_.clearToken();
  };
  auto slice = [&line](std::size_t from, std::size_t to) {
    return std::string_view(line.data() + from, to - from);
  };
  if (writeCurrent) {
    out_.flushPending();
    if (!tokenizer_.token().empty()) takeToken();
  } else if (!tokenizer_.token().empty()) {
    // The lookahead of the state that ended: read it again.
    tokenizer_.setTextRun(!classify);
    const int kind = tokenizer_.readToken();
    tokenizer_.setTextRun(false);
    if (kind == Whitespace) {
      writeWhitespace();
    } else if (stopsRun(kind, stops)) {
      return kind;
    } else {
      out_.flushPending();
      takeToken();
    }
  }
  const std::size_t from = static_cast<std::size_t>(tokenizer_.column());
  detail::Tokenizer::TextSpan text;
  TokenKind stop = EndOfLine;
  const bool stopped = tokenizer_.readText(stops & kKindBits, classify, text, stop);
  if (text.textEnd > text.textBegin) {
    if (spanEnd == spanStart) {
      // Whitespace before the first text is held, as writeWhitespace holds it, and then flushed
      // with the held output in front of the text.
      if (text.textBegin > from) holdEscaped(slice(from, text.textBegin));
      out_.flushPending();
      spanStart = text.textBegin;
    }
    spanEnd = text.textEnd;
  } else if (spanEnd == spanStart && text.stop > from) {
    holdEscaped(slice(from, text.stop));
  }
  if (spanEnd > spanStart) {
    writeEscaped(slice(spanStart, spanEnd));
    if (text.stop > spanEnd) holdEscaped(slice(spanEnd, text.stop));
  }
  if (stopped) return stop;
  // The line is used up: its bytes are written, so the next line may replace them.
  return tokenizer_.readToken();
}

// A line break inside a run that goes on in the next line: the run is closed before the line
// end and reopened after the next line's number, so numbers never sit inside coloured markup.
void CodeGenerator::breakRunAtLineEnd(int style) {
  hold(closeTagAt(style));
  writeLineNumber(true);
  hold(openTagAt(style));
}

bool CodeGenerator::processNumberState() { return processSimpleRun(Number); }

bool CodeGenerator::processSymbolState() { return processSimpleRun(Symbol); }

bool CodeGenerator::processEscapeState() { return processSimpleRun(Escape); }

// Number, symbol and escape runs: tokens of the run's own kind join it; a run never continues
// over a line end.
bool CodeGenerator::processSimpleRun(int myKind) {
  openTag(myKind);
  // Any other kind ends the run (as a lookahead the caller reads again, keyword class and all).
  const unsigned stops = kTextRun | kKeywordsMatter | (kKindBits & ~kindBit(myKind));
  bool eof = false;
  for (;;) {
    const int kind = nextRunToken(Unchanged, true, stops);
    if (kind == EndOfInput) {
      eof = true;
      break;
    }
    if (kind == myKind) continue;
    if (kind == EndOfLine) writeLineNumber(true);
    break;  // anything else stays the current token for the caller
  }
  closeTag(myKind);
  return eof;
}

bool CodeGenerator::processKeywordState(int myKind) {
  const int keywordClass = tokenizer_.keywordClass();
  const KeywordCase tokenCase = language().isIgnoreCase() ? keywordCase_ : Unchanged;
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
    if (kind == myKind && tokenizer_.keywordClass() == keywordClass) continue;
    break;
  }
  closeKeywordTag(keywordClass);
  tokenizer_.clearKeywordClass();
  return eof;
}

bool CodeGenerator::processStringState(int enclosingKind) {
  bool alone = false;
  const Enclosure* enclosure = tokenizer_.openEnclosure(alone);
  // An enclosure of plain text is read as a string and written without a string's markup.
  const bool text = enclosure && enclosure->kind == Standard;
  const int myKind = text ? Standard : enclosingKind == Directive ? DirectiveString : String;
  if (alone) return writeLoneRun(myKind);
  // A string whose closer comes from its opener ends there only; the delimiter ids are unused.
  const int openId = enclosure ? 0 : language().delimiterId(std::string(tokenizer_.token()));
  const int delimiterStart =
      tokenizer_.column() - static_cast<int>(tokenizer_.token().size());  // 0-based
  const char rawPrefix = language().rawStringPrefix();
  const bool raw =
      enclosure ? enclosure->raw || text
                : rawPrefix != '\0' && delimiterStart > 0 &&
                      tokenizer_.line()[static_cast<std::size_t>(delimiterStart - 1)] == rawPrefix;
  const unsigned stops = kTextRun | kindBit(StringEnd) | (raw ? 0 : kindBit(Escape)) |
                         (enclosure ? 0 : kindBit(String)) |
                         (enclosure && enclosure->hostsRegions ? kindBit(Interpolation) : 0);
  const bool suspended = !enclosure && tokenizer_.suspendClosers();
  const bool outerInBody = tokenizer_.setInBody(true);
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
      const bool closes =
          !enclosure && language().delimiterId(std::string(tokenizer_.token())) == openId;
      writeToken(true, Unchanged);
      if (closes) break;
      continue;
    }
    if (kind == StringEnd) {
      const bool closes = !enclosure || tokenizer_.atCloser();
      writeToken(true, Unchanged);
      if (closes) break;
      continue;
    }
    if (kind == Interpolation) {
      // A code region: its opening and closing tokens are string text, the code between them
      // is coloured as code.
      bool aloneRegion = false;
      const bool opens = tokenizer_.openEnclosure(aloneRegion) != nullptr && !aloneRegion;
      writeToken(true, Unchanged);
      if (!opens) continue;
      closeTag(myKind);
      eof = processCodeRegion();
      openTag(myKind);
      if (eof) break;
      continue;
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
      if (enclosure && tokenizer_.enclosureEndedAtLineStart()) {
        writeLineNumber(true);
        break;
      }
      breakRunAtLineEnd(myKind);
      continue;
    }
    writeToken(true, Unchanged);  // everything else inside a string is string text
  }
  closeTag(myKind);
  tokenizer_.setInBody(outerInBody);
  if (suspended) tokenizer_.resumeClosers();
  return eof;
}

// The current token as a run of `kind` by itself: the opener of a heredoc, whose body starts on
// the next line (the rest of this one is code), or of an enclosure whose closer cannot be built.
bool CodeGenerator::writeLoneRun(int kind) {
  openTag(kind);
  writeToken(true, Unchanged);
  closeTag(kind);
  return false;
}

bool CodeGenerator::processBlockCommentState() {
  bool alone = false;
  const Enclosure* enclosure = tokenizer_.openEnclosure(alone);
  if (alone) return writeLoneRun(BlockComment);
  const int openId = enclosure ? 0 : language().delimiterId(std::string(tokenizer_.token()));
  const bool nests = !enclosure && language().nestsComments(openId);
  int nesting = 1;
  const bool suspended = !enclosure && tokenizer_.suspendClosers();
  const bool outerInBody = tokenizer_.setInBody(true);
  openTag(BlockComment);
  bool eof = false;
  for (;;) {
    const int kind =
        nextRunToken(Unchanged, true, kTextRun | kindBit(BlockCommentEnd) | kindBit(BlockComment));
    if (kind == EndOfInput) {
      eof = true;
      break;
    }
    if (enclosure) {
      if (kind == BlockCommentEnd && tokenizer_.atCloser()) {
        writeToken(true, Unchanged);
        break;
      }
      if (kind == EndOfLine) {
        if (tokenizer_.enclosureEndedAtLineStart()) {
          writeLineNumber(true);
          break;
        }
        breakRunAtLineEnd(BlockComment);
      }
      continue;
    }
    bool closing = kind == BlockCommentEnd;
    if (kind == BlockComment) {
      // Only an opener of the comment's own pair adds a level: its closer is the one counted.
      if (nests && language().delimiterId(std::string(tokenizer_.token())) == openId) ++nesting;
      // An opener without a closing word is its own closer.
      closing = !language().hasCloseDelimiter(BlockComment);
    }
    if (closing) {
      if (language().delimiterId(std::string(tokenizer_.token())) == openId && --nesting == 0) {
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
  tokenizer_.setInBody(outerInBody);
  if (suspended) tokenizer_.resumeClosers();
  return eof;
}

bool CodeGenerator::processLineCommentState() {
  if (processCommentDirective()) return lines_.inputBroken();
  const bool suspended = tokenizer_.suspendClosers();
  const bool outerInBody = tokenizer_.setInBody(true);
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
      if (lines_.previousLineSplit()) {
        // The comment goes on in the next piece of a wrapped line.
        breakRunAtLineEnd(LineComment);
        continue;
      }
      writeLineNumber(true);
      break;
    }
  }
  closeTag(LineComment);
  tokenizer_.setInBody(outerInBody);
  if (suspended) tokenizer_.resumeClosers();
  return eof;
}

bool CodeGenerator::processDirectiveState() {
  openTag(Directive);
  bool eof = false;
  for (;;) {
    const int kind = nextRunToken(Unchanged, true,
                                  kTextRun | kindBit(DirectiveEnd) | kindBit(LineComment) |
                                      kindBit(String) | kindBit(BlockComment));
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
      const char continuation = language().continuationSymbol();
      const bool continues = lines_.previousLineSplit() ||
                             (continuation != '\0' && lines_.lastLineChar() == continuation);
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
