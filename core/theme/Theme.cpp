/*
 * Fills a theme from a config file and answers style lookups from it. load() writes a fixed array
 * of token styles, a map of keyword groups and a map of role styles; keywordStyle(),
 * stylesKeywordClass() and keywordStylesFor() work on the two maps. Roles are filled last because
 * a role without a key of its own borrows a finished group.
 */
#include "theme/Theme.h"

#include "config/ConfigFile.h"
#include "config/MarkupValues.h"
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
  // A theme without "sl-comment" paints line comments like block comments; the empty text itself
  // would leave the style unchanged.
  if (lineComment.empty()) lineComment = file.value("comment");
  styles_[LineComment].setFromText(lineComment);

  for (const std::string& key : file.keys()) {
    if (!isGroupKey(key)) continue;
    // A name that could not be a style's name in every format is no group; its classes keep the
    // plain-text style. The first definition in file order wins; numbered repeats never replace
    // it.
    const std::string name = parenthesisContent(key);
    if (isStyleName(name)) keywordStyles_.emplace(name, TokenStyle(file.value(key)));
  }
  for (const KeywordRole& role : kKeywordRoles) {
    const std::string value = file.value(role.themeKey);
    // Without "diff-added", class "added" takes a copy of group "kwb"; if that group is missing
    // too, no entry is made and keywordStyle() ends at Standard.
    if (!value.empty()) {
      roleStyles_.emplace(role.className, TokenStyle(value));
    } else if (auto group = keywordStyles_.find(role.fallbackGroup);
               group != keywordStyles_.end()) {
      roleStyles_.emplace(role.className, group->second);
    }
  }

  loaded_ = true;
  return true;
}

bool Theme::isGroupKey(const std::string& key) {
  return key.find("kw-group") != std::string::npos || key.find("kw_group") != std::string::npos;
}

const std::vector<std::string>& Theme::knownKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> named = {
        "fontsize",   "bgcolour",  "defaultcolour",    "string", "number", "sl-comment", "comment",
        "escapechar", "directive", "string-directive", "line",   "symbol", "mark-line"};
    // Taken from the role table, so a new role becomes a known key without an edit here.
    for (const KeywordRole& role : kKeywordRoles) named.push_back(role.themeKey);
    return named;
  }();
  return keys;
}

const TokenStyle& Theme::style(int kind) const {
  // Out-of-range kinds must not index the array: -1 and kTokenStyleCount both give Standard.
  return kind >= 0 && kind < kTokenStyleCount ? styles_[kind] : styles_[Standard];
}

const TokenStyle& Theme::keywordStyle(const std::string& name) const {
  if (auto it = keywordStyles_.find(name); it != keywordStyles_.end()) return it->second;
  if (auto it = roleStyles_.find(name); it != roleStyles_.end()) return it->second;
  return styles_[Standard];
}

bool Theme::stylesKeywordClass(const std::string& name) const {
  return keywordStyles_.count(name) != 0 || roleStyles_.count(name) != 0;
}

std::map<std::string, TokenStyle> Theme::keywordStylesFor(
    const std::vector<std::string>& classNames) const {
  std::map<std::string, TokenStyle> styles = keywordStyles_;
  for (const std::string& name : classNames) {
    // emplace() leaves an existing entry in place, so a group "added" hides the role "added" here
    // just as it does in keywordStyle().
    if (auto it = roleStyles_.find(name); it != roleStyles_.end()) styles.emplace(name, it->second);
  }
  return styles;
}

}  // namespace chromasyn
