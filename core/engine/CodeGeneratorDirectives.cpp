// Comment directives ("@chromasyn" in single-line comments) and style-file output of
// CodeGenerator.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>

#include "config/ConfigFile.h"
#include "config/MarkupValues.h"
#include "config/ProjectInfo.h"
#include "engine/CodeGenerator.h"
#include "engine/OutputFile.h"

namespace chromasyn {

namespace {

const char kDirectiveMarker[] = "@chromasyn";

// Bytes of a variable name: "$" followed by letters, digits, "_" and "-".
bool isVariableByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

}  // namespace

std::string CodeGenerator::directiveVariable(const std::string& name) const {
  if (name == "nl") return "\n";
  if (name == "infile") return inputFileName_.empty() ? "stdin" : inputFileName_;
  if (name == "outfile") return outputFileName_.empty() ? "stdout" : outputFileName_;
  if (name == "title") return title_;
  if (name == "theme" || name == "style") return themePath_;
  if (name == "font-face") return fontFace();
  if (name == "font-size") return fontSize();
  if (name == "encoding") return encoding_;
  if (name == "linenum") return std::to_string(lines_.lineNumber());
  return std::string();  // unknown variables vanish
}

bool CodeGenerator::processCommentDirective() {
  if (!commentDirectives_) return false;
  // The marker is looked for from the start of the comment token: just behind a delimiter, or at
  // the start of a comment that a pattern took whole (it need not start the line).
  const std::string& line = tokenizer_.line();
  const int tokenStart = tokenizer_.column() - static_cast<int>(tokenizer_.token().size());
  const std::size_t from = tokenStart > 0 ? static_cast<std::size_t>(tokenStart) : 0;
  // A byte 0 ends the input: nothing behind it is part of the directive.
  const std::size_t zero = line.find('\0', from);
  const std::size_t marker = line.find(kDirectiveMarker, from);
  if (marker == std::string::npos || (zero != std::string::npos && marker > zero)) return false;

  const std::size_t restStart = marker + std::strlen(kDirectiveMarker);
  const std::string rest =
      line.substr(restStart, zero == std::string::npos ? std::string::npos : zero - restStart);
  // The character after the marker separates it from the text, unless a variable starts there.
  std::size_t pos = 0;
  const bool variableFirst = rest.size() > 1 && rest[0] == '$' && isVariableByte(rest[1]);
  if (!rest.empty() && !variableFirst) pos = 1;
  std::string text;
  while (pos < rest.size()) {
    std::size_t dollar = rest.find('$', pos);
    while (dollar != std::string::npos &&
           !(dollar + 1 < rest.size() && isVariableByte(rest[dollar + 1]))) {
      dollar = rest.find('$', dollar + 1);
    }
    if (dollar == std::string::npos) {
      text.append(rest, pos, std::string::npos);
      break;
    }
    text.append(rest, pos, dollar - pos);
    std::size_t end = dollar + 1;
    while (end < rest.size() && isVariableByte(rest[end])) ++end;
    text += directiveVariable(rest.substr(dollar + 1, end - dollar - 1));
    pos = end;
  }

  // Inserted as it is: no escaping, no markup. Where the format has no markup, escaped like the
  // text around it, so that it cannot drive the terminal either.
  out_.flushPending();
  if (strings_.escapesDirectiveText) {
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t lineFeed = std::min(text.find('\n', start), text.size());
      writeEscaped(std::string_view(text).substr(start, lineFeed - start));
      writeHeldBytes();
      if (lineFeed < text.size()) write("\n");
      start = lineFeed + 1;
    }
  } else {
    write(text);
  }
  // The directive line, its delimiter and its line break disappear; the next line follows the
  // inserted text directly and takes the directive line's number.
  tokenizer_.clearToken();
  if (zero != std::string::npos) {
    tokenizer_.setColumn(static_cast<int>(zero));  // the tokenizer reads the byte 0 next and stops
    return true;
  }
  tokenizer_.skipRestOfLine();
  lines_.uncountLine();
  return true;
}

std::string CodeGenerator::includedStyleText() const {
  if (styleInputPath_.empty()) return std::string();
  std::string bytes;
  bool tooLarge = false;
  const std::string shownPath = commentText(styleInputPath_);
  if (!readDataFile(styleInputPath_, bytes, tooLarge)) {
    return strings_.styleCommentOpen + " ERROR: Could not include " + shownPath +
           (tooLarge ? std::string(" (") + kDataFileTooLarge + ")" : std::string()) + "." +
           strings_.styleCommentClose + "\n";
  }
  std::string text = "\n" + strings_.styleCommentOpen + " Content of " + shownPath + ": " +
                     strings_.styleCommentClose + "\n" + bytes;
  // Every line ends with a line feed, the last one too.
  if (!bytes.empty() && bytes.back() != '\n') text += '\n';
  return text;
}

bool CodeGenerator::writeStyleFile(const std::string& path) {
  if (includeStyle_ || language().isColouringDisabled()) return true;
  OutputFile file;
  if (!path.empty() && !file.open(path)) return false;
  std::ostream& out = path.empty() ? std::cout : file.stream();
  const std::string& open = strings_.styleCommentOpen;
  const std::string& close = strings_.styleCommentClose;
  out << open << " Style definition file generated by chromasyn " << kCoreVersion << ", "
      << kProjectUrl << " " << close << "\n";
  out << "\n"
      << open << " Highlighting theme definition: " << close << "\n\n"
      << styleDefinitionText() << "\n";
  out << includedStyleText();
  out.flush();
  if (path.empty()) return !out.fail();
  return file.commit();
}

}  // namespace chromasyn
