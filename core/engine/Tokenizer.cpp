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
  buildDelimiterIndex();
  matches_.reset(nullptr, nullptr, 0);
  enclosures_.start(language_);
}

int Tokenizer::nextLine() {
  const bool end = lines_.next(line_);
  column_ = 0;
  // A byte 0 ends the input where the tokenizer reaches it, so no match may run across it.
  const void* zero = std::memchr(line_.data(), '\0', line_.size());
  const std::size_t length =
      zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - line_.data()) : line_.size();
  matches_.reset(&language_.regexRules(), line_.data(), length);
  openerToken_ = nullptr;
  enclosures_.newLine(line_.data(), length);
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

int Tokenizer::lowerCaseKeywordClass(std::string_view word) const {
  return language_.keywordClass(changeCase(std::string(word), Lower));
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
  // Sets token_ and remembers its kind; `keywordClass` is -1 for a token that is no identifier.
  const auto token = [this](std::size_t from, std::size_t size, TokenKind kind, int keywordClass,
                            bool classKnown = true) {
    token_ = std::string_view(line_.data() + from, size);
    lastToken_ = {token_.data(), kind, keywordClass, classKnown};
    return kind;
  };
  // An enclosure's closing token wins over everything, whitespace included; an opener wins over
  // every pattern and delimiter, and no token runs across a closing token.
  const std::size_t closerStart = enclosures_.closerStart();
  if (start >= closerStart) return closingToken(start);
  if (isWhitespaceByte(c)) return token(start, 1, Whitespace, -1);
  if (!inBody_ && enclosures_.hasOpeners()) {
    const std::size_t end = enclosures_.openerAt(start);
    if (end != EnclosureTracker::kNone) {
      column_ = static_cast<int>(end);
      openerToken_ = line_.data() + start;
      return token(start, end - start, enclosures_.openingKind(), -1);
    }
  }

  // Patterns win over delimiters.
  if (const RegexMatch* match = matches_.at(column_)) {
    const std::size_t size = std::min(static_cast<std::size_t>(match->length), closerStart - start);
    column_ += static_cast<int>(size) - 1;
    if (match->kind != Identifier && match->kind != Keyword) {
      return token(start, size, match->kind, -1);
    }
    if (inTextRun_) return token(start, size, Standard, 0, false);
    token_ = std::string_view(line_.data() + start, size);
    keywordClass_ =
        language_.isIgnoreCase() ? lowerCaseKeywordClass(token_) : language_.keywordClass(token_);
    if (keywordClass_ == 0 && match->kind == Keyword) keywordClass_ = match->keywordClass;
    return token(start, size, keywordClass_ != 0 ? Keyword : Standard, keywordClass_);
  }

  // The first listed delimiter that fits wins, not the longest.
  const std::size_t lineEnd = std::min(line_.size(), closerStart);
  for (const Delimiter& delimiter : delimitersByFirstByte_[static_cast<std::size_t>(c)]) {
    // Every word in this list starts with c, so a one-byte word has matched already.
    const std::size_t size = delimiter.text.size();
    if (size == 1 ||
        (start < lineEnd && size <= lineEnd - start &&
         std::memcmp(line_.data() + start + 1, delimiter.text.data() + 1, size - 1) == 0)) {
      column_ += static_cast<int>(size) - 1;
      return token(start, size, static_cast<TokenKind>(delimiter.kind), -1);
    }
  }
  return token(start, 1, Standard, -1);
}

// The closing token of the open enclosure, which starts at 0-based `start` (or just before it).
TokenKind Tokenizer::closingToken(std::size_t start) {
  const std::size_t end = std::max(enclosures_.closerEnd(), start + 1);
  const TokenKind kind = enclosures_.closerKind();
  enclosures_.close();
  column_ = static_cast<int>(end);
  token_ = std::string_view(line_.data() + start, end - start);
  lastToken_ = {token_.data(), kind, -1, true, true};
  return kind;
}

const Enclosure* Tokenizer::openEnclosure(bool& alone) {
  alone = false;
  if (bodyWaiting()) return enclosures_.enterBody();
  if (token_.empty() || token_.data() != openerToken_) return nullptr;
  openerToken_ = nullptr;
  const std::size_t end = static_cast<std::size_t>(token_.data() - line_.data()) + token_.size();
  return enclosures_.open(end, alone);
}

}  // namespace chromasyn::detail
