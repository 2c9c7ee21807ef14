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

namespace {

bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimRight(std::string_view text) {
  std::size_t kept = text.size();
  while (kept > 0 && isTrimmed(text[kept - 1])) --kept;
  return text.substr(0, kept);
}

}  // namespace

bool LineSource::next(std::string& line) {
  bool end = false;
  if (wrapper_.wrapsLines()) {
    // Asked by piece number rather than by lineNumber_ - 1, because a comment directive takes a
    // line out of the numbering while the wrapper still counts it.
    previousLineSplit_ = wrapper_.wasWrapped(wrapper_.pieceCount());
    if (!wrapper_.hasMoreLines()) {
      std::string_view raw;
      end = readLine(raw, line);
      rawLine_.assign(raw.data(), raw.size());
      wrapper_.setLine(std::move(rawLine_));
    }
    wrapper_.nextLine(line);
    line.resize(trimRight(line).size());
  } else {
    // One copy from the input into the line, tabs expanded on the way. Trimming first keeps the
    // same text: tabs become spaces, and trailing spaces, tabs and carriage returns all go.
    std::string_view raw;
    end = readLine(raw, line);
    raw = trimRight(raw);
    if (wrapper_.expandsTabs() && raw.find('\t') != std::string_view::npos) {
      wrapper_.expandTabsOf(raw, line);
    } else {
      // clear() and append() cost less than assign(), which allows for overlapping text.
      line.clear();
      line.append(raw.data(), raw.size());
    }
  }
  ++lineNumber_;
  if (end) exhausted_ = true;
  return end;
}

bool LineSource::readLine(std::string_view& into, const std::string& previous) {
  if (!previous.empty()) lastLineChar_ = previous.back();
  into = {};
  // "At most maxLines_ lines": also when pieces of wrapped lines have carried the count past it.
  if (maxLinesReached()) return true;
  if (reformatAllowed_ && formatter_ && formatter_->hasSource()) {
    if (!formatter_->hasMoreLines()) return true;
    reformatted_ = formatter_->nextLine();
    into = reformatted_;
    return false;
  }
  return !nextRawView(into);
}

bool LineSource::nextRaw(std::string& line) {
  std::string_view view;
  const bool read = nextRawView(view);
  line.assign(view.data(), view.size());
  return read;
}

bool LineSource::nextRawView(std::string_view& line) {
  // As std::getline: false only when the input has ended with nothing read. Reads the stream's
  // buffer in blocks and cuts lines with memchr, which costs a fraction of getline's per-line
  // stream bookkeeping. A line that lies in one block is handed out where it lies; one that runs
  // over the end of a block is gathered in spill_.
  line = {};
  if (!input_) return false;
  bool spilled = false;
  spill_.clear();
  for (;;) {
    if (inPos_ == inEnd_) {
      if (inputDrained_ || !refill()) {
        if (spilled) line = spill_;
        return spilled;
      }
    }
    const char* from = inBuffer_.data() + inPos_;
    const std::size_t available = inEnd_ - inPos_;
    const void* lineFeed = std::memchr(from, '\n', available);
    if (lineFeed) {
      const std::size_t length =
          static_cast<std::size_t>(static_cast<const char*>(lineFeed) - from);
      inPos_ += length + 1;
      if (!spilled) {
        line = std::string_view(from, length);
        return true;
      }
      spill_.append(from, length);
      line = spill_;
      return true;
    }
    spill_.append(from, available);
    spilled = true;
    inPos_ = inEnd_;
  }
}

bool LineSource::refill() {
  if (inBuffer_.size() < kInputBlock) inBuffer_.resize(kInputBlock);
  std::streambuf* source = input_->rdbuf();
  const std::streamsize n =
      source && input_->good()
          ? source->sgetn(inBuffer_.data(), static_cast<std::streamsize>(inBuffer_.size()))
          : 0;
  if (n <= 0) {
    inputDrained_ = true;
    input_->setstate(std::ios::eofbit);
    return false;
  }
  inPos_ = 0;
  inEnd_ = static_cast<std::size_t>(n);
  return true;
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
