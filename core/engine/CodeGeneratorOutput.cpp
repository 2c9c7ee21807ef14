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

const char kBinaryInputMessage[] = "ERROR: detected binary input";

// Opens an input file; false for a folder too, which some systems open but never read.
bool openInput(const std::string& path, std::ifstream& file) {
  std::error_code ec;
  const std::filesystem::path name = filePath(path);
  if (std::filesystem::is_directory(name, ec)) return false;
  file.open(name);
  return static_cast<bool>(file);
}

}  // namespace

// ---- Conversion entries ----

void CodeGenerator::resetConversionState() {
  inputFileName_.clear();
  outputFileName_.clear();
  currentKind_ = NoKind;
  zeroByteLine_ = 0;
}

void CodeGenerator::padMarkup() {
  paddedMarkup_.clear();
  const auto pad = [this](const std::vector<std::string>& table, std::vector<PaddedMarkup>& into) {
    into.clear();
    for (const std::string& markup : table) {
      into.push_back({paddedMarkup_.size(), markup.size()});
      paddedMarkup_ += markup;
      paddedMarkup_.append(detail::OutputBuffer::kPadding, '\0');
    }
  };
  pad(openTags_, paddedOpen_);
  pad(closeTags_, paddedClose_);
}

bool CodeGenerator::writeDocument(std::istream& in, std::ostream* out, bool reformat,
                                  std::size_t expectedSize) {
  lines_.start(in);
  tokenizer_.start();
  out_.start(out, expectedSize);
  padMarkup();
  bytesHeld_ = false;
  const bool eachByteAlike = startEscaping();
  escaping_ = eachByteAlike ? Escaping::ByTable : Escaping::HighBytesInOrder;
  // Bytes from 0x80 up stay out of the table when they are escaped in order: asking for them now
  // would change the format's state.
  out_.useEscapeTable([this, eachByteAlike](unsigned char c) {
    return eachByteAlike || c < 0x80 ? escapeChar(c) : std::string(1, static_cast<char>(c));
  });
  bool readFailed = false;
  try {
    // The formatter reads `in` from here to the end of the document.
    Reformatter::Session reformatting;
    Reformatter* formatter = lines_.reformatter();
    if (reformat && formatter) reformatting = formatter->start(in);
    if (!fragment_) write(headerText());
    writeBody();
    if (!fragment_) write(footerText());
    // The body ends at the end of the input, at the line limit, or where the tokenizer met a
    // byte 0; only the last leaves input unread. The body has counted one line past it.
    if (!language().isColouringDisabled() && !lines_.exhausted()) {
      zeroByteLine_ = lines_.lineNumber() - 1;
    }
  } catch (const std::ios_base::failure&) {
    // The standard file buffers report a read error (EIO from a disk or network file system)
    // this way, from wherever the input was being read; the document is then incomplete.
    readFailed = true;
  }
  out_.finish();
  lines_.finish();
  return !readFailed && !in.bad();
}

ConversionResult CodeGenerator::generateFile(const std::string& inPath,
                                             const std::string& outPath) {
  if (!themeLoaded()) return NoTheme;
  if (inPath.empty()) return generateFileFromStream(std::cin, inPath, outPath);
  std::ifstream file;
  if (!openInput(inPath, file)) return InputError;
  return generateFileFromStream(file, inPath, outPath);
}

ConversionResult CodeGenerator::generateFileFromStream(std::istream& in, const std::string& inName,
                                                       const std::string& outPath) {
  if (!themeLoaded()) return NoTheme;
  resetConversionState();
  inputFileName_ = inName;
  outputFileName_ = outPath;
  if (!in) return InputError;
  if (validateInput_ && !detail::LineSource::isText(in)) return InputError;

  if (outPath.empty()) {
    if (!writeDocument(in, &std::cout, true)) return InputError;
    return out_.failed() ? OutputError : Ok;
  }
  OutputFile out;
  if (!out.open(outPath)) return OutputError;
  // An uncommitted file is removed: an input that failed part-way leaves no document.
  if (!writeDocument(in, &out.stream(), true)) return InputError;
  if (out_.failed() || !out.commit()) return OutputError;
  return Ok;
}

ConversionResult CodeGenerator::generateFileFromString(const std::string& text,
                                                       const std::string& outPath) {
  if (!themeLoaded()) return NoTheme;
  resetConversionState();
  std::istringstream in(text);
  if (outPath.empty()) {
    writeDocument(in, &std::cout, false);
    return out_.failed() ? OutputError : Ok;
  }
  OutputFile out;
  if (!out.open(outPath)) return OutputError;
  writeDocument(in, &out.stream(), false);
  if (out_.failed() || !out.commit()) return OutputError;
  return Ok;
}

std::string CodeGenerator::generateString(const std::string& text) {
  if (!themeLoaded()) return std::string();
  resetConversionState();
  std::istringstream in(text);
  // Room for a typical document.
  writeDocument(in, nullptr, true, text.size() * 3);
  return out_.takeDocument();
}

std::string CodeGenerator::generateStringFromFile(const std::string& inPath) {
  if (!themeLoaded()) return std::string();
  std::ifstream in;
  if (!openInput(inPath, in)) return std::string();
  return generateStringFromStream(in, inPath);
}

