#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chromasyn::detail {

// The output of one conversion on its way to the stream: collected in a buffer and passed on in
// large blocks, or kept whole as the document when there is no stream. Also holds `pending`,
// the output held back until the next token or closing tag (whitespace after a run's last token
// must land behind its closing markup), and the format's escaping as a table by byte value.
class OutputBuffer {
 public:
  // Output is handed to the stream in blocks of about this size: more than the buffers of the
  // file streams, which then pass each block on as it is instead of copying it.
  static constexpr std::size_t kBlock = 1 << 18;

  // Starts a conversion into `out`; with none, the document stays in the buffer for
  // takeDocument(). `expectedSize` is room to keep ready for a collected document, so that the
  // buffer seldom grows (a growth copies it). Empties pending and forgets an earlier write error.
  void start(std::ostream* out, std::size_t expectedSize = 0);
  // Passes what is buffered to the stream and flushes the stream; nothing without one.
  void finish();
  // The collected document (no stream); the buffer is empty afterwards.
  std::string takeDocument();
  // Whether the stream reported an error since start().
  bool failed() const { return failed_; }

  void write(std::string_view text) {
    // The common case inline: a text that fits the buffer. Token text and markup pass here
    // several times per token.
    if (text.size() <= static_cast<std::size_t>(limit_ - cursor_)) {
      copyBytes(cursor_, text.data(), text.size());
      cursor_ += text.size();
      return;
    }
    writeSlow(text);
  }
  // write() for a text of a store that holds at least kPadding readable bytes from its start:
  // a short one goes out in one copy of fixed size. Markup passes here several times per run.
  static constexpr std::size_t kPadding = 32;
  void writePadded(const char* text, std::size_t size) {
    if (size <= kPadding && static_cast<std::size_t>(limit_ - cursor_) >= kPadding) {
      std::memcpy(cursor_, text, kPadding);
      cursor_ += size;
      return;
    }
    write(std::string_view(text, size));
  }
  // The next write that starts with a line feed writes a second line feed before it; any other
  // first byte cancels. (HTML parsers drop a line feed that directly follows a <pre> start tag.)
  void repeatLeadingLineFeed() {
    repeatLeadingLineFeed_ = true;
    limit_ = cursor_;  // so that the next write that is not empty takes the slow path
  }

  // ---- Held-back output ----

  void hold(std::string_view text) {
    if (text.size() > pendingCapacity_ - pendingSize_) growPending(text.size());
    copyBytes(pending_.get() + pendingSize_, text.data(), text.size());
    pendingSize_ += text.size();
  }
  // The table's escape of every byte of `text`, held back. Only with a table.
  void holdEscaped(std::string_view text) {
    if (text.size() * longestEscape_ > pendingCapacity_ - pendingSize_) {
      growPending(text.size() * longestEscape_);
    }
    pendingSize_ =
        static_cast<std::size_t>(escapeInto(pending_.get() + pendingSize_, text) - pending_.get());
  }
  void flushPending() {
    if (pendingSize_ == 0) return;
    write(std::string_view(pending_.get(), pendingSize_));
    pendingSize_ = 0;
  }

  // ---- Escaping by table ----

  // Asks `escape` for every byte value once; the escaping functions below then use the answers.
  // For a format whose escape of a byte depends on that byte alone.
  template <typename Escape>
  void useEscapeTable(Escape&& escape) {
    useNoEscapeTable();
    escapes_.reserve(256);
    for (int c = 0; c < 256; ++c) {
      escapes_.push_back(escape(static_cast<unsigned char>(c)));
      const std::string& e = escapes_.back();
      keepsByte_[static_cast<std::size_t>(c)] = e.size() == 1 && e[0] == static_cast<char>(c);
      if (e.size() > longestEscape_) longestEscape_ = e.size();
    }
    learnEscapedBytes();
  }
  void useNoEscapeTable() {
    escapes_.clear();
    longestEscape_ = 1;
  }
  bool hasEscapeTable() const { return !escapes_.empty(); }
  // The table's escape of every byte of `text`, in order. Only with a table.
  void writeEscaped(std::string_view text) {
    // Even with every byte escaped the text fits the buffer: escape straight into it.
    if (text.size() * longestEscape_ <= static_cast<std::size_t>(limit_ - cursor_)) {
      cursor_ = escapeInto(cursor_, text);
      return;
    }
    writeEscapedSlow(text);
  }
  void appendEscaped(std::string& out, std::string_view text) const;

