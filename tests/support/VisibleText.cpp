#include "VisibleText.h"

#include <cctype>
#include <cstring>

#include "config/TextUtils.h"
#include "engine/LineWrapper.h"
#include "generators/Utf8Sequence.h"

namespace chromasyn::test {
namespace {

bool startsWith(const std::string& text, size_t at, const char* prefix) {
  return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Text between the first `begin` (at or after `from`) and the last `end`; the whole text when
// either marker is missing.
std::string between(const std::string& text, const std::string& begin, const std::string& end,
                    const std::string& from = std::string()) {
  size_t start = from.empty() ? 0 : text.find(from);
  if (start == std::string::npos) return text;
  start = text.find(begin, start);
  if (start == std::string::npos) return text;
  start += begin.size();
  const size_t stop = text.rfind(end);
  if (stop == std::string::npos || stop < start) return text.substr(start);
  return text.substr(start, stop - start);
}

// A piece of markup and the text it stands for.
struct Sequence {
  const char* markup;
  const char* text;
};

// When one of `sequences` starts at `i`, appends its text, moves `i` behind it and says so.
template <std::size_t N>
bool decodeSequence(const std::string& text, size_t& i, const Sequence (&sequences)[N],
                    std::string& out) {
  for (const Sequence& sequence : sequences) {
    if (startsWith(text, i, sequence.markup)) {
      out += sequence.text;
      i += std::strlen(sequence.markup);
      return true;
    }
  }
  return false;
}

// A character shown by its code point: up to U+00FF as that ISO 8859-1 byte (the TeX formats
// show both alike), above in UTF-8.
void appendCodePoint(std::string& out, unsigned codePoint) {
  if (codePoint <= 0xFF) {
    out += static_cast<char>(codePoint);
  } else {
    appendUtf8(out, codePoint);
  }
}

// Tags removed and the character references of the HTML family decoded: the named ones the
// generators write, and numeric ones (decimal and hexadecimal) as UTF-8, except references to
// the control pictures of C0 controls, which the generators write for those bytes. Anything else
// that starts with "&" stays as it is, so that a stray one shows in a failing comparison.
std::string decodeMarkup(const std::string& text) {
  static const struct {
    const char* name;
    char value;
  } kNamed[] = {{"quot", '"'}, {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"nbsp", ' '}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close == std::string::npos) break;
      i = close + 1;
      continue;
    }
    const size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string::npos;
    if (semicolon != std::string::npos) {
      const std::string entity = text.substr(i + 1, semicolon - i - 1);
      bool decoded = false;
      for (const auto& named : kNamed) {
        if (entity == named.name) {
          out += named.value;
          decoded = true;
        }
      }
      const bool hex = entity.size() > 2 && entity[1] == 'x';
      const size_t digits = hex ? 2 : 1;
      if (!decoded && entity.size() > digits && entity[0] == '#' &&
          entity.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789", digits) ==
              std::string::npos) {
        const auto codePoint =
            static_cast<unsigned>(std::stoul(entity.substr(digits), nullptr, hex ? 16 : 10));
        if (codePoint > 0x2400 && codePoint < 0x2420) {
          out += static_cast<char>(codePoint - 0x2400);
        } else {
          appendUtf8(out, codePoint);
        }
        decoded = true;
      }
      if (decoded) {
        i = semicolon + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

// A small RTF reader: groups and unknown control words vanish, "\par" is a line end, "\'hh" a
// byte, "\uN" a UTF-16 unit (pairs joined), raw line feeds and carriage returns are ignored.
std::string decodeRtf(const std::string& text) {
  std::string out;
  unsigned highSurrogate = 0;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '{' || c == '}' || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (next == '\\' || next == '{' || next == '}') {
      out += next;
      i += 2;
      continue;
    }
    if (next == '\'') {
      out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
      i += 4;
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
    const std::string word = text.substr(i + 1, j - i - 1);
    size_t k = j;
    if (k < text.size() && (text[k] == '-' || std::isdigit(static_cast<unsigned char>(text[k]))))
      ++k;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
    const std::string parameter = text.substr(j, k - j);
    if (k < text.size() && text[k] == ' ') ++k;
    i = k;
    if (word == "par") {
      out += '\n';
    } else if (word == "u") {
      unsigned unit = static_cast<unsigned>(std::stoi(parameter)) & 0xFFFF;
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate = unit;
      } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
      } else {
        appendUtf8(out, unit);
      }
    }
  }
  return out;
}

std::string decodeLatex(const std::string& text) {
  static const Sequence kSequences[] = {
      {"\\hspace*{\\fill}\\\\\n", "\n"},
      {"\\\\\n", "\n"},
      {"\\textasciicircum ", "^"},
      {"\\textunderscore ", "_"},
      {"\\textbar ", "|"},
      {"\\dq{}", "\""},
      {"$<$", "<"},
      {"$>$", ">"},
      {"$\\backslash$", "\\"},
      {"$\\sim$", "~"},
      // The ISO 8859-1 characters that the code pages' input encodings set in math only.
      {"$\\neg$", "\xac"},
      {"$\\pm$", "\xb1"},
      {"$^2$", "\xb2"},
      {"$^3$", "\xb3"},
      {"$\\mu$", "\xb5"},
      {"$^1$", "\xb9"},
      {"$\\times$", "\xd7"},
      {"$\\div$", "\xf7"},
      {"\\ ", " "},
      {"\\#", "#"},
      {"\\$", "$"},
      {"\\%", "%"},
      {"\\&", "&"},
      {"\\{", "{"},
      {"\\}", "}"},
  };
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (startsWith(text, i, "$<$U+")) {  // "$<$U+" + hexadecimal digits + "$>$"
      appendCodePoint(out, static_cast<unsigned>(std::stoul(text.substr(i + 5), nullptr, 16)));
      i = text.find("$>$", i) + 3;
      continue;
    }
    if (decodeSequence(text, i, kSequences, out)) continue;
    if (startsWith(text, i, "\\hl")) {  // a style macro: "\hl" + name + "{"
      size_t j = i + 3;
      while (j < text.size() && text[j] != '{') ++j;
      i = j + 1;
      continue;
    }
    if (text[i] == '{' || text[i] == '}') {
      ++i;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// Plain TeX as the CM fonts show it: the typewriter forms, the ligature-breaking groups, the
// accent commands and special letters of ISO 8859-1 (read back as those bytes), and the
// code-point form "{\tt<U+XXXX>}" (a Latin-1 byte up to U+00FF, UTF-8 above).
std::string decodeTex(const std::string& text) {
  static const Sequence kSequences[] = {
      {"\\leavevmode\\par\n", "\n"},
      {"$\\backslash$", "\\"},
      {"{\\bf\\^{}}", "^"},
      {"\\_{}", "_"},
      {"{\\tt\\char126}", "~"},
      {"{\\tt\"}", "\""},
      {"{\\tt|}", "|"},
      {"{\\tt\\$}", "$"},
      {"$\\{$", "{"},
      {"$\\}$", "}"},
      {"\\ ", " "},
      {"\\#", "#"},
      {"\\%", "%"},
      {"\\&", "&"},
      // ISO 8859-1 above 0x9F.
      {"~", "\xa0"},
      {"{!`}", "\xa1"},
      {"{\\it\\$}", "\xa3"},
      {"{\\S}", "\xa7"},
      {"\\\"{}", "\xa8"},
      {"{\\copyright}", "\xa9"},
      {"$\\neg$", "\xac"},
      {"\\={}", "\xaf"},
      {"$^\\circ$", "\xb0"},
      {"$\\pm$", "\xb1"},
      {"$^2$", "\xb2"},
      {"$^3$", "\xb3"},
      {"\\'{}", "\xb4"},
      {"$\\mu$", "\xb5"},
      {"{\\P}", "\xb6"},
      {"$\\cdot$", "\xb7"},
      {"\\c{}", "\xb8"},
      {"$^1$", "\xb9"},
      {"{?`}", "\xbf"},
      {"\\`A", "\xc0"},
      {"\\'A", "\xc1"},
      {"$\\hat{\\hbox{A}}$", "\xc2"},
      {"$\\tilde{\\hbox{A}}$", "\xc3"},
      {"\\\"A", "\xc4"},
      {"{\\AA}", "\xc5"},
      {"{\\AE}", "\xc6"},
      {"\\c{C}", "\xc7"},
      {"\\`E", "\xc8"},
      {"\\'E", "\xc9"},
      {"$\\hat{\\hbox{E}}$", "\xca"},
      {"\\\"E", "\xcb"},
      {"\\`I", "\xcc"},
      {"\\'I", "\xcd"},
      {"$\\hat{\\hbox{I}}$", "\xce"},
      {"\\\"I", "\xcf"},
      {"$\\tilde{\\hbox{N}}$", "\xd1"},
      {"\\`O", "\xd2"},
      {"\\'O", "\xd3"},
      {"$\\hat{\\hbox{O}}$", "\xd4"},
      {"$\\tilde{\\hbox{O}}$", "\xd5"},
      {"\\\"O", "\xd6"},
      {"$\\times$", "\xd7"},
      {"{\\O}", "\xd8"},
      {"\\`U", "\xd9"},
      {"\\'U", "\xda"},
      {"$\\hat{\\hbox{U}}$", "\xdb"},
      {"\\\"U", "\xdc"},
      {"\\'Y", "\xdd"},
      {"\\ss ", "\xdf"},
      {"\\`a", "\xe0"},
      {"\\'a", "\xe1"},
      {"$\\hat{\\hbox{a}}$", "\xe2"},
      {"$\\tilde{\\hbox{a}}$", "\xe3"},
      {"\\\"a", "\xe4"},
      {"{\\aa}", "\xe5"},
      {"{\\ae}", "\xe6"},
      {"\\c{c}", "\xe7"},
      {"\\`e", "\xe8"},
      {"\\'e", "\xe9"},
      {"$\\hat{\\hbox{e}}$", "\xea"},
      {"\\\"e", "\xeb"},
      {"\\`{\\i}", "\xec"},
      {"\\'{\\i}", "\xed"},
      {"$\\hat{\\hbox{\\i}}$", "\xee"},
      {"\\\"{\\i}", "\xef"},
      {"$\\tilde{\\hbox{n}}$", "\xf1"},
      {"\\`o", "\xf2"},
      {"\\'o", "\xf3"},
      {"$\\hat{\\hbox{o}}$", "\xf4"},
      {"$\\tilde{\\hbox{o}}$", "\xf5"},
      {"\\\"o", "\xf6"},
      {"$\\div$", "\xf7"},
      {"{\\o}", "\xf8"},
      {"\\`u", "\xf9"},
      {"\\'u", "\xfa"},
      {"$\\hat{\\hbox{u}}$", "\xfb"},
      {"\\\"u", "\xfc"},
      {"\\'y", "\xfd"},
      {"\\\"y", "\xff"},
      // Punctuation of the roman and math fonts.
      {"{\\rm--}", "\xe2\x80\x93"},
      {"{\\rm---}", "\xe2\x80\x94"},
      {"{\\rm``}", "\xe2\x80\x9c"},
      {"{\\rm''}", "\xe2\x80\x9d"},
      {"$\\dagger$", "\xe2\x80\xa0"},
      {"$\\ddagger$", "\xe2\x80\xa1"},
      {"$\\bullet$", "\xe2\x80\xa2"},
      {"$\\ldots$", "\xe2\x80\xa6"},
  };
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (startsWith(text, i, "$\\mathord{")) {  // "$\mathord{" + byte + "}$"
      out += text[i + 10];
      i += 13;
      continue;
    }
    if (startsWith(text, i, "{\\tt<U+")) {  // "{\tt<U+" + hexadecimal digits + ">}"
      appendCodePoint(out, static_cast<unsigned>(std::stoul(text.substr(i + 7), nullptr, 16)));
      i = text.find(">}", i) + 2;
      continue;
    }
    if (decodeSequence(text, i, kSequences, out)) continue;
    if (startsWith(text, i, "{\\hl")) {  // "{\hl" + name, then a blank unless a "\ " follows
      size_t j = i + 4;
      while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
      if (j < text.size() && text[j] == ' ') ++j;
      i = j;
      continue;
    }
    if (text[i] == '{' || text[i] == '}') {  // also the groups around quotes, "{'}"
      ++i;
      continue;
    }
    out += text[i++];
  }
  return out;
}

std::string decodeTerminal(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      size_t j = i + 2;
      while (j < text.size() && text[j] != 'm') ++j;
      i = j + 1;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace

std::string visibleText(OutputFormat format, const std::string& document, bool fragment) {
  switch (format) {
    case Html:
    case XHtml: {
      const size_t pre = fragment ? std::string::npos : document.find("<pre");
      if (pre == std::string::npos) return decodeMarkup(document);
      std::string body = between(document, ">", "</pre>", "<pre");
      // An HTML parser drops a line feed that directly follows the pre start tag; XML keeps it.
      if (format == Html && !body.empty() && body[0] == '\n') body.erase(0, 1);
      return decodeMarkup(body);
    }
    case Html32:
      return decodeMarkup(fragment ? document : between(document, "\">", "</font></pre>", "<pre>"));
    case Xml:
      return decodeMarkup(between(document, "<source>\n", "</source>\n"));
    case Rtf:
      return decodeRtf(between(document, "\\pard \\cbpat1{", "}}\n"));
    case Latex:
      return decodeLatex(between(document, "\\ttfamily\n", "\\mbox{}\n", "\\noindent\n"));
    case Tex:
      return decodeTex(between(document, "{\n\\tt\n", "}\n"));
    case Ansi:
    case Xterm256:
    case Truecolor:
      return decodeTerminal(document);
    default:
      return document;
  }
}

std::string latin1WhereItFits(const std::string& input) {
  std::string out;
  out.reserve(input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(input[i]);
    const unsigned char next = i + 1 < input.size() ? static_cast<unsigned char>(input[i + 1]) : 0;
    if ((c == 0xC2 || c == 0xC3) && next >= 0x80 && next <= 0xBF) {
      out += static_cast<char>(((c & 0x1F) << 6) | (next & 0x3F));
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string expectedVisibleText(const std::string& input, int tabWidth, WrapMode wrap,
                                int maxLength) {
  LineWrapper wrapper;
  wrapper.setExpandTabs(tabWidth > 0);
  wrapper.setTabWidth(tabWidth);
  wrapper.setWrapLines(wrap != None);
  wrapper.setSmartIndent(wrap == Smart);
  wrapper.setMaxLineLength(maxLength);
  std::string text;
  std::size_t pos = 0;
  while (pos < input.size()) {
    std::size_t end = input.find('\n', pos);
    if (end == std::string::npos) end = input.size();
    wrapper.setLine(input.substr(pos, end - pos));
    do {
      std::string piece = wrapper.nextLine();
      piece.erase(piece.find_last_not_of(" \t\r") + 1);
      text += piece;
      text += '\n';
    } while (wrapper.hasMoreLines());
    pos = end + 1;
  }
  if (text.empty()) text = "\n";  // the body of an empty input is one line end
  return text;
}

std::string obeyedByATerminal(const std::string& document) {
  for (std::size_t i = 0; i < document.size(); ++i) {
    const auto c = static_cast<unsigned char>(document[i]);
    if (c == 0x1b) {
      std::size_t end = i + 1;
      if (end < document.size() && document[end] == '[') {
        ++end;
        while (end < document.size() &&
               (std::isdigit(static_cast<unsigned char>(document[end])) || document[end] == ';')) {
          ++end;
        }
        if (end < document.size() && document[end] == 'm') {
          i = end;
          continue;
        }
      }
      return "an escape sequence of the input";
    }
    // A valid UTF-8 sequence is one character; any other byte stands for itself.
    std::string sequence(1, document[i]);
    const unsigned length = detail::utf8SequenceLength(c);
    while (sequence.size() < length && i + sequence.size() < document.size() &&
           detail::utf8Continues(sequence,
                                 static_cast<unsigned char>(document[i + sequence.size()]))) {
      sequence += document[i + sequence.size()];
    }
    const bool character = length > 0 && sequence.size() == length;
    const unsigned codePoint = character ? detail::utf8Decode(sequence) : c;
    if (codePoint >= 0x80 && codePoint <= 0x9f) return "a C1 control";
    if ((codePoint >= 0x202a && codePoint <= 0x202e) ||
        (codePoint >= 0x2066 && codePoint <= 0x2069)) {
      return "a directional control";
    }
    if (character) i += length - 1;
  }
  return std::string();
}

}  // namespace chromasyn::test
