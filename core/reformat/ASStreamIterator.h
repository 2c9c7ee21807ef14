#pragma once

#include <astyle.h>

#include <cstddef>
#include <deque>
#include <istream>
#include <optional>
#include <string>

namespace chromasyn {

// Hands the Artistic Style formatter one input stream line by line. CR LF, LF CR, a lone CR and a
// lone LF each end one line, and the line end is never part of the line. Input that ends with a
// line end yields one more, empty, line; an empty input yields a single empty line.
//
// The formatter peeks ahead and then resets the peek. Lines read ahead are kept here until
// nextLine() hands them out, so the stream is never sought and look-ahead works on pipes and
// standard input as well as on files. Positions are stream offsets in bytes.
//
// The formatter's work grows with the square of a line's length, so it is not fed lines longer
// than kMaxFormattedLine: at such a line its input ends, and that line and all later ones are
// left for takeRawLine(). endFormatterInput() ends its input in the same way on request.
//
// The stream is borrowed and must outlive the iterator; it is read through its buffer only.
class ASStreamIterator : public astyle::ASSourceIterator {
 public:
  static constexpr std::size_t kMaxFormattedLine = 1024;  // bytes

  explicit ASStreamIterator(std::istream& input);

  // Offset where the running peek started (behind the last line nextLine() returned), 0 when no
  // peek is running.
  std::streamoff getPeekStart() const override;
  // Length of the whole stream in bytes, clamped to the int range; -1 when the stream cannot seek.
  int getStreamLength() const override;
  // True until the end of input has been reached. During a peek it answers for the peek: whether
  // peekNextLine() has another line. May read the next line ahead to answer.
  bool hasMoreLines() const override;
  // The next line without its line end; an empty line once the input is used up. Ends a peek.
  std::string nextLine(bool emptyLineWasDeleted = false) override;
  // The line after the last one peeked (or, at the start of a peek, after the last one returned
  // by nextLine()); nextLine() still returns it later.
  std::string peekNextLine() override;
  // Ends the running peek; the next peek starts again behind the last line nextLine() returned.
  void peekReset() override;
  // Offset behind the last line handed out, by nextLine() or by the running peek.
  std::streamoff tellg() override;

  // From here on the formatter's input ends behind the lines it has already peeked at.
  void endFormatterInput() { feedEnded_ = true; }
  // Lines the formatter has not been given, once its input has ended early; in input order.
  bool hasRawLines() const;
  std::string takeRawLine();
  // Lines nextLine() has returned so far.
  std::size_t linesReturned() const { return linesReturned_; }
  // True once the end of input has been reached and the line read there is empty: the extra line
  // behind a final line end, or the single line of an empty input.
  bool finalLineIsEmpty() const { return endOfInput_ && finalLineEmpty_; }

 private:
  struct Line {
    std::string text;
    std::streamoff end;  // stream offset behind the line's line end
  };

  // Reads the next line from the stream into buffer_; sets endOfInput_ when the stream ran out.
  void readLine() const;
  // Reads one more line for the formatter into ahead_. False when its input has ended; a line
  // too long for it then waits in longLine_.
  bool readAhead() const;
  bool canReadAhead() const { return !endOfInput_ && !feedEnded_; }

  // Reading ahead is part of answering hasMoreLines(), which the formatter's interface declares
  // const; the reading state is therefore mutable.
  std::istream& input_;
  mutable std::string buffer_;           // line being read; room for 200 characters reserved
  mutable bool endOfInput_ = false;      // the stream has been read to its end
  mutable bool finalLineEmpty_ = false;  // the line read at the end of input is empty
  mutable std::streamoff readEnd_ = 0;   // stream offset behind the last line read
  mutable std::deque<Line> ahead_;       // lines read for the formatter, not yet returned
  mutable bool feedEnded_ = false;       // the formatter's input has ended before the stream's
  mutable std::optional<std::string> longLine_;  // the line that ended the formatter's input
  std::streamoff origin_ = 0;                    // stream offset when the iterator was created
  std::streamoff returnedEnd_ = 0;               // offset behind the last line nextLine() returned
  std::size_t linesReturned_ = 0;
  bool peeking_ = false;       // a peek is running
  std::size_t peekCount_ = 0;  // lines of ahead_ that the running peek has handed out
};

}  // namespace chromasyn