 private:
  // Where the bytes the table changes lie, for a scan of 16 bytes a step: the printable ones one
  // by one, the control bytes and those from 0x7F up as ranges.
  void learnEscapedBytes();
  // How many bytes at the start of the `n` at `text` the table keeps as they are.
  std::size_t keptPrefix(const char* text, std::size_t n) const;
  // Escapes `text` by the table to `out`, which has room for it all escaped; returns the end.
  // Inline for the short texts most tokens are, byte by byte.
  char* escapeInto(char* out, std::string_view text) const {
    if (text.size() >= 16) return escapeLongInto(out, text);
    // The table in a local: stores through `out` could alias a member.
    const bool* const keeps = keepsByte_.data();
    const char* p = text.data();
    const char* const end = p + text.size();
    if (end - p >= 8) {
      const auto kept = [keeps](const char* at) { return keeps[static_cast<unsigned char>(*at)]; };
      if (kept(p) & kept(p + 1) & kept(p + 2) & kept(p + 3) & kept(p + 4) & kept(p + 5) &
          kept(p + 6) & kept(p + 7)) {
        std::memcpy(out, p, 8);
        out += 8;
        p += 8;
      }
    }
    for (; p < end; ++p) {
      const unsigned char byte = static_cast<unsigned char>(*p);
      if (keeps[byte]) {
        *out++ = static_cast<char>(byte);
      } else {
        const std::string& e = escapes_[byte];
        std::memcpy(out, e.data(), e.size());
        out += e.size();
      }
    }
    return out;
  }
  // The same for a text long enough for the wide scan.
  char* escapeLongInto(char* out, std::string_view text) const;
  // write() and writeEscaped() when the text does not fit the buffer or a line feed is to be
  // repeated.
  void writeSlow(std::string_view text);
  void writeEscapedSlow(std::string_view text);
  void flushBuffer();
  void growPending(std::size_t more);
  std::size_t used() const { return static_cast<std::size_t>(cursor_ - buffer_.data()); }
  // After buffer_ moved or changed size, with `used` bytes in it.
  void placeCursor(std::size_t used) {
    cursor_ = buffer_.data() + used;
    limit_ = repeatLeadingLineFeed_ ? cursor_ : buffer_.data() + buffer_.size();
  }
  // memcpy, with the short copies that most tokens and tags are done inline in two overlapping
  // moves instead of a library call.
  static void copyBytes(char* to, const char* from, std::size_t n) {
    if (n > 16 && n <= 32) {
      std::memcpy(to, from, 16);
      std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8 && n <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n < 4) {
      for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
      std::memcpy(to, from, n);
    }
  }

  std::ostream* out_ = nullptr;  // only during a conversion; none when collecting a string
  std::string buffer_;           // output not yet passed to out_: up to cursor_
  char* cursor_ = nullptr;       // where the next output goes in buffer_
  char* limit_ = nullptr;        // end of buffer_; cursor_ while a line feed is to be repeated
  bool failed_ = false;          // out_ reported an error
  bool repeatLeadingLineFeed_ = false;
  std::unique_ptr<char[]> pending_;  // held back until the next token or closing tag
  std::size_t pendingSize_ = 0;
  std::size_t pendingCapacity_ = 0;
  std::vector<std::string> escapes_;   // the format's escape per byte value, when alike
  std::array<bool, 256> keepsByte_{};  // escapes_ entry is the byte itself
  std::size_t longestEscape_ = 1;      // size of the longest escapes_ entry, at least 1
  // The table's escaped bytes as learnEscapedBytes() finds them; no wide scan when there are
  // more printable ones than kMaxPrintableEscapes.
  static constexpr std::size_t kMaxPrintableEscapes = 8;
  std::array<char, kMaxPrintableEscapes> printableEscapes_{};
  std::size_t printableEscapeCount_ = 0;
  bool controlsEscaped_ = false;  // some byte below 0x20 is escaped
  bool highEscaped_ = false;      // some byte from 0x7F up is escaped
  bool wideScan_ = false;
};

}  // namespace chromasyn::detail
