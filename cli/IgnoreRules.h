#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace chromasyn::cli {

// The patterns of one .gitignore file, matched as git matches them against paths below the
// folder that holds the file: "#" comments, "!" re-includes, a trailing "/" matches folders only,
// a pattern with a "/" before its end is anchored to that folder, one without matches a name at
// any depth; "*", "?", "[...]" never match "/", "**" matches across folders. The last pattern
// that matches decides. Matching takes time proportional to the pattern's length times the
// path's at most, whatever the pattern.
class IgnoreRules {
 public:
  enum class Verdict { None, Ignore, Include };

  IgnoreRules() = default;
  // The rules of a .gitignore's text.
  explicit IgnoreRules(std::string_view text);

  bool empty() const { return rules_.empty(); }

  // The verdict for `path` (relative to the rules' folder, "/" between folders, no leading or
  // trailing "/"), a folder when `isFolder`; None when no pattern matches.
  Verdict match(std::string_view path, bool isFolder) const;

 private:
  struct Rule {
    std::string pattern;  // without "!", the leading "/" and the trailing "/"
    bool negated = false;
    bool foldersOnly = false;
    bool anchored = false;  // matched against the whole path, not only its last name
  };
  std::vector<Rule> rules_;
};

}  // namespace chromasyn::cli