std::string CodeGenerator::generateStringFromStream(std::istream& in, const std::string& inName) {
  if (!themeLoaded()) return std::string();
  resetConversionState();
  inputFileName_ = inName;
  if (!in) return std::string();
  if (validateInput_ && !detail::LineSource::isText(in)) return kBinaryInputMessage;
  const bool complete = writeDocument(in, nullptr, true);
  std::string document = out_.takeDocument();
  return complete ? document : std::string();
}

// ---- Output primitives ----

template <typename Ascii, typename Put>
void CodeGenerator::escapeInOrder(std::string_view text, Ascii&& ascii, Put&& put) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* run = p;
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    if (p > run) {
      // An ASCII byte ends a held sequence, as it would in escapeChar().
      if (bytesHeld_) {
        bytesHeld_ = false;
        put(flushHeldBytes());
      }
      ascii(std::string_view(run, static_cast<std::size_t>(p - run)));
    }
    for (; p < end && static_cast<unsigned char>(*p) >= 0x80; ++p) {
      put(escapeChar(static_cast<unsigned char>(*p)));
      bytesHeld_ = true;
    }
  }
}

// Only during a conversion, which has set the table up.
void CodeGenerator::writeEscapedInOrder(std::string_view text) {
  escapeInOrder(
      text, [this](std::string_view ascii) { out_.writeEscaped(ascii); },
      [this](const std::string& escaped) { write(escaped); });
}

void CodeGenerator::appendEscapedInOrder(std::string& out, std::string_view text) {
  const bool asciiByTable = escaping_ == Escaping::HighBytesInOrder;
  escapeInOrder(
      text,
      [&](std::string_view ascii) {
        if (asciiByTable) {
          out_.appendEscaped(out, ascii);
        } else {
          for (char c : ascii) out += escapeChar(static_cast<unsigned char>(c));
        }
      },
      [&out](const std::string& escaped) { out += escaped; });
}

std::string CodeGenerator::escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  // A text of its own: nothing of it may stay held for the text written next.
  if (bytesHeld_) {
    bytesHeld_ = false;
    out += flushHeldBytes();
  }
  return out;
}

void CodeGenerator::writeToken(bool flushFirst, KeywordCase keywordCase) {
  if (flushFirst) out_.flushPending();
  const std::string_view token = tokenizer_.token();
  if (token.empty()) return;
  if (keywordCase == Unchanged) {
    writeEscaped(token);
  } else {
    writeEscaped(changeCase(std::string(token), keywordCase));
  }
  tokenizer_.clearToken();
}

void CodeGenerator::writeWhitespace() {
  const std::string& line = tokenizer_.line();
  const std::string_view token = tokenizer_.token();
  if (!strings_.maskWhitespace) {
    // Through the format's escaping like any input byte: a vertical tab or form feed between
    // tokens must become a control picture in XML and a carriage return caret notation on a
    // terminal. Blanks and tabs come back unchanged from every format that does not mask them.
    // The whitespace that follows on the line is taken along: each of its bytes would be read as
    // a whitespace token of its own and be held back the same way.
    const int column = tokenizer_.column();
    const std::size_t start = static_cast<std::size_t>(column - 1);
    if (column >= 1 && start < line.size() && line[start] == token[0]) {
      const std::size_t end = tokenizer_.whitespaceEnd(start + 1);
      holdEscaped(std::string_view(line).substr(start, end - start));
      tokenizer_.setColumn(static_cast<int>(end));
    } else {
      holdEscaped(token);
    }
    tokenizer_.clearToken();
    return;
  }
  writeHeldBytes();
  out_.flushPending();
  const std::size_t from = static_cast<std::size_t>(tokenizer_.column() - 1);
  const std::size_t end = tokenizer_.whitespaceEnd(from);
  tokenizer_.setColumn(static_cast<int>(end));
  // The token itself, should the line not show it.
  const std::size_t count = end > from ? end - from : 1;
  if (count == 1) {
    write(strings_.spacer);
  } else {
    const int style = styleIndex(currentKind_, tokenizer_.keywordClass());
    const bool reopen = strings_.closeStyleAroundWhitespace && style != NoKind;
    if (reopen) write(closeTagAt(style));
    write(strings_.whitespaceBegin);
    for (std::size_t i = 0; i < count; ++i) write(strings_.spacer);
    write(strings_.whitespaceEnd);
    if (reopen) write(openTagAt(style));
  }
  tokenizer_.clearToken();
}

std::string CodeGenerator::formattedLineNumber() const {
  // A field wider than this is no longer a line-number column; capping it keeps an absurd
  // setting from allocating gigabytes per line.
  constexpr int kMaxWidth = 256;
  const long long n = shownLineNumber();
  const std::string sign = n < 0 ? "-" : "";
  const std::string digits = std::to_string(n < 0 ? -n : n);
  const std::size_t width = static_cast<std::size_t>(std::clamp(lineNumberWidth_, 0, kMaxWidth));
  const std::size_t length = sign.size() + digits.size();
  if (length >= width) return sign + digits;
  if (lineNumberZeroes_) return sign + std::string(width - length, '0') + digits;
  return std::string(width - length, ' ') + sign + digits;
}

void CodeGenerator::writeLineNumber(bool insertNewLine) {
  if (insertNewLine) hold(newLineText());
  if (!lineNumbers_) return;
  hold(openTagAt(LineNumber));
  holdEscaped(formattedLineNumber());
  hold(strings_.spacer);
  hold(closeTagAt(LineNumber));
}

}  // namespace chromasyn
