#include "engine/Tokenizer.h"

#include <cctype>
#include <cstring>

#include "config/TextUtils.h"
#include "language/LanguageRules.h"

namespace chromasyn::detail {

namespace {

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

void Tokenizer::start() {
  line_.clear();
  column_ = 0;
  token_ = {};
  lastToken_ = {};
  keywordClass_ = 0;
  inTextRun_ = false;
  inBody_ = false;
  openerToken_ = nullptr;
  textLength_ = 0;
  buildDelimiterIndex();
  buildByteClasses();
  for (StopBytes& known : stopBytes_) known.key = 0;
  matches_.startConversion(
      language_.regexRules(), [this](const RegexRule& rule, const Regex::Matcher& search) {
        language_.notify({rule.file, rule.line,
                          "Regex switched off for the rest of the conversion ( " +
                              rule.pattern->pattern() + " ): its searches hit their limit " +
                              std::to_string(PatternMatches::kLimitHitsAllowed) + " times",
                          search.limitReason()});
      });
  matches_.reset(nullptr, nullptr, 0);
  enclosures_.start(language_);
}

int Tokenizer::nextLine() {
  const bool end = lines_.next(line_);
  column_ = 0;
  // A byte 0 ends the input where the tokenizer reaches it, so no match may run across it.
  const void* zero = std::memchr(line_.data(), '\0', line_.size());
  textLength_ =
      zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - line_.data()) : line_.size();
  matches_.reset(&language_.regexRules(), line_.data(), textLength_);
  openerToken_ = nullptr;
  // Without openers nothing can be open or waiting.
  if (enclosures_.hasOpeners()) enclosures_.newLine(line_.data(), textLength_);
  return end ? 0 : '\n';
}

// Indexes the language's delimiter table by first byte, keeping table order within each byte, so
// that a character costs a scan of the delimiters that can start with it only. Items of digits
// only are the kind numbers that close each group.
void Tokenizer::buildDelimiterIndex() {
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

// Cheap enough to redo for every conversion: the rules may have changed with the delimiters kept.
void Tokenizer::buildByteClasses() {
  byteClasses_.fill(kTextByte);
  for (std::size_t c = 0; c < 256; ++c) {
    const std::vector<Delimiter>& delimiters = delimitersByFirstByte_[c];
    if (delimiters.empty()) continue;
    // A one-byte word listed first always fits: the byte's kind is known without a look.
    if (delimiters.front().text.size() == 1) {
      byteClasses_[c] |= kOneByteDelimiter;
      oneByteKinds_[c] = static_cast<unsigned char>(delimiters.front().kind);
    } else {
      byteClasses_[c] |= kDelimiterByte;
    }
  }
  for (const RegexRule& rule : language_.regexRules()) {
    const Regex& pattern = *rule.pattern;
    const int group = rule.captureGroup < 0 ? pattern.groupCount() - 1 : rule.captureGroup;
    const std::array<bool, 256>* starts = pattern.startBytes(group);
    for (std::size_t c = 0; c < 256; ++c) {
      if (!starts || (*starts)[c]) byteClasses_[c] |= kPatternByte;
    }
  }
  // An enclosure's opener is found by tokenAt, which only bytes of a pattern class reach.
  for (const EnclosureOpener& opener : language_.enclosureOpeners()) {
    const std::array<bool, 256>* starts = opener.pattern->startBytes(opener.tokenGroup);
    for (std::size_t c = 0; c < 256; ++c) {
      if (!starts || (*starts)[c]) byteClasses_[c] |= kPatternByte;
    }
  }
  // Whitespace at a token's start is a token of its own, whatever else could start there.
  for (int c : {' ', '\t', '\v', '\f', '\r'})
    byteClasses_[static_cast<std::size_t>(c)] = kBlankByte;
}

int Tokenizer::lowerCaseKeywordClass(std::string_view word) const {
  return language_.keywordClass(changeCase(std::string(word), Lower));
}

Tokenizer::Found Tokenizer::delimiterAt(std::size_t start) const {
  const unsigned char c = static_cast<unsigned char>(line_[start]);
  // No token runs across an enclosure's closing token.
  const std::size_t lineEnd = std::min(line_.size(), enclosures_.closerStart());
  for (const Delimiter& delimiter : delimitersByFirstByte_[c]) {
    // Every word in this list starts with c, so a one-byte word has matched already.
    const std::size_t size = delimiter.text.size();
    if (size == 1 ||
        (size <= lineEnd - start &&
         std::memcmp(line_.data() + start + 1, delimiter.text.data() + 1, size - 1) == 0)) {
      return {static_cast<TokenKind>(delimiter.kind), size, -1};
    }
  }
  return {Standard, 1, -1};
}

TokenKind Tokenizer::readToken() {
  int c;
  if (!token_.empty()) {
    // Lookahead. Its kind is remembered unless it was read without its keyword class and the
    // class matters now.
    if (token_.data() == lastToken_.text && (lastToken_.classKnown || inTextRun_)) {
      if (lastToken_.keywordClass >= 0) keywordClass_ = lastToken_.keywordClass;
      return lastToken_.kind;
    }
    // Read it again from its first column.
    column_ -= static_cast<int>(token_.size()) - 1;
    c = static_cast<unsigned char>(token_[0]);
  } else {
    c = nextChar();
  }
  if (c == '\n') return EndOfLine;
  if (c == 0) return EndOfInput;
  const std::size_t start = static_cast<std::size_t>(column_ - 1);
  // An enclosure's closing token wins over everything, whitespace included.
  const Found found = start >= enclosures_.closerStart() ? closingAt(start)
                      : isWhitespaceByte(c)              ? Found{Whitespace, 1, -1}
                                                         : tokenAt(start, !inTextRun_);
  column_ = static_cast<int>(start + found.size);
  if (!inTextRun_ && found.keywordClass >= 0) keywordClass_ = found.keywordClass;
  return setToken(start, found, found.keywordClass != 0 || !inTextRun_);
}

const std::array<bool, 256>& Tokenizer::stopBytes(KindSet stops, bool classify) {
  // Keys are never 0 (a run stops at something, or it would not ask); a free slot has key 0.
  const unsigned key = (stops | (classify ? 1u << 31 : 0u)) + 1;
  std::size_t slot = (key * 0x9E3779B9u) >> 28;
  // With every slot taken (never by the engine's states) the last slot probed is made anew.
  for (std::size_t probes = 1; probes < stopBytes_.size(); ++probes) {
    if (stopBytes_[slot].key == key || stopBytes_[slot].key == 0) break;
    slot = (slot + 1) % stopBytes_.size();
  }
  StopBytes& made = stopBytes_[slot];
  if (made.key == key) return made.bytes;
  made.key = key;
  std::array<bool, 256>& bytes = made.bytes;
  bytes.fill(false);
  if (contains(stops, Standard)) {
    // A byte that starts nothing else is a token of text.
    bytes.fill(true);
  } else {
    for (std::size_t c = 0; c < 256; ++c) {
      for (const Delimiter& delimiter : delimitersByFirstByte_[c]) {
        if (contains(stops, delimiter.kind)) bytes[c] = true;
      }
    }
    for (const RegexRule& rule : language_.regexRules()) {
      const bool identifier = rule.kind == Identifier || rule.kind == Keyword;
      const bool stopping =
          identifier ? contains(stops, Standard) || (classify && contains(stops, Keyword))
                     : contains(stops, rule.kind);
      if (!stopping) continue;
      const Regex& pattern = *rule.pattern;
      const int group = rule.captureGroup < 0 ? pattern.groupCount() - 1 : rule.captureGroup;
      const std::array<bool, 256>* starts = pattern.startBytes(group);
      for (std::size_t c = 0; c < 256; ++c) {
        if (!starts || (*starts)[c]) bytes[c] = true;
      }
    }
    // Openers too, wherever they may be read: a stop they are not is passed on by tokenAt.
    const std::vector<Enclosure>& enclosures = language_.enclosures();
    for (const EnclosureOpener& opener : language_.enclosureOpeners()) {
      const TokenKind kind = enclosures[static_cast<std::size_t>(opener.enclosure)].kind;
      if (!contains(stops, kind == Standard ? String : kind)) continue;
      const std::array<bool, 256>* starts = opener.pattern->startBytes(opener.tokenGroup);
      for (std::size_t c = 0; c < 256; ++c) {
        if (!starts || (*starts)[c]) bytes[c] = true;
      }
    }
  }
  for (int c : {' ', '\t', '\v', '\f', '\r'}) bytes[static_cast<std::size_t>(c)] = false;
  return bytes;
}

bool Tokenizer::readText(KindSet stops, bool classify, TextSpan& span, TokenKind& kind) {
  const char* const line = line_.data();
  std::size_t p = static_cast<std::size_t>(column_);
  span.textBegin = span.textEnd = p;
  bool text = false;
  const bool textStops = contains(stops, Standard);  // then a byte of text is a token to stop at
  // A byte that can start an enclosure's opener is no text byte (buildByteClasses), but in a body
  // that hosts code regions their openers are read as well.
  const bool textBytes = !textStops && !(inBody_ && enclosures_.bodyHostsOpeners());
  // Ordinary tokens end where an enclosure's closing token starts.
  std::size_t end = std::min(textLength_, enclosures_.closerStart());
  // Once no byte up to the line's end can start a token to stop at, everything up to it is text,
  // provided its last token does not end in whitespace that the reader would hold back as blanks
  // behind it. (Lines are right-trimmed, but of spaces, tabs and carriage returns only, and a
  // byte 0 cuts the text short anywhere.) Only looked for in runs of text, which stop at a few
  // delimiters: where identifiers or text stop a run, the bytes to stop at are everywhere.
  const bool restIsWhole = textBytes && !classify && end == line_.size() &&
                           (end == 0 || !isWhitespaceByte(line[end - 1]));
  const std::array<bool, 256>* stopping = restIsWhole ? &stopBytes(stops, classify) : nullptr;
  std::size_t candidate = restIsWhole ? p : end;  // no byte in [p, candidate) starts a stop
  for (;;) {
    if (p >= candidate && p < end) {
      candidate = p;
      while (candidate < end && !(*stopping)[static_cast<unsigned char>(line[candidate])]) {
        ++candidate;
      }
      if (candidate == end) {
        while (!text && p < end && isWhitespaceByte(line[p])) ++p;
        if (p < end) {
          if (!text) span.textBegin = p;
          text = true;
          span.textEnd = end;
        }
        p = end;
      }
    }
    Found found;
    if (p < end) {
      const unsigned char byteClass = byteClasses_[static_cast<unsigned char>(line[p])];
      if (byteClass == kBlankByte) {
        ++p;
        continue;
      }
      if (!text) {
        span.textBegin = p;
        text = true;
      }
      if (byteClass == kTextByte && textBytes) {
        do {
          ++p;
        } while (p < end && byteClasses_[static_cast<unsigned char>(line[p])] == kTextByte);
        span.textEnd = p;
        continue;
      }
      found = tokenAt(p, classify);
    } else if (p < textLength_) {
      // An enclosure's closing token, which no whitespace gets ahead of.
      if (!text) span.textBegin = p;
      text = true;
      found = closingAt(p);
      // The body around it, if any, may close on this line too. (The bytes behind a closing
      // token are never passed whole: there was a token to stop at, the closing one.)
      end = std::min(textLength_, enclosures_.closerStart());
      candidate = end;
    } else {
      break;  // the line's end or a byte 0, which readToken reads
    }
    if (classify && found.keywordClass >= 0) keywordClass_ = found.keywordClass;
    if (contains(stops, found.kind)) {
      if (span.textBegin == p) span.textEnd = p;  // no text before it after all
      column_ = static_cast<int>(p + found.size);
      span.stop = p;
      kind = setToken(p, found, classify || found.keywordClass != 0);
      return true;
    }
    p += found.size;
    span.textEnd = p;
  }
  if (!text) span.textBegin = span.textEnd = p;
  column_ = static_cast<int>(p);
  span.stop = p;
  return false;
}

// The closing token of the open enclosure, which starts at 0-based `start` (or just before it).
// Reading it closes the enclosure.
Tokenizer::Found Tokenizer::closingAt(std::size_t start) {
  const std::size_t end = std::max(enclosures_.closerEnd(), start + 1);
  const TokenKind kind = enclosures_.closerKind();
  enclosures_.close(end);
  return {kind, end - start, -1, true};
}

const Enclosure* Tokenizer::openEnclosure(bool& alone) {
  alone = false;
  if (bodyWaiting()) return enclosures_.enterBody();
  if (token_.empty() || token_.data() != openerToken_) return nullptr;
  openerToken_ = nullptr;
  const std::size_t start = static_cast<std::size_t>(token_.data() - line_.data());
  return enclosures_.open(start, start + token_.size(), inBody_, alone);
}

}  // namespace chromasyn::detail
