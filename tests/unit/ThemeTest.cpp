/*
 * Writes small theme files into a temporary folder, loads them and compares the styles that come
 * out, as short strings such as "000002B". The tests cover the keys a theme may hold, the
 * fallbacks for styles it leaves out, and which definition wins when several compete. They also
 * fix what a Theme object holds after a failed or a second load, which matters because load() does
 * not reset it.
 */
#include "theme/Theme.h"

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace chromasyn {
namespace {

// The hex colour is followed by a letter for each attribute that is set, in the fixed order B, I,
// U: a bold italic symbol reads "00000aBI". Expected strings must keep that order.
std::string describe(const TokenStyle& s) {
  const RgbColour c = s.colour();
  return c.hexTriplet() + (s.isBold() ? "B" : "") + (s.isItalic() ? "I" : "") +
         (s.isUnderline() ? "U" : "");
}

// Styles 0 to 9 in TokenKind order, separated by " ".
std::string describeKinds(const Theme& theme) {
  std::string out;
  // Counts through the enumerators, so the kinds from Standard to Symbol must stay contiguous; a
  // new kind between them lengthens every expected list.
  for (int kind = Standard; kind <= Symbol; ++kind) {
    out += (kind == Standard ? "" : " ") + describe(theme.style(kind));
  }
  return out;
}

// Each style has a colour of its own, so two keys that were mixed up would show. "$KW-Group(KWB)"
// is found as "kwb": neither the case of key and name nor "-" for "_" matters.
TEST(Theme, LoadsEveryKey) {
  test::TempDir dir;
  const std::string path = dir.write(
      "t.style",
      "$fontsize=10pt \n$bgcolour=#fefefe\n$defaultcolour=#000001\n$string=#000002 bold\n"
      "$number=#000003 italic\n$sl-comment=#000004 underline\n$comment=#000005\n"
      "$escapechar=#000006\n$directive=#000007\n$string-directive=#000008\n$line=#000009\n"
      "$symbol=#00000a bold italic\n$mark-line=#ffff00\n$kw_group(kwa)=#ff0000 bold\n"
      "$KW-Group(KWB)=#00ff00\n$unknown=#123456\n");
  Theme theme;
  ASSERT_TRUE(theme.load(path));
  EXPECT_TRUE(theme.isLoaded());
  // The blank at the end of the value is kept.
  EXPECT_EQ(theme.fontSize(), "10pt ");
  EXPECT_EQ(theme.backgroundColour().hexTriplet(), "fefefe");
  EXPECT_EQ(theme.markLineColour().hexTriplet(), "ffff00");
  EXPECT_EQ(describeKinds(theme),
            "000001 000002B 000003I 000004U 000005 000006 000007 000008 000009 00000aBI");
  EXPECT_EQ(describe(theme.defaultStyle()), "000001");
  EXPECT_EQ(describe(theme.stringStyle()), "000002B");
  EXPECT_EQ(describe(theme.numberStyle()), "000003I");
  EXPECT_EQ(describe(theme.lineCommentStyle()), "000004U");
  EXPECT_EQ(describe(theme.blockCommentStyle()), "000005");
  EXPECT_EQ(describe(theme.escapeStyle()), "000006");
  EXPECT_EQ(describe(theme.directiveStyle()), "000007");
  EXPECT_EQ(describe(theme.directiveStringStyle()), "000008");
  EXPECT_EQ(describe(theme.lineNumberStyle()), "000009");
  EXPECT_EQ(describe(theme.symbolStyle()), "00000aBI");
  EXPECT_EQ(describe(theme.keywordStyle("kwa")), "ff0000B");
  EXPECT_EQ(describe(theme.keywordStyle("kwb")), "00ff00");
  EXPECT_EQ(describe(theme.keywordStyle("kwz")), "000001");  // falls back to the default style
  // The unknown key is skipped without failing the load and does not count as a group.
  EXPECT_EQ(theme.keywordStyles().size(), 2u);
  // A number outside the token kinds gives the default style.
  EXPECT_EQ(describe(theme.style(55)), "000001");
}

// What decides is whether the line comment key has a value, not which colour results: an empty
// "$sl-comment=" takes the block comment's style with its attributes, while an explicit #000000
// stays black.
TEST(Theme, LineCommentFallsBackToComment) {
  const struct {
    const char* input;
    const char* expected;  // line comment, block comment
  } cases[] = {
      {"$comment=#00ff00 italic\n", "00ff00I 00ff00I"},
      {"$sl-comment=\n$comment=#00ff00\n", "00ff00 00ff00"},
      {"$sl-comment=#000000\n$comment=#00ff00\n", "000000 00ff00"},
      {"", "000000 000000"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    Theme theme;
    ASSERT_TRUE(theme.load(dir.write("t.style", c.input)));
    EXPECT_EQ(describe(theme.lineCommentStyle()) + " " + describe(theme.blockCommentStyle()),
              c.expected);
  }
}

// Both spellings of the key define the same group, so the second and third lines for kwa are
// duplicates and are dropped, attributes included.
TEST(Theme, FirstGroupDefinitionWins) {
  test::TempDir dir;
  Theme theme;
  ASSERT_TRUE(theme.load(dir.write("t.style",
                                   "$kw_group(kwa)=#ff0000 bold\n$kw-group(kwa)=#0000ff\n"
                                   "$kw_group(kwa)=#00ff00\n$kw_group(kw-2_b)=#010101\n")));
  EXPECT_EQ(describe(theme.keywordStyle("kwa")), "ff0000B");
  EXPECT_EQ(describe(theme.keywordStyle("kw-2_b")), "010101");
  EXPECT_EQ(theme.keywordStyles().size(), 2u);
}

// The diff classes take their own keys; a theme without them keeps the groups those lines had
// before (added kwb, removed kwd, hunk kwc), and a group of the class's own name wins over both.
TEST(Theme, DiffClassesTakeTheirKeysElseTheirOldGroups) {
  // This theme has both candidates for each class: "added" takes $diff-added over kwb, and "hunk"
  // takes its own group over $diff-hunk.
  test::TempDir dir;
  Theme own;
  ASSERT_TRUE(own.load(dir.write("own.style",
                                 "$kw_group(kwb)=#000001\n$kw_group(kwd)=#000002\n"
                                 "$diff-added=#00ff00 bold\n$diff-removed=#ff0000\n"
                                 "$kw_group(hunk)=#0000ff\n$diff-hunk=#123456\n")));
  EXPECT_EQ(describe(own.keywordStyle("added")), "00ff00B");
  EXPECT_EQ(describe(own.keywordStyle("removed")), "ff0000");
  EXPECT_EQ(describe(own.keywordStyle("hunk")), "0000ff");
  Theme old;
  ASSERT_TRUE(old.load(dir.write("old.style", "$kw_group(kwb)=#000001\n$kw_group(kwd)=#000002\n")));
  EXPECT_EQ(describe(old.keywordStyle("added")), "000001");
  EXPECT_EQ(describe(old.keywordStyle("removed")), "000002");
  EXPECT_FALSE(old.stylesKeywordClass("hunk"));  // no kwc either
  EXPECT_EQ(describe(old.keywordStyle("hunk")), describe(old.defaultStyle()));

  // Style definitions list the diff classes only for a language that has them.
  using Styles = std::map<std::string, TokenStyle>;
  // The map iterates in name order, so the joined string does not depend on the order in the theme
  // file.
  const auto names = [](const Styles& styles) {
    std::string out;
    for (const auto& [name, style] : styles) out += name + " ";
    return out;
  };
  // "hunk" is listed although the language lacks it, because this theme defines it as an ordinary
  // group. "added" and "removed" come only from diff keys and stay out, and kwa has no group here.
  EXPECT_EQ(names(own.keywordStylesFor({"kwa", "kwb"})), "hunk kwb kwd ");
  EXPECT_EQ(names(own.keywordStylesFor({"kwa", "added", "removed", "hunk"})),
            "added hunk kwb kwd removed ");
  EXPECT_EQ(describe(own.keywordStylesFor({"hunk"}).at("hunk")), "0000ff");
}

// Every format writes a group's name into its markup (a CSS class, an XML attribute, a TeX
// macro name): a name with any other byte than letters, digits, "_" and "-" is no group.
TEST(Theme, GroupNamesThatCarryMarkupAreLeftOut) {
  test::TempDir dir;
  Theme theme;
  ASSERT_TRUE(theme.load(dir.write("t.style",
                                   "$kw_group(a(b))=#010101\n$kw_group(x{}</style>)=#020202\n"
                                   "$kw_group(kw\\input)=#030303\n$kw_group(ok)=#040404\n")));
  // Bad names are dropped one by one: the load succeeds and still reaches the valid group after
  // them.
  EXPECT_EQ(theme.keywordStyles().size(), 1u);
  EXPECT_EQ(describe(theme.keywordStyle("ok")), "040404");
}

// A theme without a single key is still a successful load; isLoaded() does not tell whether any
// style was defined.
TEST(Theme, EmptyFileLoadsBlackEverywhere) {
  test::TempDir dir;
  Theme theme;
  ASSERT_TRUE(theme.load(dir.write("t.style", "# nothing\n")));
  EXPECT_TRUE(theme.isLoaded());
  EXPECT_EQ(describeKinds(theme),
            "000000 000000 000000 000000 000000 000000 000000 000000 000000 000000");
  EXPECT_EQ(theme.fontSize(), "");
  EXPECT_TRUE(theme.keywordStyles().empty());
}

// A failed load clears the loaded flag but leaves the earlier styles in place, so only the result
// or isLoaded() reveals the failure.
TEST(Theme, MissingFileFailsAndKeepsWhatWasLoaded) {
  test::TempDir dir;
  Theme theme;
  EXPECT_FALSE(theme.isLoaded());
  ASSERT_TRUE(theme.load(dir.write("t.style", "$string=#ff0000 bold\n")));
  EXPECT_FALSE(theme.load(dir.file("missing.style")));
  EXPECT_FALSE(theme.isLoaded());
  EXPECT_EQ(describe(theme.stringStyle()), "ff0000B");
}

// Nothing is reset between loads. The group kwa keeps its first definition across files too, and
// the string style stays bold. "00 ff" gives only red and green, so blue stays 00 and the result
// is 00ff00.
TEST(Theme, SecondLoadParsesOverTheFirst) {
  test::TempDir dir;
  Theme theme;
  ASSERT_TRUE(theme.load(dir.write("a.style", "$string=#ff0000 bold\n$kw_group(kwa)=#0000ff\n")));
  ASSERT_TRUE(theme.load(
      dir.write("b.style", "$string=#fff italic\n$number=00 ff\n$kw_group(kwa)=#00ff00\n")));
  EXPECT_EQ(describe(theme.stringStyle()), "ff0000B");  // "#fff" stops before "italic"
  EXPECT_EQ(describe(theme.numberStyle()), "00ff00");
  EXPECT_EQ(describe(theme.keywordStyle("kwa")), "0000ff");
}

// Since blanks at the end of a font size are kept, a carriage return left on the line would end up
// in the value; comparing with the LF theme shows that it is removed.
TEST(Theme, CrLfThemeLoadsLikeLf) {
  test::TempDir dir;
  Theme lf;
  Theme crlf;
  ASSERT_TRUE(lf.load(dir.write("lf.style", "$fontsize=10\n$string=#ff0000 bold\n")));
  ASSERT_TRUE(crlf.load(dir.write("crlf.style", "$fontsize=10\r\n$string=#ff0000 bold\r\n")));
  EXPECT_EQ(crlf.fontSize(), lf.fontSize());
  EXPECT_EQ(describeKinds(crlf), describeKinds(lf));
}

}  // namespace
}  // namespace chromasyn
