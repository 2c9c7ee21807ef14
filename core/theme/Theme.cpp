#include "theme/Theme.h"

#include "config/ConfigFile.h"
#include "config/TextUtils.h"

namespace chromasyn {

bool Theme::load(const std::string& path) {
  loaded_ = false;
  ConfigFile file(path);
  if (!file.fileFound()) return false;

  fontSize_ = file.value("fontsize");
  backgroundColour_.setFromText(file.value("bgcolour"));
  styles_[Standard].setFromText(file.value("defaultcolour"));
  styles_[BlockComment].setFromText(file.value("comment"));
  styles_[Directive].setFromText(file.value("directive"));
  styles_[String].setFromText(file.value("string"));
  styles_[Escape].setFromText(file.value("escapechar"));
  styles_[Number].setFromText(file.value("number"));
  styles_[DirectiveString].setFromText(file.value("string-directive"));
  styles_[LineNumber].setFromText(file.value("line"));
  styles_[Symbol].setFromText(file.value("symbol"));
  markLineColour_.setFromText(file.value("mark-line"));

  std::string lineComment = file.value("sl-comment");
  if (lineComment.empty()) lineComment = file.value("comment");
  styles_[LineComment].setFromText(lineComment);

  for (const std::string& key : file.keys()) {
    if (!isGroupKey(key)) continue;
    // The first definition in file order wins; numbered repeats never replace it.
    keywordStyles_.emplace(parenthesisContent(key), TokenStyle(file.value(key)));
  }

  loaded_ = true;
  return true;
}

bool Theme::isGroupKey(const std::string& key) {
  return key.find("kw-group") != std::string::npos || key.find("kw_group") != std::string::npos;
}

const std::vector<std::string>& Theme::knownKeys() {
  static const std::vector<std::string> keys = {
      "fontsize",   "bgcolour",  "defaultcolour",    "string", "number", "sl-comment", "comment",
      "escapechar", "directive", "string-directive", "line",   "symbol", "mark-line"};
  return keys;
}

const TokenStyle& Theme::style(int kind) const {
  return kind >= 0 && kind < kTokenStyleCount ? styles_[kind] : styles_[Standard];
}

const TokenStyle& Theme::keywordStyle(const std::string& name) const {
  auto it = keywordStyles_.find(name);
  return it == keywordStyles_.end() ? styles_[Standard] : it->second;
}

}  // namespace chromasyn
