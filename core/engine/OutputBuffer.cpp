/*
 * Gathers output text in one memory block and hands it to a stream when the block is full, or lets
 * the block grow into the whole document when there is no stream. Bytes that the format must
 * change are replaced from a 256-entry table, and the stretches between them are found by a scan
 * and copied whole. A conversion runs from start() through the writes to finish(), after which
 * takeDocument() yields the text of a run without a stream. A stream failure is remembered until
 * the next start().
 */
#include "engine/OutputBuffer.h"

#include <algorithm>
#include <ostream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chromasyn::detail {

void OutputBuffer::start(std::ostream* out, std::size_t expectedSize) {
  out_ = out;
  failed_ = false;
  repeatLeadingLineFeed_ = false;
  pendingSize_ = 0;
  const std::size_t size = std::max(kBlock, expectedSize);
  if (buffer_.size() < size) buffer_.resize(size);
  placeCursor(0);
}

void OutputBuffer::finish() {
  flushBuffer();
  // A stream may report a failed write only when it is flushed, so the state is checked once more
  // here.
  if (out_) {
    out_->flush();
    if (out_->fail()) failed_ = true;
  }
  out_ = nullptr;
}

std::string OutputBuffer::takeDocument() {
  std::string document;
  // Cuts off the unused tail, as the buffer's size is its capacity rather than the length of the
  // text. The swap leaves the buffer empty, and start() enlarges it again.
  buffer_.resize(used());
  document.swap(buffer_);
  placeCursor(0);
  return document;
}

void OutputBuffer::flushBuffer() {
  if (!out_ || cursor_ == buffer_.data()) return;  // without a stream the buffer is the document
  out_->write(buffer_.data(), static_cast<std::streamsize>(used()));
  if (out_->fail()) failed_ = true;
  placeCursor(0);
}

void OutputBuffer::writeSlow(std::string_view text) {
  // Returns before the flag is looked at, so an empty token does not use up the repeated line
  // feed.
  if (text.empty()) return;
  if (repeatLeadingLineFeed_) {
    // Cleared before the writes below, which would otherwise come back into this branch.
    repeatLeadingLineFeed_ = false;
    placeCursor(used());
    if (text.front() == '\n') write(std::string_view("\n", 1));
    write(text);
    return;
  }
  if (out_) {
    // Earlier text must leave first, or a long token written directly would overtake it.
    flushBuffer();
    if (text.size() >= buffer_.size()) {
      // A long token goes to the stream as it is, so that the buffer keeps its size.
      out_->write(text.data(), static_cast<std::streamsize>(text.size()));
      if (out_->fail()) failed_ = true;
      return;
    }
  } else {
    // Resizing can move the storage, so the position is kept as an offset. With 100 bytes, 90 used
    // and 50 to add, the size becomes max(200, 140) = 200.
    const std::size_t kept = used();
    buffer_.resize(std::max(buffer_.size() * 2, kept + text.size()));
    placeCursor(kept);
  }
  std::memcpy(cursor_, text.data(), text.size());
  cursor_ += text.size();
}

void OutputBuffer::growPending(std::size_t more) {
  const std::size_t capacity =
      std::max({pendingCapacity_ * 2, pendingSize_ + more, std::size_t{1024}});
  std::unique_ptr<char[]> grown(new char[capacity]);
  if (pendingSize_ > 0) std::memcpy(grown.get(), pending_.get(), pendingSize_);
  pending_ = std::move(grown);
  pendingCapacity_ = capacity;
}

void OutputBuffer::learnEscapedBytes() {
  printableEscapeCount_ = 0;
  controlsEscaped_ = highEscaped_ = false;
  // The summary must be rebuilt whenever keepsByte_ changes, since the wide scan passes over bytes
  // it does not flag. Too many changed printable bytes turn that scan off.
  wideScan_ = true;
  for (int c = 0; c < 256; ++c) {
    if (keepsByte_[static_cast<std::size_t>(c)]) continue;
    if (c < 0x20) {
      controlsEscaped_ = true;
    } else if (c >= 0x7F) {
      highEscaped_ = true;
    } else if (printableEscapeCount_ < kMaxPrintableEscapes) {
      printableEscapes_[printableEscapeCount_++] = static_cast<char>(c);
    } else {
      wideScan_ = false;
    }
  }
}

