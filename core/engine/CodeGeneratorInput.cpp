// Input lines and pattern pre-matching of CodeGenerator.
#include <cstring>
#include <istream>
#include <utility>

#include "engine/CodeGenerator.h"
#include "reformat/Reformatter.h"

namespace chromasyn {

namespace {

struct Signature {
  const char* bytes;
  std::size_t length;
};

// Start of a file that marks it as binary; the first, the UTF-8 byte-order mark, is skipped
// instead.
const Signature kSignatures[] = {
    {"\xEF\xBB\xBF", 3}, {"GIF8", 4},    {"\x89PNG", 4},          {"\xFF\xD8\xFF", 3},
    {"BM", 2},           {"%PDF", 4},    {"\xCA\xFE\xBA\xBE", 4}, {"Rar!", 4},
    {"PK\x03\x04", 4},   {"**ACE**", 7}, {"\x1F\x8B", 2},         {"BZ", 2},
};

}  // namespace

int CodeGenerator::nextInputLine() {
  // Whether the line that ends now was cut by the wrapper. Asked by piece number rather than by
  // lineNumber_ - 1, because a comment directive takes a line out of the numbering while the
  // wrapper still counts it.
  previousLineSplit_ = wrapper_.isActive() && wrapper_.wasWrapped(wrapper_.pieceCount());
  bool end = false;
  if (wrapper_.isActive() && !wrapper_.wrapsLines()) {
    // Tabs expand, nothing wraps: most lines have no tab and need no trip through the wrapper.
    end = readLine(line_);
    if (line_.find('\t') != std::string::npos) {
      wrapper_.setLine(std::move(line_));
      wrapper_.nextLine(line_);
    }
  } else if (wrapper_.isActive()) {
    if (!wrapper_.hasMoreLines()) {
      end = readLine(rawLine_);
      wrapper_.setLine(std::move(rawLine_));
    }
    wrapper_.nextLine(line_);
  } else {
    end = readLine(line_);
  }
  linePos_ = 0;
  ++lineNumber_;
  if (end) linesExhausted_ = true;
  std::size_t kept = line_.size();  // right-trimmed
  while (kept > 0 &&
         (line_[kept - 1] == ' ' || line_[kept - 1] == '\t' || line_[kept - 1] == '\r')) {
    --kept;
  }
  line_.resize(kept);
  matchPatterns();
  return end ? 0 : '\n';
}

bool CodeGenerator::readLine(std::string& line) {
  if (linePos_ > 0 && static_cast<std::size_t>(linePos_) <= line_.size()) {
    lastLineChar_ = line_[static_cast<std::size_t>(linePos_ - 1)];
  }
  // "At most maxLines_ lines": also when pieces of wrapped lines have carried the count past it.
  if (maxLines_ >= 0 && lineNumber_ >= maxLines_) {
    line.clear();
    return true;
  }
  // The single place input lines come from.
  if (reformatAllowed_ && formatterActive_ && formatter_->hasSource()) {
    if (!formatter_->hasMoreLines()) {
      line.clear();
      return true;
    }
    line = formatter_->nextLine();
    return false;
  }
  if (!readInputLine(line)) {
    line.clear();
    return true;
  }
  return false;
}

bool CodeGenerator::readInputLine(std::string& line) {
  // As std::getline: false only when the input has ended with nothing read. Reads the stream's
  // buffer in blocks and cuts lines with memchr, which costs a fraction of getline's per-line
  // stream bookkeeping.
  line.clear();
  if (!input_) return false;
  constexpr std::size_t kInputBlock = 1 << 16;
  for (;;) {
    if (inPos_ == inEnd_) {
      if (inputDrained_) return !line.empty();
      if (inBuffer_.size() < kInputBlock) inBuffer_.resize(kInputBlock);
      std::streambuf* source = input_->rdbuf();
      const std::streamsize n =
          source && input_->good()
              ? source->sgetn(inBuffer_.data(), static_cast<std::streamsize>(inBuffer_.size()))
              : 0;
      if (n <= 0) {
        inputDrained_ = true;
        input_->setstate(std::ios::eofbit);
        return !line.empty();
      }
      inPos_ = 0;
      inEnd_ = static_cast<std::size_t>(n);
    }
    const char* from = inBuffer_.data() + inPos_;
    const std::size_t available = inEnd_ - inPos_;
    const void* lineFeed = std::memchr(from, '\n', available);
    if (lineFeed) {
      const std::size_t length =
          static_cast<std::size_t>(static_cast<const char*>(lineFeed) - from);
      line.append(from, length);
      inPos_ += length + 1;
      return true;
    }
    line.append(from, available);
    inPos_ = inEnd_;
  }
}

void CodeGenerator::matchPatterns() {
  // A byte 0 ends the input where the tokenizer reaches it, so no match may run across it.
  const void* zero = std::memchr(line_.data(), '\0', line_.size());
  const std::size_t length =
      zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - line_.data()) : line_.size();
  regexMatches_.reset(&language_.regexRules(), line_.data(), length);
}

bool CodeGenerator::isTextInput() {
  if (!input_) return false;
  if (input_->tellg() == std::streampos(-1)) {
    input_->clear();
    return true;
  }
  char head[8] = {};
  input_->read(head, sizeof head);
  const Signature* found = nullptr;
  for (const Signature& signature : kSignatures) {
    if (std::memcmp(head, signature.bytes, signature.length) == 0) {
      found = &signature;
      break;
    }
  }
  const bool byteOrderMark = found == &kSignatures[0];
  input_->clear();
  input_->seekg(byteOrderMark ? 3 : 0);
  return !found || byteOrderMark;
}

}  // namespace chromasyn
