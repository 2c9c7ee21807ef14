#include "VisibleText.h"

#include <cstdlib>

#include "engine/LineWrapper.h"

namespace chromasyn::test {

std::string stripTags(const std::string& html) {
  std::string text;
  text.reserve(html.size());
  bool inTag = false;
  for (char c : html) {
    if (inTag) {
      if (c == '>') inTag = false;
    } else if (c == '<') {
      inTag = true;
    } else {
      text += c;
    }
  }
  return text;
}

std::string decodeHtmlEntities(const std::string& html) {
  static const struct {
    const char* name;
    char value;
  } kNamed[] = {{"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&nbsp;", ' '}};
  std::string text;
  text.reserve(html.size());
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] == '&') {
      bool done = false;
      for (const auto& entity : kNamed) {
        if (html.compare(i, std::char_traits<char>::length(entity.name), entity.name) == 0) {
          text += entity.value;
          i += std::char_traits<char>::length(entity.name);
          done = true;
          break;
        }
      }
      if (done) continue;
      if (html.compare(i, 2, "&#") == 0) {
        std::size_t end = html.find(';', i);
        if (end != std::string::npos) {
          text += static_cast<char>(std::atoi(html.substr(i + 2, end - i - 2).c_str()));
          i = end + 1;
          continue;
        }
      }
    }
    text += html[i++];
  }
  return text;
}

std::string visibleHtmlText(const std::string& document) {
  std::string body = document;
  std::size_t pre = document.find("<pre");
  if (pre != std::string::npos) {
    std::size_t start = document.find('>', pre) + 1;
    std::size_t end = document.rfind("</pre>");
    body = document.substr(start, end - start);
    if (!body.empty() && body[0] == '\n') body.erase(0, 1);
  }
  return decodeHtmlEntities(stripTags(body));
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

}  // namespace chromasyn::test