std::size_t OutputBuffer::keptPrefix(const char* text, std::size_t n) const {
  std::size_t i = 0;
#if defined(__SSE2__)
  if (wideScan_) {
    // Bytes the table may change, 16 at a time: a superset (all of 0x7F and up, all controls)
    // that the table then settles byte by byte.
    const __m128i controlTop = _mm_set1_epi8(0x1F);
    const __m128i del = _mm_set1_epi8(0x7F);
    while (i + 16 <= n) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      __m128i hit = _mm_setzero_si128();
      // An unsigned minimum with 0x1F leaves only bytes up to 0x1F unchanged; the maximum with
      // 0x7F likewise picks out 0x7F and up.
      if (controlsEscaped_) hit = _mm_cmpeq_epi8(_mm_min_epu8(v, controlTop), v);
      if (highEscaped_) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(_mm_max_epu8(v, del), v));
      for (std::size_t k = 0; k < printableEscapeCount_; ++k) {
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(printableEscapes_[k])));
      }
      unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
      // Bit k stands for byte k, so the lowest set bit is the earliest candidate. One that the
      // table keeps is cleared and the next tried: bits 0b1010 check byte 1, then byte 3.
      while (bits != 0) {
        const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(bits));
        if (!keepsByte_[static_cast<unsigned char>(text[at])]) return at;
        bits &= bits - 1;
      }
      i += 16;
    }
  }
#endif
  while (i < n && keepsByte_[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

void OutputBuffer::appendEscaped(std::string& out, std::string_view text) const {
  // Most bytes of source text come back unchanged from every format: copy those in runs.
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* run = p;
    if (end - p >= 16) {
      p += keptPrefix(p, static_cast<std::size_t>(end - p));
    } else {
      while (p < end && keepsByte_[static_cast<unsigned char>(*p)]) ++p;
    }
    out.append(run, static_cast<std::size_t>(p - run));
    if (p == end) break;
    out += escapes_[static_cast<unsigned char>(*p)];
    ++p;
  }
}

// Nothing checks the space here: `out` must have room for the text at its longest escape per byte.
// Returns the position behind the last byte written.
char* OutputBuffer::escapeLongInto(char* out, std::string_view text) const {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const std::size_t kept = keptPrefix(p, static_cast<std::size_t>(end - p));
    copyBytes(out, p, kept);
    out += kept;
    p += kept;
    if (p == end) break;
    const std::string& e = escapes_[static_cast<unsigned char>(*p)];
    std::memcpy(out, e.data(), e.size());
    out += e.size();
    ++p;
  }
  return out;
}

void OutputBuffer::writeEscapedSlow(std::string_view text) {
  if (text.empty()) return;
  if (repeatLeadingLineFeed_) {
    // Goes through write() so that the pending line feed is dealt with. The table is used even for
    // a kept byte, so it needs an entry for those too.
    write(escapes_[static_cast<unsigned char>(text.front())]);
    text.remove_prefix(1);
  }
  // Worst case: 100 bytes with a longest escape of 6 need 600 free bytes. Otherwise each run and
  // escape goes through write(), which makes room as needed.
  if (text.size() * longestEscape_ <= static_cast<std::size_t>(limit_ - cursor_)) {
    cursor_ = escapeInto(cursor_, text);
    return;
  }
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const std::size_t kept = keptPrefix(p, static_cast<std::size_t>(end - p));
    write(std::string_view(p, kept));
    p += kept;
    if (p == end) break;
    write(escapes_[static_cast<unsigned char>(*p)]);
    ++p;
  }
}

}  // namespace chromasyn::detail
