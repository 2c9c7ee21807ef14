/*
 * Finds the known name a user probably meant and words the hint for a message. One function
 * accepts a difference in letter case alone; another ranks candidates by edit distance on
 * lower-cased text, and its result can go straight into the one that builds the message. No state
 * is shared, and matches come back in the candidate's own spelling.
 */
#include "TypedNames.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "config/TextUtils.h"

namespace chromasyn::cli {
namespace {

// Names longer than this are not a misspelling of any name: the distance is quadratic in them.
constexpr std::size_t kLongestComparedName = 64;

// Optimal string alignment distance: insertions, deletions, substitutions and swaps of two
// neighbouring characters, each one edit.
std::size_t editDistance(const std::string& a, const std::string& b) {
  const std::size_t n = a.size(), m = b.size();
  // d[i][j] is the cost of turning the first i characters of a into the first j of b; row and
  // column 0 are pure insertions and deletions.
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // For "ab" and "ba" the three edits above give 2, while the swap gives d[0][0] + 1 = 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

}  // namespace

std::string matchIgnoringCase(const std::string& typed,
                              const std::vector<std::string>& candidates) {
  // The exact pass comes first, so "cpp" is not answered with an earlier "CPP".
  if (std::find(candidates.begin(), candidates.end(), typed) != candidates.end()) return typed;
  const std::string lower = changeCase(typed, Lower);
  for (const std::string& candidate : candidates) {
    if (changeCase(candidate, Lower) == lower) return candidate;
  }
  return {};
}

std::vector<std::string> nearestNames(const std::string& typed,
                                      const std::vector<std::string>& candidates) {
  if (typed.empty() || typed.size() > kLongestComparedName) return {};
  const std::string lower = changeCase(typed, Lower);
  // Integer division: 5 typed characters allow 1 edit, 8 allow 2, and 2 still allow 1.
  const std::size_t allowed = std::max<std::size_t>(1, typed.size() / 3);
  std::vector<std::pair<std::size_t, std::size_t>> near;  // distance, index
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string& candidate = candidates[i];
    const std::size_t lengths = candidate.size() > typed.size() ? candidate.size() - typed.size()
                                                                : typed.size() - candidate.size();
    // The distance is never below the difference in length, so such a candidate cannot qualify and
    // needs no table.
    if (lengths > allowed) continue;
    const std::size_t distance = editDistance(lower, changeCase(candidate, Lower));
    if (distance <= allowed) near.emplace_back(distance, i);
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  // Only ties with the best distance are kept: distances 1, 1, 2 give two names.
  for (std::size_t k = 0; k < near.size() && k < 3 && near[k].first == near[0].first; ++k) {
    names.push_back(candidates[near[k].second]);
  }
  return names;
}

std::string withSuggestion(const std::string& message, const std::vector<std::string>& near,
                           const std::string& see) {
  std::string text = message + " (";
  if (!near.empty()) {
    text += "did you mean ";
    for (std::size_t i = 0; i < near.size(); ++i) {
      if (i > 0) text += i + 1 == near.size() ? " or " : ", ";
      text += near[i];
    }
    text += "? ";
  }
  return text + "see " + see + ")";
}

}  // namespace chromasyn::cli
