#include "engine/LineSource.h"

#include <cstring>
#include <istream>
#include <utility>

#include "reformat/IndentationScheme.h"
#include "reformat/Reformatter.h"

namespace chromasyn::detail {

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

// Input is read from the stream's buffer in blocks of this size.
constexpr std::size_t kInputBlock = 1 << 16;

}  // namespace

LineSource::LineSource() = default;

LineSource::~LineSource() = default;

bool LineSource::initIndentationScheme(const std::string& path) {
  if (formatter_) return true;
  IndentationScheme scheme;
  if (!readIndentationScheme(path, scheme)) return false;
  formatter_ = Reformatter::create(scheme);  // none when built without the library
  return formatter_ != nullptr;
}

void LineSource::start(std::istream& in) {
  input_ = &in;
  inPos_ = inEnd_ = 0;
  inputDrained_ = false;
  lineNumber_ = 0;
  lastLineChar_ = '\0';
  previousLineSplit_ = false;
  exhausted_ = false;
  wrapper_.resetCounter();
}

bool LineSource::inputBroken() const { return input_ && input_->bad(); }

bool LineSource::next(std::string& line) {
  // Asked by piece number rather than by lineNumber_ - 1, because a comment directive takes a
  // line out of the numbering while the wrapper still counts it.
  previousLineSplit_ = wrapper_.isActive() && wrapper_.wasWrapped(wrapper_.pieceCount());
  bool end = false;
  if (wrapper_.isActive() && !wrapper_.wrapsLines()) {
    // Tabs expand, nothing wraps: most lines have no tab and need no trip through the wrapper.
    end = readLine(line, line);
    if (line.find('\t') != std::string::npos) {
      wrapper_.setLine(std::move(line));
      wrapper_.nextLine(line);
    }
  } else if (wrapper_.isActive()) {
    if (!wrapper_.hasMoreLines()) {
      end = readLine(rawLine_, line);
      wrapper_.setLine(std::move(rawLine_));
    }
    wrapper_.nextLine(line);
  } else {
    end = readLine(line, line);
  }
  ++lineNumber_;
  if (end) exhausted_ = true;
  std::size_t kept = line.size();
  while (kept > 0 && (line[kept - 1] == ' ' || line[kept - 1] == '\t' || line[kept - 1] == '\r')) {
    --kept;
  }
  line.resize(kept);
  return end;
}

bool LineSource::readLine(std::string& into, const std::string& previous) {
  if (!previous.empty()) lastLineChar_ = previous.back();
  // "At most maxLines_ lines": also when pieces of wrapped lines have carried the count past it.
  if (maxLinesReached()) {
    into.clear();
    return true;
  }
  if (reformatAllowed_ && formatter_ && formatter_->hasSource()) {
    if (!formatter_->hasMoreLines()) {
      into.clear();
      return true;
    }
    into = formatter_->nextLine();
    return false;
  }
  return !nextRaw(into);
}

bool LineSource::nextRaw(std::string& line) {
  // As std::getline: false only when the input has ended with nothing read. Reads the stream's
  // buffer in blocks and cuts lines with memchr, which costs a fraction of getline's per-line
  // stream bookkeeping.
  line.clear();
  if (!input_) return false;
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

bool LineSource::isText(std::istream& in) {
  if (in.tellg() == std::streampos(-1)) {
    in.clear();
    return true;
  }
  char head[8] = {};
  in.read(head, sizeof head);
  const Signature* found = nullptr;
  for (const Signature& signature : kSignatures) {
    if (std::memcmp(head, signature.bytes, signature.length) == 0) {
      found = &signature;
      break;
    }
  }
  const bool byteOrderMark = found == &kSignatures[0];
  in.clear();
  in.seekg(byteOrderMark ? 3 : 0);
  return !found || byteOrderMark;
}

}  // namespace chromasyn::detail
