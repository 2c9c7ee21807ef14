#include "IgnoreRules.h"

#include <cstdint>

namespace chromasyn::cli {
namespace {

constexpr std::size_t kLongestPattern = 4096;

// Where a "[...]" class starting at `open` ends (the index behind its "]"), or npos when it is
// not closed, which makes the "[" an ordinary character.
std::size_t classEnd(std::string_view p, std::size_t open) {
  std::size_t i = open + 1;
  if (i < p.size() && (p[i] == '!' || p[i] == '^')) ++i;
  if (i < p.size() && p[i] == ']') ++i;  // a "]" first is a member
  for (; i < p.size(); ++i) {
    if (p[i] == '\\' && i + 1 < p.size()) {
      ++i;
    } else if (p[i] == ']') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// Whether `c` is a member of the class p[open, end), which classEnd found.
bool classMatches(std::string_view p, std::size_t open, std::size_t end, char c) {
  auto byte = [](char x) { return static_cast<unsigned char>(x); };
  const std::size_t last = end - 1;  // the closing "]"
  std::size_t i = open + 1;
  const bool negated = p[i] == '!' || p[i] == '^';
  if (negated) ++i;
  bool found = false;
  while (i < last) {
    char low = p[i];
    if (low == '\\' && i + 1 < last) low = p[++i];
    ++i;
    char high = low;
    if (i + 1 < last && p[i] == '-') {
      high = p[i + 1];
      i += 2;
      if (high == '\\' && i < last) high = p[i++];
    }
    found = found || (byte(c) >= byte(low) && byte(c) <= byte(high));
  }
  return c != '/' && found != negated;
}

// Glob matching of the whole of `text` by `pattern`, by dynamic programming over positions so
// that no pattern takes more than |pattern| x |text| steps.
class Glob {
 public:
  Glob(std::string_view pattern, std::string_view text)
      : p_(pattern), t_(text), memo_((p_.size() + 1) * (t_.size() + 1), kUnknown) {}

  bool matches() { return match(0, 0); }

 private:
  static constexpr std::uint8_t kUnknown = 2;

  bool match(std::size_t pi, std::size_t ti) {
    std::uint8_t& slot = memo_[pi * (t_.size() + 1) + ti];
    if (slot == kUnknown) slot = compute(pi, ti) ? 1 : 0;
    return slot == 1;
  }

  // "**" standing alone between slashes (or at an end of the pattern).
  bool doubleStarAt(std::size_t pi) const {
    return p_.compare(pi, 2, "**") == 0 && (pi == 0 || p_[pi - 1] == '/') &&
           (pi + 2 == p_.size() || p_[pi + 2] == '/');
  }

  bool compute(std::size_t pi, std::size_t ti) {
    if (pi == p_.size()) return ti == t_.size();
    if (doubleStarAt(pi)) {
      if (pi + 2 == p_.size()) return true;  // "x/**": everything inside
      // "**/": no folder, or any number of whole folders.
      if (match(pi + 3, ti)) return true;
      for (std::size_t k = ti; k < t_.size(); ++k) {
        if (t_[k] == '/' && match(pi + 3, k + 1)) return true;
      }
      return false;
    }
    const char c = p_[pi];
    if (c == '*') {
      // Any run of characters but "/": this star ends here, or takes one more character.
      if (match(pi + 1, ti)) return true;
      return ti < t_.size() && t_[ti] != '/' && match(pi, ti + 1);
    }
    if (ti == t_.size()) return false;
    if (c == '?') return t_[ti] != '/' && match(pi + 1, ti + 1);
    if (c == '[') {
      const std::size_t end = classEnd(p_, pi);
      if (end != std::string_view::npos) {
        return classMatches(p_, pi, end, t_[ti]) && match(end, ti + 1);
      }
    }
    if (c == '\\' && pi + 1 < p_.size()) return p_[pi + 1] == t_[ti] && match(pi + 2, ti + 1);
    return c == t_[ti] && match(pi + 1, ti + 1);
  }

  std::string_view p_;
  std::string_view t_;
  std::vector<std::uint8_t> memo_;
};

// A line without its trailing blanks, except one escaped by a backslash.
std::string_view withoutTrailingBlanks(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
    if (line.size() >= 2 && line[line.size() - 2] == '\\') break;
    line.remove_suffix(1);
  }
  return line;
}

}  // namespace

IgnoreRules::IgnoreRules(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = withoutTrailingBlanks(line);
    if (line.empty() || line[0] == '#') continue;
    Rule rule;
    if (line[0] == '!') {
      rule.negated = true;
      line.remove_prefix(1);
    }
    if (!line.empty() && line.back() == '/') {
      rule.foldersOnly = true;
      line.remove_suffix(1);
    }
    // A "/" at the start or in the middle anchors the pattern to the file's folder.
    rule.anchored = line.find('/') != std::string_view::npos;
    if (!line.empty() && line[0] == '/') line.remove_prefix(1);
    // No path is longer than PATH_MAX, and such a pattern would make matching costly.
    if (line.empty() || line.size() > kLongestPattern) continue;
    rule.pattern = std::string(line);
    rules_.push_back(std::move(rule));
  }
}

IgnoreRules::Verdict IgnoreRules::match(std::string_view path, bool isFolder) const {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
    if (rule->foldersOnly && !isFolder) continue;
    if (Glob(rule->pattern, rule->anchored ? path : name).matches()) {
      return rule->negated ? Verdict::Include : Verdict::Ignore;
    }
  }
  return Verdict::None;
}

}  // namespace chromasyn::cli
