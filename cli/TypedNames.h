#pragma once

#include <string>
#include <vector>

// Names as people type them: in another letter case, or misspelt.
namespace chromasyn::cli {

// The candidate equal to `typed`: the exact one, else the first that differs only in letter case;
// the empty text when none is.
std::string matchIgnoringCase(const std::string& typed, const std::vector<std::string>& candidates);

// The candidates nearest to `typed`, at most three, in their given order: those at the smallest
// edit distance, letter case ignored, a swap of two neighbouring characters counting as one edit.
// None when even the nearest needs more edits than a third of the typed length (one for short
// names), or when `typed` is longer than anything worth comparing.
std::vector<std::string> nearestNames(const std::string& typed,
                                      const std::vector<std::string>& candidates);

// `message` followed by " (did you mean a, b or c? see SEE)", or by " (see SEE)" when `near` is
// empty.
std::string withSuggestion(const std::string& message, const std::vector<std::string>& near,
                           const std::string& see);

}  // namespace chromasyn::cli
