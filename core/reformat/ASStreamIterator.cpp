/*
 * Splits a stream buffer into lines and queues them for a formatter that looks ahead. A line goes
 * from readLine() through buffer_ into ahead_, where a peek indexes it by peekCount_ and
 * nextLine() removes it from the front. Once feedEnded_ is set, no line joins the queue, and
 * takeRawLine() drains the queue, then longLine_, then the stream, which keeps input order.
 */
#include "reformat/ASStreamIterator.h"

#include <climits>
#include <streambuf>
#include <utility>

namespace chromasyn {

namespace {

using Traits = std::char_traits<char>;

bool isLineEnd(Traits::int_type c) {
  return Traits::eq_int_type(c, Traits::to_int_type('\n')) ||
         Traits::eq_int_type(c, Traits::to_int_type('\r'));
}

}  // namespace

ASStreamIterator::ASStreamIterator(std::istream& input) : input_(input) {
  buffer_.reserve(200);
  // A stream that cannot seek reports -1; offsets then count from 0 at the point where the
  // iterator was created.
  if (std::streambuf* buf = input_.rdbuf()) {
    std::streamoff here = buf->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (here >= 0) origin_ = here;
  }
  readEnd_ = origin_;
  returnedEnd_ = origin_;
}

void ASStreamIterator::readLine() const {
  buffer_.clear();
  std::streambuf* buf = input_.rdbuf();
  Traits::int_type c = buf ? buf->sbumpc() : Traits::eof();
  while (!Traits::eq_int_type(c, Traits::eof()) && !isLineEnd(c)) {
    buffer_.push_back(Traits::to_char_type(c));
    c = buf->sbumpc();
  }
  readEnd_ += static_cast<std::streamoff>(buffer_.size());
  if (Traits::eq_int_type(c, Traits::eof())) {
    endOfInput_ = true;
    finalLineEmpty_ = buffer_.empty();
    input_.setstate(std::ios_base::eofbit);
    return;
  }
  ++readEnd_;
  // CR LF and LF CR are one line end each; the pair's second half is taken along.
  Traits::int_type next = buf->sgetc();
  // Only a differing second half is consumed: "a\r\nb" puts readEnd_ at 3, while in "a\n\nb" the
  // second LF stays and yields an empty line.
  if (isLineEnd(next) && !Traits::eq_int_type(next, c)) {
    buf->sbumpc();
    ++readEnd_;
  }
}

bool ASStreamIterator::readAhead() const {
  if (!canReadAhead()) return false;
  readLine();
  if (buffer_.size() > kMaxFormattedLine) {
    feedEnded_ = true;
    longLine_ = buffer_;
    return false;
  }
  ahead_.push_back(Line{buffer_, readEnd_});
  return true;
}

std::streamoff ASStreamIterator::getPeekStart() const { return peeking_ ? returnedEnd_ : 0; }

int ASStreamIterator::getStreamLength() const {
  std::streambuf* buf = input_.rdbuf();
  if (buf == nullptr) return -1;
  const std::streamoff here = buf->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  if (here < 0) return -1;
  const std::streamoff end = buf->pubseekoff(0, std::ios_base::end, std::ios_base::in);
  // Restored even when seeking to the end failed, because readLine() goes on from this position.
  buf->pubseekpos(here, std::ios_base::in);
  if (end < 0) return -1;
  return end > INT_MAX ? INT_MAX : static_cast<int>(end);
}

bool ASStreamIterator::hasMoreLines() const {
  // Lines the running peek has handed out no longer count: with two queued and both peeked, a
  // third must be read.
  const std::size_t unread = peeking_ ? peekCount_ : 0;
  return ahead_.size() > unread || readAhead();
}

std::string ASStreamIterator::nextLine(bool /*emptyLineWasDeleted*/) {
  // The peek must end first, since pop_front() would shift the positions that peekCount_ counts.
  peekReset();
  // A failed read leaves linesReturned_ alone; while that is 0, Reformatter drops the formatter's
  // empty answer.
  if (ahead_.empty() && !readAhead()) return std::string();
  Line line = std::move(ahead_.front());
  ahead_.pop_front();
  returnedEnd_ = line.end;
  ++linesReturned_;
  return std::move(line.text);
}

std::string ASStreamIterator::peekNextLine() {
  peeking_ = true;
  if (peekCount_ == ahead_.size() && !readAhead()) return std::string();
  return ahead_[peekCount_++].text;
}

void ASStreamIterator::peekReset() {
  peeking_ = false;
  peekCount_ = 0;
}

std::streamoff ASStreamIterator::tellg() {
  if (peeking_ && peekCount_ > 0) return ahead_[peekCount_ - 1].end;
  return returnedEnd_;
}

bool ASStreamIterator::hasRawLines() const {
  return feedEnded_ && (!ahead_.empty() || longLine_ || !endOfInput_);
}

std::string ASStreamIterator::takeRawLine() {
  if (!feedEnded_) return std::string();
  std::string line;
  if (!ahead_.empty()) {
    line = std::move(ahead_.front().text);
    ahead_.pop_front();
  } else if (longLine_) {
    line = std::move(*longLine_);
    longLine_.reset();
  } else if (!endOfInput_) {
    readLine();
    line = buffer_;
  }
  return line;
}

}  // namespace chromasyn
