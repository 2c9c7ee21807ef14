#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "InputProbe.h"

namespace chromasyn::cli {

// One input of the tool (a file, standard input, a pipe or a FIFO), opened once and read once, as
// the stream a conversion reads. Its head is read when it is opened, before the conversion
// starts; the conversion then reads on behind it, in blocks. On the way the text is read as its
// author wrote it:
// - UTF-16 with a byte-order mark (either byte order) becomes UTF-8, the mark included; an
//   unpaired surrogate or a lone last byte becomes U+FFFD.
// - When the head holds a carriage return but no line feed, the lines end in CR alone (as on the
//   classic Mac OS): each CR, and each CR LF, becomes a line feed.
// - Anything else passes unchanged.
// A read error part-way ends the stream with badbit set, so that the conversion reports an input
// error, and keeps the system's reason for the message.
class InputReader : public std::istream {
 public:
  InputReader();
  ~InputReader() override;
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  // Before open(): keep the count of lines (linesRead), which costs a pass over the text.
  void countLines() { countingLines_ = true; }
  // Opens `path` ("-": standard input, which stays open) and reads its head. False, with the
  // system's reason, when it cannot be opened or read.
  bool open(const std::string& path, std::string& reason);

  const InputHead& head() const { return head_; }
  // Whether the head's text is valid UTF-8 (decoded UTF-16 always is).
  bool headIsUtf8() const { return afterHead_.utf8; }

  // Whether the input can be read again from its start: a regular file, or one read ahead.
  bool canRewind() const { return rewindable_; }
  // Reads all the rest now, before the conversion, for a caller that must know whether the whole
  // text is UTF-8 before the document's first byte: `utf8` tells. The conversion then reads the
  // input from its start. An input that cannot be read twice (a pipe) is copied to an unnamed
  // temporary file on the way and read from there. False, with the reason, when reading or
  // copying fails.
  bool readAhead(bool& utf8, std::string& reason);
  // While on, the first byte that is not UTF-8 ends the stream, with badbit set, before the block
  // that holds it is handed out (a sequence cut by the end of the input shows only there), and
  // stoppedAtNonUtf8() becomes true: for a conversion that named UTF-8 from the head and is to
  // start again when the text proves to be something else.
  void stopAtNonUtf8(bool on) { stopAtNonUtf8_ = on; }
  bool stoppedAtNonUtf8() const { return stoppedAtNonUtf8_; }
  // Back to the first byte for another conversion, the stream's state cleared. False when the
  // input cannot be read again (a pipe not read ahead).
  bool rewind();
  // Reads what the conversion left unread (it stops at a byte 0 or the line limit), so that the
  // counts below cover the whole input. False when reading fails.
  bool readRest();

  // Why reading failed; empty while it has not.
  const std::string& failure() const { return failure_; }
  // Bytes of the input read so far, as it is stored.
  std::uintmax_t bytesRead() const { return state_.bytes; }
  // Lines of the text read so far, a last line without a line feed counted (with countLines).
  std::uintmax_t linesRead() const { return state_.lineFeeds + (state_.lastChar != '\n' ? 1 : 0); }

 private:
  // The stream buffer: hands out the blocks the reader decodes, and can step back within the
  // block it holds (the binary check of the conversion reads the first bytes twice).
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(InputReader& reader) : reader_(reader) {}
    void show(std::string_view block);
    void reset();

   protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir from,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

   private:
    InputReader& reader_;
    std::uintmax_t blockStart_ = 0;  // text bytes handed out before the current block
  };

  enum class Encoding { Bytes, Utf16LittleEndian, Utf16BigEndian };

  // Everything that reading on changes, so that the state behind the head can be restored.
  struct State {
    int oddByte = -1;            // first byte of a UTF-16 unit cut by the block end
    unsigned highSurrogate = 0;  // a UTF-16 high surrogate waiting for its pair
    bool afterCr = false;        // the last byte was a CR (of CR-only lines)
    std::string unfinished;      // a UTF-8 sequence cut by the block end
    bool utf8 = true;            // the text so far is UTF-8
    bool ended = false;          // the input has reported its end
    std::uintmax_t bytes = 0;
    std::uintmax_t lineFeeds = 0;
    char lastChar = '\n';
  };

  // The next block for the stream; false at the end, at a failure or at a stop.
  bool nextBlock();
  // One read of up to `size` raw bytes: their number, 0 at the end, -1 on failure.
  long readInto(char* into, std::size_t size);
  // Decodes raw_[0, size) (size 0: the end) into block_ and counts it; `checkUtf8` also checks it
  // for UTF-8 (until the first byte that is not).
  void decode(std::size_t size, bool checkUtf8);
  void decodeUtf16(std::string_view raw);
  void translateCrLines(std::string_view text);
  // Fills raw_ from the input until it is full or the input ends: the bytes read, -1 on failure.
  long readFully();

  Buffer buffer_{*this};
  int fd_ = -1;
  bool ownsFd_ = false;
  bool rewindable_ = false;  // fd_ can seek (a regular file, or the copy of a pipe)
  off_t bodyStart_ = 0;      // fd_'s offset of the first byte behind the head
  InputHead head_;
  Encoding encoding_ = Encoding::Bytes;
  bool countingLines_ = false;
  bool lineEndsKnown_ = false;  // the head has decided crLines_
  bool crLines_ = false;        // the lines end in CR alone
  State state_;                 // now
  State afterHead_;             // behind the head
  bool headShown_ = false;      // the head has been handed out as the first block
  bool stopAtNonUtf8_ = false;
  bool stoppedAtNonUtf8_ = false;
  std::string failure_;
  std::vector<char> raw_;   // bytes as read
  std::string decoded_;     // raw_ as UTF-8, when that differs
  std::string lines_;       // the text with its CR line ends as line feeds
  std::string_view block_;  // the text of the block read last
};

}  // namespace chromasyn::cli
