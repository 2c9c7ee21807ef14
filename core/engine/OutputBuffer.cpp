#include "engine/OutputBuffer.h"

#include <algorithm>
#include <ostream>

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

void OutputBuffer::appendEscaped(std::string& out, std::string_view text) const {
  // Most bytes of source text come back unchanged from every format: copy those in runs.
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* run = p;
    while (p < end && keepsByte_[static_cast<unsigned char>(*p)]) ++p;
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
  if (text.size() <= (buffer_.size() - used_) / longestEscape_) {
    // Even with every byte escaped the text fits the buffer: escape straight into it.
    char* out = buffer_.data() + used_;
    for (char c : text) {
      const unsigned char byte = static_cast<unsigned char>(c);
      if (keepsByte_[byte]) {
        *out++ = c;
      } else {
        const std::string& e = escapes_[byte];
        std::memcpy(out, e.data(), e.size());
        out += e.size();
      }
    }
    used_ = static_cast<std::size_t>(out - buffer_.data());
    return;
  }
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* run = p;
    while (p < end && keepsByte_[static_cast<unsigned char>(*p)]) ++p;
    write(std::string_view(run, static_cast<std::size_t>(p - run)));
    if (p == end) break;
    write(escapes_[static_cast<unsigned char>(*p)]);
    ++p;
  }
}

}  // namespace chromasyn::detail
