#include "engine/LineWrapper.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace chromasyn {

namespace {

bool isBreakChar(char c) { return c != '\0' && std::strchr(" \t[](){}-+<>.:,;", c) != nullptr; }

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of the UTF-8 sequence that `lead` starts; 0 when it starts none.
long utf8SequenceLength(char lead) {
  const unsigned char c = static_cast<unsigned char>(lead);
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// The last position of a piece cut hard after `breakPos`, moved so that the cut does not fall
// inside a UTF-8 sequence: the pieces go to formats that read the sequence as one character
// (pdflatex stops at a lead byte whose continuation went to the next line, HTML shows two
// replacement characters). The piece ends before the sequence, or takes it whole when nothing
// else of it would remain. Latin-1 text is cut at most three bytes early.
long keepUtf8SequenceWhole(const std::string& line, long breakPos, long pieceStart) {
  const long cut = breakPos + 1;
  const long length = static_cast<long>(line.size());
  if (cut >= length || !isUtf8Continuation(line[static_cast<std::size_t>(cut)])) return breakPos;
  long start = cut - 1;
  while (start > pieceStart && start > cut - 4 &&
         isUtf8Continuation(line[static_cast<std::size_t>(start)])) {
    --start;
  }
  const long sequenceLength = utf8SequenceLength(line[static_cast<std::size_t>(start)]);
  if (sequenceLength == 0 || start + sequenceLength <= cut || start + sequenceLength > length) {
    return breakPos;  // no sequence spans the cut
  }
  for (long i = start + 1; i < start + sequenceLength; ++i) {
    if (!isUtf8Continuation(line[static_cast<std::size_t>(i)])) return breakPos;
  }
  return start > pieceStart ? start - 1 : start + sequenceLength - 1;
}

// First position at or after `from` that holds a non-blank character, or npos.
std::size_t firstNonBlank(const std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (!isBlank(text[i])) return i;
  }
  return std::string::npos;
}

// Each tab moves the following text to the next multiple of `width`. Built in one pass, copying
// the text between tabs whole, so a line full of tabs costs linear time.
void expandTabs(std::string_view line, int width, std::string& out) {
  std::size_t tab = line.find('\t');
  if (tab == std::string::npos) {
    out.assign(line.data(), line.size());
    return;
  }
  out.assign(line.data(), tab);
  out.reserve(line.size() + line.size() / 4);
  const std::size_t stop = static_cast<std::size_t>(width);
  for (;;) {
    out.append(stop - out.size() % stop, ' ');
    const std::size_t from = tab + 1;
    tab = line.find('\t', from);
    if (tab == std::string::npos) {
      out.append(line.data() + from, line.size() - from);
      return;
    }
    out.append(line.data() + from, tab - from);
  }
}

}  // namespace

void LineWrapper::expandTabsOf(std::string_view line, std::string& out) const {
  if (expandTabs_ && tabWidth_ > 0) {
    expandTabs(line, tabWidth_, out);
  } else {
    out.assign(line.data(), line.size());
  }
}

void LineWrapper::setLine(const std::string& line) {
  if (expandTabs_ && tabWidth_ > 0) {
    expandTabs(line, tabWidth_, inputLine_);
  } else {
    inputLine_ = line;
  }
  if (wrapLines_) {
    indentPrefix_.clear();
    index_ = 0;
    indentWidth_ = -1;
    hasMoreLines_ = true;
    rebuildIndent_ = false;
  }
}

void LineWrapper::setLine(std::string&& line) {
  if ((expandTabs_ && tabWidth_ > 0 && line.find('\t') != std::string::npos) || wrapLines_) {
    setLine(static_cast<const std::string&>(line));
    return;
  }
  inputLine_.swap(line);
}

void LineWrapper::nextLine(std::string& piece) {
  if (!wrapLines_) {
    hasMoreLines_ = false;
    piece.swap(inputLine_);
    return;
  }
  piece = nextLine();
}

std::string LineWrapper::nextLine() {
  if (!wrapLines_) {
    hasMoreLines_ = false;
    return inputLine_;
  }
  ++pieceCount_;
  // A maximum below 0 would return empty first pieces forever; 0 still advances one character
  // per piece.
  const int maxLength = std::max(maxLineLength_, 0);
  const long lineLength = static_cast<long>(inputLine_.size());

  if (index_ == 0 && lineLength > maxLength) {
    // First piece of a long line: choose the continuation indentation.
    // Continuations line up behind the first "{", "(" or "=" only when the text after it starts
    // within the maximum. Otherwise (an "=" before trailing blanks, or a long run of blanks after
    // it) the pieces would start behind the anchor and the text before it would be lost, so the
    // line's own indentation is used instead.
    bool anchored = false;
    if (smartIndent_) {
      const std::size_t anchor = inputLine_.find_first_of("{(=");
      if (anchor != std::string::npos && anchor <= static_cast<std::size_t>(maxLength)) {
        const std::size_t p = firstNonBlank(inputLine_, anchor + 1);
        if (p != std::string::npos && p <= static_cast<std::size_t>(maxLength)) {
          indentWidth_ = static_cast<int>(p);
          anchored = true;
        }
      }
    }
    rebuildIndent_ = anchored;
    if (!anchored) {
      const std::size_t p = firstNonBlank(inputLine_, 0);
      indentWidth_ = p == std::string::npos ? -1 : static_cast<int>(p);
    }
    if (indentWidth_ == -1) {
      hasMoreLines_ = false;
      return std::string();
    }
    index_ = static_cast<std::size_t>(indentWidth_);
    if (indentWidth_ > maxLength) {
      // The text follows in the next pieces, without indentation.
      indentWidth_ = 0;
      return std::string();
    }
    indentPrefix_ = inputLine_.substr(0, index_);
  } else {
    if (rebuildIndent_) indentPrefix_.assign(static_cast<std::size_t>(indentWidth_), ' ');
    rebuildIndent_ = false;
  }

  const long width = static_cast<long>(maxLength) - indentWidth_;
  const long index = static_cast<long>(index_);
  if (lineLength - index < width) {
    hasMoreLines_ = false;
    if (index_ == 0) return inputLine_;
    return indentPrefix_ + inputLine_.substr(index_);
  }

  wrappedLines_.insert(pieceCount_);
  long breakPos = -1;
  for (long i = std::min(width + index, lineLength - 1); i > index; --i) {
    if (isBreakChar(inputLine_[static_cast<std::size_t>(i)])) {
      breakPos = i;
      break;
    }
  }
  if (breakPos <= index) {
    breakPos = std::min(width + index, lineLength - 1);
    breakPos = keepUtf8SequenceWhole(inputLine_, breakPos, index);
  }
  breakPos = std::min(breakPos, lineLength - 1);
  std::string piece = indentPrefix_;
  piece.append(inputLine_, index_, static_cast<std::size_t>(breakPos - index + 1));
  std::size_t next = firstNonBlank(inputLine_, static_cast<std::size_t>(breakPos) + 1);
  index_ = next == std::string::npos ? inputLine_.size() : next;
  hasMoreLines_ = index_ < inputLine_.size();
  return piece;
}

void LineWrapper::resetCounter() {
  pieceCount_ = 0;
  wrappedLines_.clear();
  // Pieces left over from a conversion that stopped early (line limit, byte 0) must not leak
  // into the next one.
  hasMoreLines_ = false;
  inputLine_.clear();
}

}  // namespace chromasyn
