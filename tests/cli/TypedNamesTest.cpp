/*
 * Checks the helpers that deal with mistyped names: finding a name despite its letter case,
 * listing the nearest known names, and wording the hint that follows an error message.
 */
#include "TypedNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chromasyn::cli {
namespace {

using Names = std::vector<std::string>;

TEST(TypedNames, MatchIgnoringCasePrefersTheExactName) {
  EXPECT_EQ(matchIgnoringCase("Midnight", {"daylight", "midnight"}), "midnight");
  EXPECT_EQ(matchIgnoringCase("Mine", {"mine", "Mine"}), "Mine");
  EXPECT_EQ(matchIgnoringCase("mine", {"MINE"}), "MINE");
  EXPECT_EQ(matchIgnoringCase("other", {"mine"}), "");
}

TEST(TypedNames, NearestNames) {
  const Names languages = {"c", "cpp", "java", "js", "json", "python", "ruby", "rust"};
  struct Case {
    const char* typed;
    Names expected;
  };
  // The single letter x is one replacement away from c and gets it. The empty name is also one
  // edit from c, yet must give nothing.
  const Case cases[] = {
      {"pyhton", {"python"}},  // a swap is one edit
      {"Pyton", {"python"}},   // letter case does not count
      {"jav", {"java"}},      {"rusty", {"rust"}},
      {"jsno", {"json"}},     {"jsn", {"js", "json"}},  // two at the same distance, in their order
      {"cobol", {}},                                    // nothing near
      {"x", {"c"}},           {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(nearestNames(c.typed, languages), c.expected);
  }
  // A huge input must simply give an empty list.
  EXPECT_EQ(nearestNames(std::string(100000, 'a'), languages), Names());
  // All four candidates are one replacement away from "ab", so the result shows the limit of three
  // names.
  EXPECT_EQ(nearestNames("ab", {"aa", "ac", "ad", "ae"}).size(), 3u);
}

TEST(TypedNames, Suggestions) {
  EXPECT_EQ(withSuggestion("unknown language 'x'", {}, "--list-langs"),
            "unknown language 'x' (see --list-langs)");
  EXPECT_EQ(withSuggestion("unknown language 'x'", {"c"}, "--list-langs"),
            "unknown language 'x' (did you mean c? see --list-langs)");
  EXPECT_EQ(withSuggestion("m", {"a", "b", "c"}, "--help"),
            "m (did you mean a, b or c? see --help)");
}

}  // namespace
}  // namespace chromasyn::cli
