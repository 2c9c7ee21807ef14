#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "engine/LineWrapper.h"

namespace chromasyn {
class Reformatter;
}

namespace chromasyn::detail {

// The lines of one conversion, as the tokenizer reads them: from the input stream or, when a
// re-indentation scheme is in force and the language allows it, from the re-indenter reading
// that stream; then through the wrapper (tabs expanded, long lines split) and right-trimmed.
// Counts the lines it hands out and stops after the maximum number of lines.
class LineSource {
 public:
  LineSource();
  ~LineSource();
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // ---- Settings (survive from one conversion to the next) ----

  LineWrapper& wrapper() { return wrapper_; }
  const LineWrapper& wrapper() const { return wrapper_; }
  // At most `lines` lines are read; -1 means no limit.
  void setMaxLines(int lines) { maxLines_ = lines; }
  // Creates the re-indenter from an indentation-scheme file, once: the first scheme stays in
  // force for the object's lifetime. True when a scheme is in force.
  bool initIndentationScheme(const std::string& path);
  // The re-indenter, or null when no scheme is in force (or the core has no re-indentation).
  Reformatter* reformatter() const { return formatter_.get(); }
  // Whether the loaded language lets the re-indenter supply the lines.
  void setReformatAllowed(bool on) { reformatAllowed_ = on; }

  // ---- One conversion ----

  // Starts reading `in` (borrowed until finish()) from line 1.
  void start(std::istream& in);
  void finish() { input_ = nullptr; }

  // Replaces `line` (the line read last) with the next one: re-indented, tabs expanded, wrapped,
  // right-trimmed, and counted. True, with `line` empty, when there is no further line; that
  // line is counted too, so a format's last line end sees the number of a line past the last.
  bool next(std::string& line);
  // The next line as the stream has it (without its line feed), untouched otherwise; false,
  // with `line` empty, at the end. Not counted: for a body without colouring, which counts
  // lines itself.
  bool nextRaw(std::string& line);
  bool maxLinesReached() const { return maxLines_ >= 0 && lineNumber_ >= maxLines_; }

  // Lines handed out so far: the current line's number.
  int lineNumber() const { return lineNumber_; }
  // A line leaves the numbering (a comment directive replaces it), or the end of the input
  // inside a line counts as a further one.
  void uncountLine() { --lineNumber_; }
  void countLine() { ++lineNumber_; }
  // Whether the input has reported its end to next().
  bool exhausted() const { return exhausted_; }
  // Whether the line that ended last was cut by the wrapper.
  bool previousLineSplit() const { return previousLineSplit_; }
  // The last character of the latest non-empty raw line (a wrapped line's last piece), or 0.
  char lastLineChar() const { return lastLineChar_; }
  // Whether the stream has failed for good (bad()), not just ended.
  bool inputBroken() const;

  // Whether `in`, at its start, holds text: false for the signature of a binary format. Leaves
  // `in` at its start, or behind a UTF-8 byte-order mark. A stream that cannot tell its position
  // (a pipe) is taken for text unread.
  static bool isText(std::istream& in);

 private:
  // A raw line (re-indented when the re-indenter supplies them), after noting the last
  // character of `previous`, the line that ends. True at the end. `into` is valid until the
  // next read.
  bool readLine(std::string_view& into, const std::string& previous);
  // nextRaw() as a view into the input's buffer (or spill_), valid until the next read.
  bool nextRawView(std::string_view& line);
  // Reads the next block of the input; false at its end.
  bool refill();

  LineWrapper wrapper_;
  std::unique_ptr<Reformatter> formatter_;  // created by initIndentationScheme
  bool reformatAllowed_ = false;
  int maxLines_ = -1;

  std::istream* input_ = nullptr;
  std::string inBuffer_;  // input read from input_, lines cut from [inPos_, inEnd_)
  std::size_t inPos_ = 0;
  std::size_t inEnd_ = 0;
  bool inputDrained_ = false;  // input_ has reported its end
  std::string spill_;          // a line that runs over the end of a block of inBuffer_
  std::string reformatted_;    // the re-indenter's latest line
  std::string rawLine_;        // the raw line the wrapper is cutting; kept for its storage
  int lineNumber_ = 0;
  char lastLineChar_ = '\0';
  bool previousLineSplit_ = false;
  bool exhausted_ = false;
};

}  // namespace chromasyn::detail
