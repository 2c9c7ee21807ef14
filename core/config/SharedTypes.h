#pragma once

#include <string_view>

// Enumerations and small records shared by the loaders, the conversion engine, the generators and
// the front ends. The numeric values are part of the interface: the front ends pass formats as
// numbers and the style ids index the generators' markup tables.
namespace chromasyn {

// Generator kind, as accepted by createGenerator.
enum OutputFormat {
  Html = 0,
  XHtml = 1,
  Tex = 2,
  Latex = 3,
  Rtf = 4,
  Xml = 5,
  Ansi = 6,
  Xterm256 = 7,
  Html32 = 8,
  Truecolor = 9,  // 24-bit terminal colours; added after the formats whose numbers are stored
};

constexpr int kOutputFormatCount = 10;

// Every format in the order in which it is listed to users (help texts, lists of known names).
constexpr OutputFormat kListedFormats[kOutputFormatCount] = {
    Html, XHtml, Rtf, Latex, Tex, Xml, Ansi, Xterm256, Truecolor, Html32};

// The three formats that write terminal text rather than a document.
constexpr bool isTerminalFormat(OutputFormat format) {
  return format == Ansi || format == Xterm256 || format == Truecolor;
}

// The fixed colours of ANSI output. Classic is the long-standing set, for a terminal of unknown
// background; Dark and Light replace the colours of Classic that are hard to read on such a
// background; None writes no colour at all.
enum class AnsiPalette { Classic, Dark, Light, None };

// Name of `format` as users write it ("html", "xterm256"); the empty text for a number outside
// OutputFormat.
const char* formatName(int format);
// The format that formatName() calls `name` (exact spelling); false, leaving `format` as it is,
// for any other name.
bool formatFromName(std::string_view name, OutputFormat& format);

// A paper size of RTF documents, in twips (1/1440 inch).
struct PageSize {
  const char* name;
  int width;
  int height;
};

// Every paper size, in the order in which they are listed to users.
constexpr PageSize kPageSizes[] = {
    {"a3", 16837, 23811}, {"a4", 11905, 16837}, {"a5", 8390, 11905},      {"b4", 14173, 20012},
    {"b5", 9977, 14173},  {"b6", 7086, 9977},   {"letter", 12240, 15840}, {"legal", 12240, 20163},
};

// The paper size called `name` (case-sensitive); null for any other name.
const PageSize* findPageSize(std::string_view name);

// Settings of a new generator; front ends that keep options of their own start from these.
inline constexpr int kDefaultLineNumberWidth = 5;
inline constexpr char kDefaultAnchorPrefix[] = "l";
inline constexpr char kDefaultCssClassName[] = "hl";
inline constexpr char kDefaultPageSize[] = "a4";

// What the tokenizer produces. Values 0 to 9 are also style ids (entries 0 to 9 of the markup
// tables); keyword class k (counted from 1) uses style id 9 + k, see styleIndex. The other values
// only travel between the tokenizer and the state machine.
enum TokenKind {
  Standard = 0,          // "std": plain text
  String = 1,            // "str": string, or an opening string delimiter
  Number = 2,            // "num"
  LineComment = 3,       // "slc": single-line comment, or its opening delimiter
  BlockComment = 4,      // "com": multi-line comment, or its opening delimiter
  Escape = 5,            // "esc"
  Directive = 6,         // "dir": preprocessor directive, or its opening delimiter
  DirectiveString = 7,   // "dstr": string inside a directive (style only)
  LineNumber = 8,        // "line" (style only)
  Symbol = 9,            // "sym": operator or other symbol
  Keyword = 10,          // its class number travels separately
  StringEnd = 11,        // closing delimiter of a string whose delimiters differ
  NumberEnd = 12,        // stored with the number pattern; never produced
  LineCommentEnd = 13,   // stored with line-comment patterns; never produced
  BlockCommentEnd = 14,  // closing delimiter of a multi-line comment
  EscapeEnd = 15,        // stored with escape patterns; never produced
  DirectiveEnd = 16,     // stored with directive patterns; ends a directive if produced
  SymbolEnd = 17,        // stored with symbol patterns; never produced
  KeywordEnd = 18,       // stored with keyword patterns; ends a keyword run if produced
  Identifier = 19,       // identifier candidate; becomes Keyword or Standard
  IdentifierEnd = 20,    // stored with the identifier pattern; never produced
  NoKind = 100,          // no style is open; also a delimiter entry without a number
  EndOfLine = 101,       // the current line has ended
  EndOfInput = 102,      // no more input
  Whitespace = 103,      // one whitespace character
  Interpolation = 104,   // opens or closes code inside a string (a code region of an enclosure)
};

// Number of style ids that belong to token kinds (Standard to Symbol).
constexpr int kTokenStyleCount = 10;

// Style id of a token: 9 + keywordClass for a keyword with a class, otherwise the kind itself.
constexpr int styleIndex(int kind, int keywordClass) {
  return kind == Keyword && keywordClass != 0 ? 9 + keywordClass : kind;
}

// Short name of style ids 0 to 9 ("std", "str", ... "sym"); the empty text for any other value.
// Generators use it for class names and style-sheet entries.
const char* styleShortName(int styleId);

// Suffix of a converted document, appended to the input's name to form the output name:
// ".xhtml", ".tex" (TeX and LaTeX), ".rtf", ".xml", ".ansi" (ANSI and 24-bit), and ".html" for
// the others.
const char* outputSuffix(OutputFormat format);

// Case applied to text; also the case applied to keywords of case-insensitive languages.
enum KeywordCase {
  Unchanged = 0,
  Lower = 1,
  Upper = 2,
  Capitalize = 3,  // lower case with the first character upper case
};

// Line wrapping of the LineWrapper.
enum WrapMode {
  None = 0,
  Simple = 1,
  Smart = 2,  // continuation lines are indented like the line they continue
};

// Result of a whole conversion. The value 3 is not used.
enum ConversionResult {
  Ok = 0,
  InputError = 1,   // input cannot be opened, or binary input was detected
  OutputError = 2,  // output cannot be opened or written
  NoTheme = 4,      // no theme is loaded
};

// Result of CodeGenerator::loadLanguage. Scoped because its "Unchanged" would otherwise collide
// with KeywordCase's; the values are those of the plain enumerations (Failed 0, Loaded 1,
// Unchanged 2).
enum class LoadResult : int {
  Failed = 0,
  Loaded = 1,     // a new definition was read
  Unchanged = 2,  // the same file was already loaded
};

// Base of the digits read by parseNumber.
enum NumberBase {
  Decimal = 10,
  Hexadecimal = 16,
};

// One pre-matched pattern group of the current line, keyed elsewhere by its 1-based start column.
struct RegexMatch {
  int length = 0;             // characters
  TokenKind kind = Standard;  // kind of the rule that matched
  int keywordClass = 0;       // 0 when the rule is not a keyword rule
};

}  // namespace chromasyn
