#pragma once

#include <set>
#include <string>
#include <string_view>

namespace chromasyn {

// Prepares raw input lines for the tokenizer: expands tabs to fixed tab stops and, when wrapping
// is on, splits lines longer than the maximum into pieces, preferring to break after a blank or a
// punctuation character and indenting the continuation pieces.
//
// Usage: setLine() with a raw line whenever hasMoreLines() is false, then nextLine() once per
// output line. Pieces are numbered from 1 since the last resetCounter(); wasWrapped() tells
// whether a piece was produced by a split, so that a comment or directive can continue across it.
class LineWrapper {
 public:
  // True when wrapping or tab expansion is on, i.e. when lines must pass through the wrapper.
  bool isActive() const { return wrapLines_ || expandTabs_; }

  void setLine(const std::string& line);
  // `line` with its tabs expanded as setLine() expands them, into `out`, for a reader that does
  // not wrap: no piece is counted.
  void expandTabsOf(std::string_view line, std::string& out) const;
  // The same, taking the storage of `line` where it can; `line` is left with unspecified content.
  void setLine(std::string&& line);
  // The next piece of the current raw line (the whole expanded line when wrapping is off).
  std::string nextLine();
  // The same into `piece`. While wrapping is off the line moves into `piece` (the wrapper keeps
  // no copy until the next setLine), so that a long line is not held twice.
  void nextLine(std::string& piece);
  bool hasMoreLines() const { return hasMoreLines_; }
  // Whether piece number `piece` (1-based, counted since resetCounter) ended at a split point.
  bool wasWrapped(int piece) const { return wrappedLines_.count(piece) != 0; }
  // Called at the start of every conversion: restarts the piece numbering and drops any pieces
  // still held.
  void resetCounter();
  // Pieces handed out since resetCounter, i.e. the number of the latest piece (0 while wrapping
  // is off).
  int pieceCount() const { return pieceCount_; }

  void setMaxLineLength(int length) { maxLineLength_ = length; }
  void setWrapLines(bool on) { wrapLines_ = on; }
  void setSmartIndent(bool on) { smartIndent_ = on; }
  void setExpandTabs(bool on) { expandTabs_ = on; }
  void setTabWidth(int width) { tabWidth_ = width; }

  int maxLineLength() const { return maxLineLength_; }
  bool wrapsLines() const { return wrapLines_; }
  bool usesSmartIndent() const { return smartIndent_; }
  bool expandsTabs() const { return expandTabs_; }
  int tabWidth() const { return tabWidth_; }

 private:
  int maxLineLength_ = 80;
  std::string inputLine_;     // current raw line, tabs expanded
  std::string indentPrefix_;  // put in front of every continuation piece
  std::size_t index_ = 0;     // where the next piece starts in inputLine_
  int tabWidth_ = 0;
  int pieceCount_ = 0;    // pieces handed out since resetCounter (only while wrapping)
  int indentWidth_ = -1;  // width of the continuation indentation; -1 before the first piece
  bool hasMoreLines_ = false;
  bool smartIndent_ = true;     // indent continuations behind the first "{", "(" or "="
  bool rebuildIndent_ = false;  // indentPrefix_ becomes indentWidth_ spaces before the next piece
  bool wrapLines_ = false;
  bool expandTabs_ = false;
  std::set<int> wrappedLines_;  // numbers of the pieces that ended at a split point
};

}  // namespace chromasyn
