/*
 * Turns an argument list into a CliOptions value or an error text, and produces the help from the
 * same data. One static table holds a row per option, and each row carries a setter that checks a
 * value, stores it and returns an error text, empty on success. parseCommandLine finds rows by
 * long or short name and runs their setters in argument order until one fails. Values whose rules
 * depend on the output format are checked once more after the last argument. optionList and
 * helpText walk the same table, so a new row reaches them without a further edit.
 */
#include "CommandLine.h"

#include <climits>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "TypedNames.h"
#include "config/MarkupValues.h"

namespace chromasyn::cli {
namespace {

// "a, b (default), c or d": `names` in order, " (default)" behind `marked` (unless null), and
// `last` between the last two.
template <typename Names, typename NameOf>
std::string nameList(const Names& names, NameOf nameOf, const char* marked, const char* last) {
  std::string list;
  const std::size_t count = std::size(names);
  for (std::size_t i = 0; i < count; ++i) {
    // The separator goes in front of a name, so the first gets none and only the final one gets
    // `last`: with " or ", three names give "a, b or c", two give "a or b", and one stands alone.
    if (i > 0) list += i + 1 == count ? last : ", ";
    const std::string name = nameOf(names[i]);
    list += name;
    // Compares the text, not the pointer. A `marked` that equals none of the names leaves the list
    // without a default.
    if (marked && name == marked) list += " (default)";
  }
  return list;
}

// The help passes the default size to have it marked; the error text for a bad page size passes
// null and gets the bare names.
std::string pageSizeList(const char* marked) {
  return nameList(
      kPageSizes, [](const PageSize& size) { return size.name; }, marked, " or ");
}

// Applies one option's value; returns an error text, empty on success.
using Setter = std::function<std::string(CliOptions&, const std::string& value)>;

// The rows of the table fill these fields by position, so their order matters. `choices` stays
// last, with a default, so that rows without fixed values can leave it out.
struct OptionEntry {
  const char* longName;   // without "--"
  char shortName;         // 0: none
  const char* valueName;  // nullptr: a flag without value
  std::string help;
  Setter apply;
  std::vector<std::string> choices = {};  // the values, when they are a fixed few
};

// Gives `choices` its values from the same array that nameList prints, so the two cannot drift
// apart.
template <typename Names, typename NameOf>
std::vector<std::string> namesOf(const Names& names, NameOf nameOf) {
  std::vector<std::string> out;
  for (const auto& name : names) out.push_back(nameOf(name));
  return out;
}

// The order is tied to the `cases` array in the setter of keyword-case, which uses the index of a
// match: "capitalize" is index 2 there and here. A name added only here would index past the end
// of that array.
const std::vector<std::string> kKeywordCases = {"upper", "lower", "capitalize"};

// `option` is the long name without dashes, also when the user typed the short one: "-t x" is
// answered with "bad value 'x' for --tab-width (expected a whole number from 0 to 100)".
std::string badValue(const char* option, const std::string& value, const std::string& expected) {
  return "bad value '" + value + "' for --" + option + " (expected " + expected + ")";
}

// Whole decimal number within [low, high]; no sign, no blanks, no trailing text.
bool parseBounded(const std::string& text, long low, long high, int& out) {
  // Ten digits suffice for INT_MAX, 2147483647, the largest bound in the table. The limit counts
  // leading zeroes too, so "00000000080" with its eleven characters is refused.
  if (text.empty() || text.size() > 10) return false;
  for (char c : text) {
    // strtol alone would skip leading blanks, accept a sign and stop quietly at other text,
    // reading "12x" as 12.
    if (c < '0' || c > '9') return false;
  }
  long n = std::strtol(text.c_str(), nullptr, 10);
  if (n < low || n > high) return false;
  // Written only once the number is known to be in range, so a refused value leaves the old
  // setting in place. The cast loses nothing as long as callers keep both bounds within an int.
  out = static_cast<int>(n);
  return true;
}

// The setter outlives this call, so it holds copies of the arguments. Of `option` only the pointer
// is copied: pass a string literal or something that lives as long as the table.
Setter number(const char* option, int CliOptions::*member, long low, long high) {
  return [=](CliOptions& o, const std::string& v) -> std::string {
    if (!parseBounded(v, low, high, o.*member)) {
      return badValue(option, v,
                      "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return {};
  };
}

// Stores the value unchecked, an empty one included. "--title=" therefore ends up like no title at
// all, and BatchConverter falls back to the input's file name.
Setter text(std::string CliOptions::*member) {
  return [=](CliOptions& o, const std::string& v) -> std::string {
    o.*member = v;
    return {};
  };
}

// Can only switch a member on; the value is ignored, as the parser passes an empty one for flags.
// An option that clears a member, such as no-directives, needs a setter of its own.
Setter flag(bool CliOptions::*member) {
  return [=](CliOptions& o, const std::string&) -> std::string {
    o.*member = true;
    return {};
  };
}

// The last action given wins, so "--version --help" ends as Help. Parsing carries on after an
// action, and a mistake in a later argument is still reported.
Setter action(CliOptions::Action a) {
  return [=](CliOptions& o, const std::string&) -> std::string {
    o.action = a;
    return {};
  };
}

// Line numbers stay below this so that start + line count never overflows an int.
constexpr long kMaxLineNumber = 1000000000;

// The single table of options: the parser and --help both read it.
const std::vector<OptionEntry>& optionTable() {
  // Built on the first call and kept until the program ends, so the entry pointers that findLong
  // and findShort return stay valid. Building copies kKeywordCases, so the first call must not
  // come before this file's namespace-level objects are initialised.
  static const std::vector<OptionEntry> table = {
      {"out-format", 'O', "FMT",
       "output format: " + nameList(kListedFormats, formatName, formatName(Html), ", ") +
           "; to a terminal xterm256, or truecolor when COLORTERM is truecolor or 24bit, or "
           "plain text when NO_COLOR is set",
       [](CliOptions& o, const std::string& v) -> std::string {
         if (!formatFromName(v, o.format)) {
           return "unknown output format '" + v + "' (known: " + formatNameList() + ")";
         }
         // The format alone cannot tell a default from the same format asked for by name; this
         // keeps the difference.
         o.formatGiven = true;
         return {};
       },
       namesOf(kListedFormats, formatName)},
      {"output", 'o', "FILE", "write the document to FILE instead of standard output",
       text(&CliOptions::outputFile)},
      {"outdir", 'd', "DIR", "write one document per input into DIR (created when missing)",
       text(&CliOptions::outputDir)},
      {"index", 0, nullptr, "with -d and html or xhtml: also write an index document",
       flag(&CliOptions::index)},
      {"syntax", 'S', "LANG",
       "language name or alias (any letter case; text for none), or path of a .lang file "
       "(default: chosen from the file name, a modeline, the #! line or the content)",
       text(&CliOptions::syntax)},
      {"style", 's', "THEME",
       "theme name, or path of a .style file (default: notepad_pp; terminal_dark or "
       "terminal_light for the background of a terminal)",
       [](CliOptions& o, const std::string& v) -> std::string {
         o.style = v;
         o.styleGiven = true;
         return {};
       }},
      {"data-dir", 0, "DIR", "folder holding filetypes.conf, langDefs/ and themes/",
       text(&CliOptions::dataDir)},
      {"no-config", 0, nullptr, "ignore the file of default options (~/.config/chromasyn/config)",
       flag(&CliOptions::noConfig)},
      {"link-style", 0, "FILE",
       "link the style file FILE instead of including the style, and write FILE",
       text(&CliOptions::linkStyle)},
      {"style-infile", 0, "FILE", "add the content of FILE to the style definitions",
       text(&CliOptions::styleInfile)},
      {"fragment", 'f', nullptr, "write the body only, without document header and footer",
       flag(&CliOptions::fragment)},
      {"title", 'T', "TEXT", "document title (default: the input's file name)",
       text(&CliOptions::title)},
      {"encoding", 0, "NAME",
       "encoding named in the document (default: UTF-8 when the input is valid UTF-8, else "
       "ISO-8859-1; 'none' names none)",
       [](CliOptions& o, const std::string& v) -> std::string {
         // Once given, the encoding is final: BatchConverter no longer picks UTF-8 or ISO-8859-1
         // from the bytes of each input. The label itself is checked later, in markupValueError.
         o.encodingGiven = true;
         o.encoding = v;
         return {};
       }},
      {"font", 0, "NAME", "font name", text(&CliOptions::font)},
      {"font-size", 0, "SIZE", "font size", text(&CliOptions::fontSize)},
      {"line-numbers", 'l', nullptr, "number the lines", flag(&CliOptions::lineNumbers)},
      {"line-number-start", 0, "N", "number of the first line (default 1)",
       number("line-number-start", &CliOptions::lineNumberStart, 0, kMaxLineNumber)},
      {"line-number-width", 0, "N", "width of the line numbers (default 5)",
       number("line-number-width", &CliOptions::lineNumberWidth, 1, 20)},
      {"line-number-zeroes", 0, nullptr, "pad line numbers with zeroes",
       flag(&CliOptions::lineNumberZeroes)},
      {"wrap", 'W', nullptr, "wrap long lines, indenting continuations after ( { =",
       [](CliOptions& o, const std::string&) -> std::string {
         // wrap and wrap-simple write the same member, so the later of the two decides: "-W -V"
         // wraps as Simple.
         o.wrap = Smart;
         return {};
       }},
      {"wrap-simple", 'V', nullptr, "wrap long lines, indenting continuations like the line",
       [](CliOptions& o, const std::string&) -> std::string {
         o.wrap = Simple;
         return {};
       }},
      {"line-length", 0, "N", "maximum line length when wrapping (default 80)",
       number("line-length", &CliOptions::lineLength, 1, 1000000)},
      {"tab-width", 't', "N", "expand tabs to stops of N columns (default 4; 0 keeps tabs)",
       number("tab-width", &CliOptions::tabWidth, 0, 100)},
      {"max-lines", 0, "N", "convert at most N lines",
       number("max-lines", &CliOptions::maxLines, 0, INT_MAX)},
      {"mark-line", 0, "N[:TITLE]", "mark line N, with TITLE as its tooltip (repeatable)",
       [](CliOptions& o, const std::string& v) -> std::string {
         std::string::size_type colon = v.find(':');
         std::string digits = v.substr(0, colon);
         int line = 0;
         if (!parseBounded(digits, 1, kMaxLineNumber, line)) {
           return badValue("mark-line", v, "a line number, optionally followed by :TITLE");
         }
         // Appends where other setters overwrite, so each use adds a mark, in the order given.
         // "12" and "12:" both store an empty title.
         o.markedLines.emplace_back(line, colon == std::string::npos ? "" : v.substr(colon + 1));
         return {};
       }},
      {"keyword-case", 0, "CASE", "write keywords in upper, lower or capitalize case",
       [](CliOptions& o, const std::string& v) -> std::string {
         const KeywordCase cases[] = {Upper, Lower, Capitalize};
         for (std::size_t i = 0; i < kKeywordCases.size(); ++i) {
           // The match is exact, letter case included: "Upper" is refused.
           if (v == kKeywordCases[i]) {
             o.keywordCase = cases[i];
             return {};
           }
         }
         return badValue("keyword-case", v, "upper, lower or capitalize");
       },
       kKeywordCases},
      {"validate-input", 0, nullptr, "refuse binary input (images, archives, PDF, ...)",
       flag(&CliOptions::validateInput)},
      {"no-directives", 0, nullptr,
       "ignore comment directives, which insert the text of a \"@chromasyn\" comment into the "
       "document as it is: the setting for sources you do not trust",
       [](CliOptions& o, const std::string&) -> std::string {
         o.directives = false;
         return {};
       }},
      {"stop-at-nul", 0, nullptr,
       "end an input's text at its first NUL byte, as the editor plug-in does, without warning "
       "and with exit status 0",
       flag(&CliOptions::stopAtNul)},
      {"inline-css", 0, nullptr, "html, xhtml: style every span inline instead of by class",
       flag(&CliOptions::inlineCss)},
      {"ordered-list", 0, nullptr, "html, xhtml: write numbered lines as an ordered list",
       flag(&CliOptions::orderedList)},
      {"anchors", 0, nullptr, "html, xhtml: put a named anchor before each numbered line",
       flag(&CliOptions::anchors)},
      {"anchor-prefix", 0, "TEXT", "html, xhtml: first part of the anchor names (default l)",
       text(&CliOptions::anchorPrefix)},
      {"class-name", 0, "NAME", "html, xhtml: CSS class of the document's elements (default hl)",
       text(&CliOptions::className)},
      {"enclose-pre", 0, nullptr, "html, xhtml: keep the pre element in a fragment",
       flag(&CliOptions::enclosePre)},
      {"quote-dq", 0, nullptr, "latex: write double quotes as \\dq{} in a fragment",
       flag(&CliOptions::quoteDq)},
      {"shorthand-off", 0, nullptr, "latex: switch off the babel shorthand of the double quote",
       flag(&CliOptions::shorthandOff)},
      {"page-size", 0, "NAME", "rtf: " + pageSizeList(kDefaultPageSize),
       [](CliOptions& o, const std::string& v) -> std::string {
         if (!findPageSize(v)) return badValue("page-size", v, pageSizeList(nullptr));
         o.pageSize = v;
         return {};
       },
       namesOf(kPageSizes, [](const PageSize& size) { return std::string(size.name); })},
      {"reformat", 0, "SCHEME",
       "re-indent C-like input first: a scheme name (see --list-schemes) or a scheme file",
       text(&CliOptions::reformat)},
      {"jobs", 'j', "N", "convert N files at a time (default: the number of cores)",
       number("jobs", &CliOptions::jobs, 1, 1024)},
      {"recursive", 'r', nullptr,
       "convert the files below each folder given whose language is known into -d DIR, keeping "
       "the folders; html, xhtml and html32 get an index page per folder",
       flag(&CliOptions::recursive)},
      {"hidden", 0, nullptr, "with -r: take hidden files and folders too",
       flag(&CliOptions::hidden)},
      {"no-ignore", 0, nullptr, "with -r: take what .gitignore files exclude too",
       flag(&CliOptions::noIgnore)},
      {"incremental", 0, nullptr,
       "with -r: keep each document that is newer than its source, its language definition and "
       "the theme",
       flag(&CliOptions::incremental)},
      {"check", 0, nullptr,
       "check the .lang and .style files given for mistakes instead of converting; see "
       "chromasyn-lang(5)",
       action(CliOptions::Check)},
      {"list-langs", 0, nullptr, "list the languages: name, description, suffixes, aliases",
       action(CliOptions::ListLangs)},
      {"list-themes", 0, nullptr, "list the themes", action(CliOptions::ListThemes)},
      {"list-schemes", 0, nullptr, "list the indentation schemes", action(CliOptions::ListSchemes)},
      {"completion",
       0,
       "SHELL",
       "print the completion script for SHELL: bash, zsh or fish",
       [](CliOptions& o, const std::string& v) -> std::string {
         // The accepted shells are spelt out here, in the error text and in the row's choices
         // below; a new shell has to be added to all three.
         if (v != "bash" && v != "zsh" && v != "fish") {
           return badValue("completion", v, "bash, zsh or fish");
         }
         o.action = CliOptions::Completion;
         o.completionShell = v;
         return {};
       },
       {"bash", "zsh", "fish"}},
      {"version", 0, nullptr, "print the version", action(CliOptions::Version)},
      {"help", 'h', nullptr, "print this help", action(CliOptions::Help)},
  };
  return table;
}

// Matches the whole name only; a shortened one such as "--tab" is unknown. Returns null when no
// row fits, which callers must test before use.
const OptionEntry* findLong(const std::string& name) {
  for (const OptionEntry& entry : optionTable()) {
    if (name == entry.longName) return &entry;
  }
  return nullptr;
}

// "--name" of the long options nearest to a misspelt `name` (without its "--").
std::vector<std::string> longOptionsNear(const std::string& name) {
  std::vector<std::string> names;
  for (const OptionEntry& entry : optionTable()) names.push_back(entry.longName);
  std::vector<std::string> near = nearestNames(name, names);
  // The dashes go on after the comparison, because neither `name` nor the table's names carry
  // them.
  for (std::string& option : near) option.insert(0, "--");
  return near;
}

const OptionEntry* findShort(char name) {
  for (const OptionEntry& entry : optionTable()) {
    // 0 marks a row without a letter. Without the first test, a NUL character inside an argument
    // string would match the first such row.
    if (entry.shortName != 0 && entry.shortName == name) return &entry;
  }
  return nullptr;
}

}  // namespace

// The namespace is spelt out because this function has the same name as the one it forwards to.
bool formatFromName(const std::string& name, OutputFormat& format) {
  return chromasyn::formatFromName(name, format);
}

std::string formatNameList() { return nameList(kListedFormats, formatName, nullptr, ", "); }

std::vector<OptionInfo> optionList() {
  std::vector<OptionInfo> list;
  for (const OptionEntry& entry : optionTable()) {
    // A flag's null valueName becomes an empty text here, so users of the list test for empty
    // instead of null.
    list.push_back({entry.longName, entry.shortName, entry.valueName ? entry.valueName : "",
                    entry.help, entry.choices});
  }
  return list;
}

// The values that a format writes into its markup as they are, against what their place there
// allows (MarkupValues.h); an error text, empty when every one fits.
std::string markupValueError(const CliOptions& o) {
  const bool tex = o.format == Latex || o.format == Tex;
  // Checked for every format and also when the option was not given, so the default class name has
  // to pass as well.
  if (!isCssClassName(o.className)) {
    return badValue("class-name", o.className,
                    "a CSS class name: letters, digits, '-' and '_', starting with a letter");
  }
  // Empty means that nothing was asked for: makeGenerator then leaves the generator's own font
  // alone. The size below works the same way.
  if (!o.font.empty() && !isFontName(o.format, o.font)) {
    return badValue("font", o.font,
                    tex ? "one of " + texFontCommands(o.format, false)
                        : "a font name of letters, digits, blanks, '-', '_' and '.'");
  }
  // Only Latex takes its size from a set of commands; Tex, though it shares the font commands'
  // branch above, is told to give a number of points like the remaining formats.
  if (!o.fontSize.empty() && !isFontSize(o.format, o.fontSize)) {
    return badValue(
        "font-size", o.fontSize,
        o.format == Latex ? "one of " + texFontCommands(o.format, true) : "a number of points");
  }
  // Without the option there is no user text to check, since BatchConverter then names one of two
  // fixed encodings.
  if (o.encodingGiven && !isEncodingLabel(o.encoding)) {
    return badValue("encoding", o.encoding, "an encoding name such as UTF-8 or ISO-8859-1");
  }
  // texFileName serves as a test here: a name that it would change is refused instead of being
  // altered behind the user's back.
  if (tex && texFileName(o.linkStyle) != o.linkStyle) {
    return badValue("link-style", o.linkStyle,
                    "a file name of letters, digits, '.', '_', '-' and '/', which TeX can read");
  }
  return {};
}

// Reads the arguments once, from left to right. After an error the options hold whatever was
// applied before it, so callers should look at ok() first. When an option is repeated the later
// value replaces the earlier one, except for mark-line, which collects.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  CliOptions& options = result.options;
  bool optionsEnded = false;

  for (std::size_t i = 0; i < args.size() && result.ok(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is an input, standing for standard input, and so is an empty argument. After "--"
    // even "-l" names a file.
    if (optionsEnded || arg == "-" || arg.size() < 2 || arg[0] != '-') {
      options.inputs.push_back(arg);
      continue;
    }
    if (arg == "--") {
      // Only the first "--" is a marker; a second one meets the branch above and is taken as an
      // input.
      optionsEnded = true;
      continue;
    }

    // Takes the value of `entry`: the attached text when there is one, else the next argument.
    auto applyWithValue = [&](const OptionEntry& entry, const std::string& shown, bool attached,
                              const std::string& attachedValue) {
      if (entry.valueName == nullptr) {
        // `attached` is kept apart from the text because an attached value may be empty:
        // "--index=" is an error for a flag, while "--title=" sets an empty title and "--title"
        // takes the next argument.
        if (attached) {
          result.error = "option '" + shown + "' takes no value";
          return;
        }
        result.error = entry.apply(options, "");
        return;
      }
      if (attached) {
        result.error = entry.apply(options, attachedValue);
      } else if (i + 1 < args.size()) {
        // Advancing the outer loop's `i` keeps the value from being read again as an argument. It
        // is taken whatever it looks like: "-o -l" writes to a file named "-l".
        result.error = entry.apply(options, args[++i]);
      } else {
        result.error = "option '" + shown + "' needs a value (" + entry.valueName + ")";
      }
    };

    if (arg[1] == '-') {
      // The first "=" ends the name, and later ones belong to the value. For "--tab-width=8" it
      // stands at index 11, so the name is the 9 characters from index 2 and the value is "8";
      // "--title=a=b" gives "a=b".
      std::string::size_type eq = arg.find('=');
      std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      const OptionEntry* entry = findLong(name);
      if (entry == nullptr) {
        result.error =
            withSuggestion("unknown option '--" + name + "'", longOptionsNear(name), "--help");
        break;
      }
      applyWithValue(*entry, "--" + name, eq != std::string::npos,
                     eq == std::string::npos ? "" : arg.substr(eq + 1));
      continue;
    }

    // One or more short options: flags may be bundled; an option with a value takes the rest.
    for (std::size_t k = 1; k < arg.size() && result.ok(); ++k) {
      const OptionEntry* entry = findShort(arg[k]);
      std::string shown = std::string("-") + arg[k];
      if (entry == nullptr) {
        result.error = "unknown option '" + shown + "' (see --help)";
        break;
      }
      if (entry->valueName == nullptr) {
        applyWithValue(*entry, shown, false, "");
        continue;
      }
      // In "-lt8" the flag l is applied first, then t takes the rest, "8". With "-t 8" nothing
      // follows the letter, so the next argument is used. No "=" is removed here: "-o=x" names the
      // file "=x".
      bool attached = k + 1 < arg.size();
      applyWithValue(*entry, shown, attached, attached ? arg.substr(k + 1) : "");
      // The rest of the argument was the value, so its characters must not be looked up as
      // options.
      break;
    }
  }
  // Has to wait for the end of the loop, as -O may follow the value it governs: in "--font-size 12
  // -O latex" the size can be judged only once the format is known. Actions other than Convert
  // skip the check.
  if (result.ok() && options.action == CliOptions::Convert)
    result.error = markupValueError(options);
  return result;
}

std::string helpText() {
  std::string out =
      "Usage: chromasyn [OPTIONS] [FILE...]\n"
      "Converts source code into syntax-coloured documents. Reads standard input when\n"
      "no FILE is given or FILE is \"-\"; writes to standard output unless -o or -d\n"
      "is given.\n"
      "\n"
      "Options:\n";
  for (const OptionEntry& entry : optionTable()) {
    std::string left = "  ";
    // The four blanks are as wide as "-x, ", which lines up the long names of rows with and
    // without a letter.
    left += entry.shortName != 0 ? std::string("-") + entry.shortName + ", " : "    ";
    left += "--";
    left += entry.longName;
    if (entry.valueName != nullptr) {
      left += "=";
      left += entry.valueName;
    }
    constexpr std::size_t kColumn = 30;
    // Keeps at least two blanks before the help text. "  -t, --tab-width=N" is 19 wide and gets 11
    // blanks; a left part of 29 or more stands on a line of its own.
    if (left.size() + 2 > kColumn) {
      out += left + "\n" + std::string(kColumn, ' ');
    } else {
      out += left + std::string(kColumn - left.size(), ' ');
    }
    // Help texts are wrapped at word boundaries to stay within 79 columns.
    std::size_t column = kColumn;
    std::string word;
    // A word is written only when a blank follows it, so without this added blank the last word
    // would be lost.
    std::string help = entry.help + " ";
    for (char c : help) {
      if (c != ' ') {
        word += c;
        continue;
      }
      // Counts the blank before the word: at column 72 a word of 6 letters ends at 79 and stays,
      // one of 7 moves down. The first test keeps a word at the start of a line where it is, so
      // one too long for any line overruns it instead of leaving an empty line.
      if (column > kColumn && column + 1 + word.size() > 79) {
        out += "\n" + std::string(kColumn, ' ');
        column = kColumn;
      }
      // The blank is written before a word rather than after it, and not at the start of a line,
      // so wrapped lines begin exactly at kColumn.
      if (column > kColumn) {
        out += ' ';
        ++column;
      }
      out += word;
      column += word.size();
      word.clear();
    }
    out += "\n";
  }
  out +=
      "\n"
      "Exit status: 0 all converted; 1 an input could not be read or was binary;\n"
      "2 an output could not be written; 3 the theme could not be loaded; 64 usage\n"
      "error.\n";
  return out;
}

}  // namespace chromasyn::cli
