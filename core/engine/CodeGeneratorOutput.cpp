// Conversion entries, the document frame and the output primitives of CodeGenerator.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "config/FilePath.h"
#include "config/TextUtils.h"
#include "engine/CodeGenerator.h"
#include "engine/OutputFile.h"
#include "reformat/Reformatter.h"

namespace chromasyn {

namespace {

// Output is handed to the stream in blocks of about this size.
constexpr std::size_t kOutputBlock = 1 << 16;

const char kBinaryInputMessage[] = "ERROR: detected binary input";

// Opens an input file; false for a folder too, which some systems open but never read.
bool openInput(const std::string& path, std::ifstream& file) {
  std::error_code ec;
  const std::filesystem::path name = filePath(path);
  if (std::filesystem::is_directory(name, ec)) return false;
  file.open(name);
  return static_cast<bool>(file);
}

bool isWhitespaceByte(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// ---- Conversion entries ----

void CodeGenerator::resetConversionState() {
  linePos_ = 0;
  lineNumber_ = 0;
  line_.clear();
  wrapper_.resetCounter();
  inputFileName_.clear();
  outputFileName_.clear();
  token_ = {};
  pending_.clear();
  currentKind_ = NoKind;
  currentKeywordClass_ = 0;
  lastLineChar_ = '\0';
  previousLineSplit_ = false;
  linesExhausted_ = false;
  outUsed_ = 0;
  inPos_ = inEnd_ = 0;
  inputDrained_ = false;
  if (outBuffer_.size() < kOutputBlock) outBuffer_.resize(kOutputBlock);
  writeFailed_ = false;
  repeatLeadingLineFeed_ = false;
  buildDelimiterIndex();
  startEscaping();
  escapeTable_.clear();
  longestEscape_ = 1;
  if (escapesEachByteAlike_) {
    escapeTable_.reserve(256);
    for (int c = 0; c < 256; ++c) {
      escapeTable_.push_back(escapeChar(static_cast<unsigned char>(c)));
      const std::string& e = escapeTable_.back();
      escapeKeepsByte_[static_cast<std::size_t>(c)] = e.size() == 1 && e[0] == static_cast<char>(c);
      longestEscape_ = std::max(longestEscape_, e.size());
    }
  }
  regexMatches_.reset(nullptr, nullptr, 0);
}

void CodeGenerator::writeDocument(std::istream& in, std::ostream* out, bool reformat) {
  input_ = &in;
  output_ = out;
  // The formatter reads `in` from here to the end of the document.
  Reformatter::Session reformatting;
  if (reformat && formatter_) reformatting = formatter_->start(in);
  if (!fragment_) write(headerText());
  writeBody();
  if (!fragment_) write(footerText());
  flushBuffer();
  if (out) {
    out->flush();
    if (out->fail()) writeFailed_ = true;
  }
  input_ = nullptr;
  output_ = nullptr;
}

std::string CodeGenerator::collectedDocument() {
  std::string document;
  outBuffer_.resize(outUsed_);
  outUsed_ = 0;
  document.swap(outBuffer_);
  return document;
}

ConversionResult CodeGenerator::generateFile(const std::string& inPath,
                                             const std::string& outPath) {
  if (!themeLoaded()) return NoTheme;
  resetConversionState();
  inputFileName_ = inPath;
  outputFileName_ = outPath;

  std::ifstream file;
  std::istream* in = &std::cin;
  if (!inPath.empty()) {
    if (!openInput(inPath, file)) return InputError;
    in = &file;
  }
  if (!*in) return InputError;
  if (validateInput_) {
    input_ = in;
    const bool text = isTextInput();
    input_ = nullptr;
    if (!text) return InputError;
  }

  if (outPath.empty()) {
    writeDocument(*in, &std::cout, true);
    return writeFailed_ ? OutputError : Ok;
  }
  OutputFile out;
  if (!out.open(outPath)) return OutputError;
  writeDocument(*in, &out.stream(), true);
  if (writeFailed_ || !out.commit()) return OutputError;
  return Ok;
}

ConversionResult CodeGenerator::generateFileFromString(const std::string& text,
                                                       const std::string& outPath) {
  if (!themeLoaded()) return NoTheme;
  resetConversionState();
  std::istringstream in(text);
  if (outPath.empty()) {
    writeDocument(in, &std::cout, false);
    return writeFailed_ ? OutputError : Ok;
  }
  OutputFile out;
  if (!out.open(outPath)) return OutputError;
  writeDocument(in, &out.stream(), false);
  if (writeFailed_ || !out.commit()) return OutputError;
  return Ok;
}

std::string CodeGenerator::generateString(const std::string& text) {
  if (!themeLoaded()) return std::string();
  resetConversionState();
  std::istringstream in(text);
  // Room for a typical document, so that the buffer seldom grows (a growth copies it).
  if (outBuffer_.size() < text.size() * 3) outBuffer_.resize(text.size() * 3);
  writeDocument(in, nullptr, true);
  return collectedDocument();
}

std::string CodeGenerator::generateStringFromFile(const std::string& inPath) {
  if (!themeLoaded()) return std::string();
  resetConversionState();
  inputFileName_ = inPath;
  std::ifstream in;
  if (!openInput(inPath, in)) return std::string();
  if (validateInput_) {
    input_ = &in;
    const bool text = isTextInput();
    input_ = nullptr;
    if (!text) return kBinaryInputMessage;
  }
  writeDocument(in, nullptr, true);
  return collectedDocument();
}

// ---- Output primitives ----

void CodeGenerator::flushBuffer() {
  if (outUsed_ == 0 || !output_) return;  // without a stream the buffer is the document
  output_->write(outBuffer_.data(), static_cast<std::streamsize>(outUsed_));
  if (output_->fail()) writeFailed_ = true;
  outUsed_ = 0;
}

void CodeGenerator::writeSlow(std::string_view text) {
  if (text.empty()) return;
  if (repeatLeadingLineFeed_) {
    repeatLeadingLineFeed_ = false;
    if (text.front() == '\n') write(std::string_view("\n", 1));
    write(text);
    return;
  }
  if (output_) {
    flushBuffer();
    if (text.size() >= outBuffer_.size()) {
      // A long token goes to the stream as it is, so that the buffer keeps its size.
      output_->write(text.data(), static_cast<std::streamsize>(text.size()));
      if (output_->fail()) writeFailed_ = true;
      return;
    }
  } else {
    outBuffer_.resize(std::max(outBuffer_.size() * 2, outUsed_ + text.size()));
  }
  std::memcpy(outBuffer_.data() + outUsed_, text.data(), text.size());
  outUsed_ += text.size();
}

void CodeGenerator::appendEscaped(std::string& out, std::string_view text) {
  if (escapeTable_.empty()) {
    for (char c : text) out += escapeChar(static_cast<unsigned char>(c));
    return;
  }
  // Most bytes of source text come back unchanged from every format: copy those in runs.
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* run = p;
    while (p < end && escapeKeepsByte_[static_cast<unsigned char>(*p)]) ++p;
    out.append(run, static_cast<std::size_t>(p - run));
    if (p == end) break;
    out += escapeTable_[static_cast<unsigned char>(*p)];
    ++p;
  }
}

std::string CodeGenerator::escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

void CodeGenerator::writeEscaped(std::string_view text) {
  if (text.empty()) return;
  if (repeatLeadingLineFeed_) {
    write(escaped(text.substr(0, 1)));
    text.remove_prefix(1);
  }
  if (escapeTable_.empty()) {
    for (char c : text) write(escapeChar(static_cast<unsigned char>(c)));
    return;
  }
  if (text.size() <= (outBuffer_.size() - outUsed_) / longestEscape_) {
    // Even with every byte escaped the text fits the buffer: escape straight into it.
    char* out = outBuffer_.data() + outUsed_;
    for (char c : text) {
      const unsigned char byte = static_cast<unsigned char>(c);
      if (escapeKeepsByte_[byte]) {
        *out++ = c;
      } else {
        const std::string& e = escapeTable_[byte];
        std::memcpy(out, e.data(), e.size());
        out += e.size();
      }
    }
    outUsed_ = static_cast<std::size_t>(out - outBuffer_.data());
    return;
  }
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* run = p;
    while (p < end && escapeKeepsByte_[static_cast<unsigned char>(*p)]) ++p;
    write(std::string_view(run, static_cast<std::size_t>(p - run)));
    if (p == end) break;
    write(escapeTable_[static_cast<unsigned char>(*p)]);
    ++p;
  }
}

void CodeGenerator::writeToken(bool flushFirst, KeywordCase keywordCase) {
  if (flushFirst) flushPending();
  if (token_.empty()) return;
  if (keywordCase == Unchanged) {
    writeEscaped(token_);
  } else {
    writeEscaped(changeCase(std::string(token_), keywordCase));
  }
  token_ = {};
}

void CodeGenerator::writeWhitespace() {
  if (!maskWhitespace_) {
    // Through the format's escaping like any input byte: a vertical tab or form feed between
    // tokens must become a control picture in XML and a carriage return caret notation on a
    // terminal. Blanks and tabs come back unchanged from every format that does not mask them.
    // The whitespace that follows on the line is taken along: each of its bytes would be read as
    // a whitespace token of its own and land in pending_ the same way.
    const std::size_t start = static_cast<std::size_t>(linePos_ - 1);
    if (linePos_ >= 1 && start < line_.size() && line_[start] == token_[0]) {
      std::size_t end = start + 1;
      while (end < line_.size() && isWhitespaceByte(line_[end])) ++end;
      appendEscaped(pending_, std::string_view(line_).substr(start, end - start));
      linePos_ = static_cast<int>(end);
    } else {
      appendEscaped(pending_, token_);
    }
    token_ = {};
    return;
  }
  write(flushHeldBytes());
  flushPending();
  --linePos_;
  int count = 0;
  while (linePos_ < static_cast<int>(line_.size()) &&
         isWhitespaceByte(line_[static_cast<std::size_t>(linePos_)])) {
    ++linePos_;
    ++count;
  }
  if (count < 1) count = 1;  // the token itself, should the line not show it
  if (count == 1) {
    write(spacer_);
  } else {
    const int style = styleIndex(currentKind_, currentKeywordClass_);
    const bool reopen = closeStyleAroundWhitespace_ && style != NoKind;
    if (reopen) write(closeTagAt(style));
    write(whitespaceBegin_);
    for (int i = 0; i < count; ++i) write(spacer_);
    write(whitespaceEnd_);
    if (reopen) write(openTagAt(style));
  }
  token_ = {};
}

std::string CodeGenerator::formattedLineNumber() const {
  // A field wider than this is no longer a line-number column; capping it keeps an absurd
  // setting from allocating gigabytes per line.
  constexpr int kMaxWidth = 256;
  const long long n = static_cast<long long>(lineNumberOffset_) + lineNumber_;
  const std::string sign = n < 0 ? "-" : "";
  const std::string digits = std::to_string(n < 0 ? -n : n);
  const std::size_t width = static_cast<std::size_t>(std::clamp(lineNumberWidth_, 0, kMaxWidth));
  const std::size_t length = sign.size() + digits.size();
  if (length >= width) return sign + digits;
  if (lineNumberZeroes_) return sign + std::string(width - length, '0') + digits;
  return std::string(width - length, ' ') + sign + digits;
}

void CodeGenerator::writeLineNumber(bool insertNewLine) {
  if (insertNewLine) pending_ += newLineText();
  if (!lineNumbers_) return;
  pending_ += openTagAt(LineNumber);
  appendEscaped(pending_, formattedLineNumber());
  pending_ += spacer_;
  pending_ += closeTagAt(LineNumber);
}

}  // namespace chromasyn
