#include "engine/OutputBuffer.h"

#include <algorithm>
#include <ostream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace chromasyn::detail {

void OutputBuffer::start(std::ostream* out, std::size_t expectedSize) {
  out_ = out;
  used_ = 0;
  failed_ = false;
  repeatLeadingLineFeed_ = false;
  pending_.clear();
  const std::size_t size = std::max(kBlock, expectedSize);
  if (buffer_.size() < size) buffer_.resize(size);
}

void OutputBuffer::finish() {
  flushBuffer();
  if (out_) {
    out_->flush();
    if (out_->fail()) failed_ = true;
  }
  out_ = nullptr;
}

std::string OutputBuffer::takeDocument() {
  std::string document;
  buffer_.resize(used_);
  used_ = 0;
  document.swap(buffer_);
  return document;
}

void OutputBuffer::flushBuffer() {
  if (used_ == 0 || !out_) return;  // without a stream the buffer is the document
  out_->write(buffer_.data(), static_cast<std::streamsize>(used_));
  if (out_->fail()) failed_ = true;
  used_ = 0;
}

void OutputBuffer::writeSlow(std::string_view text) {
  if (text.empty()) return;
  if (repeatLeadingLineFeed_) {
    repeatLeadingLineFeed_ = false;
    if (text.front() == '\n') write(std::string_view("\n", 1));
    write(text);
    return;
  }
  if (out_) {
    flushBuffer();
    if (text.size() >= buffer_.size()) {
      // A long token goes to the stream as it is, so that the buffer keeps its size.
      out_->write(text.data(), static_cast<std::streamsize>(text.size()));
      if (out_->fail()) failed_ = true;
      return;
    }
  } else {
    buffer_.resize(std::max(buffer_.size() * 2, used_ + text.size()));
  }
  std::memcpy(buffer_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

void OutputBuffer::learnEscapedBytes() {
  printableEscapeCount_ = 0;
  controlsEscaped_ = highEscaped_ = false;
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
      if (controlsEscaped_) hit = _mm_cmpeq_epi8(_mm_min_epu8(v, controlTop), v);
      if (highEscaped_) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(_mm_max_epu8(v, del), v));
      for (std::size_t k = 0; k < printableEscapeCount_; ++k) {
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8(printableEscapes_[k])));
      }
      unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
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

void OutputBuffer::writeEscaped(std::string_view text) {
  if (text.empty()) return;
  if (repeatLeadingLineFeed_) {
    write(escapes_[static_cast<unsigned char>(text.front())]);
    text.remove_prefix(1);
  }
  const char* p = text.data();
  const char* const end = p + text.size();
  if (text.size() * longestEscape_ <= buffer_.size() - used_) {
    // Even with every byte escaped the text fits the buffer: escape straight into it. Most
    // tokens are shorter than a wide scan's step and go byte by byte.
    char* out = buffer_.data() + used_;
    if (text.size() < 16) {
      for (; p < end; ++p) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (keepsByte_[byte]) {
          *out++ = static_cast<char>(byte);
        } else {
          const std::string& e = escapes_[byte];
          std::memcpy(out, e.data(), e.size());
          out += e.size();
        }
      }
    }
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
    used_ = static_cast<std::size_t>(out - buffer_.data());
    return;
  }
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
