#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "config/SharedTypes.h"
#include "theme/RgbColour.h"
#include "theme/TokenStyle.h"

namespace chromasyn {

// A keyword class of a fixed meaning that themes style with a key of its own instead of a group:
// the lines of a diff. Such a style reaches only documents whose language has the class, so a
// theme can give it without changing the documents of any other language. A theme without the
// key gives the class the style of `fallbackGroup`, which the class had before it had a key.
struct KeywordRole {
  const char* themeKey;
  const char* className;
  const char* fallbackGroup;
};
inline constexpr KeywordRole kKeywordRoles[] = {{"diff-added", "added", "kwb"},
                                                {"diff-removed", "removed", "kwd"},
                                                {"diff-hunk", "hunk", "kwc"}};

// A theme (".style" file): one style per token kind Standard to Symbol, one per keyword group,
// the background and marked-line colours and the font size text. Owned by its generator; read
// only once loaded.
//
// Loading parses every value over what the theme already holds, so loading a second file into the
// same object keeps flags set by the first and groups already defined. Malformed values never fail
// a load; they leave defaults.
class Theme {
 public:
  Theme() = default;  // black everywhere, no groups, not loaded

  // Reads the theme at `path`; false, leaving everything as it was, when it cannot be read.
  bool load(const std::string& path);
  bool isLoaded() const { return loaded_; }

  // The keys load() reads by name, and whether a key names a keyword group ("kw_group(kwa)",
  // "kw-group(kwb)"). load() ignores any other key, and `chromasyn --check` reports it, so a key
  // the loader learns goes into knownKeys() too.
  static const std::vector<std::string>& knownKeys();
  static bool isGroupKey(const std::string& key);

  const TokenStyle& defaultStyle() const { return styles_[Standard]; }
  const TokenStyle& stringStyle() const { return styles_[String]; }
  const TokenStyle& numberStyle() const { return styles_[Number]; }
  const TokenStyle& lineCommentStyle() const { return styles_[LineComment]; }
  const TokenStyle& blockCommentStyle() const { return styles_[BlockComment]; }
  const TokenStyle& escapeStyle() const { return styles_[Escape]; }
  const TokenStyle& directiveStyle() const { return styles_[Directive]; }
  const TokenStyle& directiveStringStyle() const { return styles_[DirectiveString]; }
  const TokenStyle& lineNumberStyle() const { return styles_[LineNumber]; }
  const TokenStyle& symbolStyle() const { return styles_[Symbol]; }
  // Style of a token kind Standard to Symbol, by its number; defaultStyle() for any other value.
  const TokenStyle& style(int kind) const;

  // Style of the keyword class `name` (lower case, as keyword class names are): its group, else
  // its role's style (kKeywordRoles), else defaultStyle().
  const TokenStyle& keywordStyle(const std::string& name) const;
  // Whether keywordStyle(name) is a style of its own rather than defaultStyle().
  bool stylesKeywordClass(const std::string& name) const;
  // Every group, ordered by name (byte-wise).
  const std::map<std::string, TokenStyle>& keywordStyles() const { return keywordStyles_; }
  // What style definitions list for a language with the keyword classes `classNames`: every
  // group, and the role styles of those classes that no group names; ordered by name. Just the
  // groups for a language without role classes.
  std::map<std::string, TokenStyle> keywordStylesFor(
      const std::vector<std::string>& classNames) const;

  // As written in the file; not interpreted here.
  const std::string& fontSize() const { return fontSize_; }
  const RgbColour& backgroundColour() const { return backgroundColour_; }
  const RgbColour& markLineColour() const { return markLineColour_; }

 private:
  std::array<TokenStyle, kTokenStyleCount> styles_;  // indexed by TokenKind
  std::map<std::string, TokenStyle> keywordStyles_;
  std::map<std::string, TokenStyle> roleStyles_;  // class name -> style, from kKeywordRoles
  RgbColour backgroundColour_;
  RgbColour markLineColour_;
  std::string fontSize_;
  bool loaded_ = false;
};

}  // namespace chromasyn
