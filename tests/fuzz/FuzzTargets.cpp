/*
 * Turns raw fuzzer bytes into data files, settings and texts for the library, and checks
 * properties that must hold whatever the bytes are. A broken property prints its name and aborts
 * the process. Loaders that take a path get their bytes through one scratch folder per process,
 * while the lists of bundled languages, themes and indent schemes are built once and kept. Leading
 * bytes usually choose the settings, by remainder or by bit, so that nearly any input reaches real
 * work. The tool target does something only when CHROMASYN_FUZZ_TOOL is defined.
 */
#include "FuzzTargets.h"

#include "FormatText.h"
#include "VisibleText.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigFile.h"
#include "config/ExtensionMap.h"
#include "config/MarkupValues.h"
#include "config/TextUtils.h"
#include "engine/CodeGenerator.h"
#include "engine/LineWrapper.h"
#include "language/LanguageRules.h"
#include "theme/RgbColour.h"
#include "theme/Theme.h"
#include "theme/TokenStyle.h"

#if defined(CHROMASYN_FUZZ_TOOL)
#include "CommandLine.h"
#include "FileNameMap.h"
#include "InputProbe.h"
#include "InputReader.h"
#include "LanguageChooser.h"
#include "LanguageClues.h"
#endif

namespace chromasyn::fuzz {

namespace {

namespace fs = std::filesystem;

// A broken property: the message names it, and abort() makes the fuzzer keep the input.
[[noreturn]] void fail(const char* property) {
  std::fprintf(stderr, "fuzz property broken: %s\n", property);
  std::abort();
}

void check(bool holds, const char* property) {
  if (!holds) fail(property);
}

// One private folder per process for the files the data-file targets read; removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "chromasyn-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in the buffer it is given, so the string itself holds the final
    // name afterwards and is kept only then.
    if (!mkdtemp(pattern.data())) fail("a scratch folder can be created");
    path_ = pattern;
  }
  // Runs at a normal exit. abort() destroys no static objects, so a process stopped by a broken
  // property leaves its folder behind. The error code keeps a failed removal from throwing out of
  // a destructor.
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Writes the bytes to `name` in the folder and returns its path.
  std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    const std::string path = path_ + "/" + name;
    // An existing file of that name is replaced, so a returned path holds its bytes only until the
    // next write under the same name.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing first flushes the stream, so the check below also sees errors that appear only when
    // the buffered bytes reach the disk.
    out.close();
    if (!out) fail("a scratch file can be written");
    return path;
  }

 private:
  std::string path_;
};

const ScratchFolder& scratch() {
  // Created on first use, so a target that writes no file makes no folder.
  static const ScratchFolder folder;
  return folder;
}

std::string sourcePath(const std::string& relative) {
  return std::string(CHROMASYN_SOURCE_DIR) + "/" + relative;
}

// Files of `folder` with `suffix`, sorted, followed by `extra`.
std::vector<std::string> dataFiles(const std::string& folder, const std::string& suffix,
                                   std::vector<std::string> extra) {
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code a missing folder does not throw but gives no entries; the list then holds
  // just the extra files and may be empty.
  for (const auto& entry : fs::directory_iterator(sourcePath(folder), ec)) {
    if (entry.path().extension() == suffix) files.push_back(entry.path().string());
  }
  // Fuzz inputs choose files by index, so the order has to be the same on every run for a saved
  // input to reach the same file. Adding or removing a data file shifts these choices.
  std::sort(files.begin(), files.end());
  for (const std::string& file : extra) files.push_back(sourcePath(file));
  return files;
}

// Every bundled language, and the test languages that exercise the pattern limits.
const std::vector<std::string>& languages() {
  static const std::vector<std::string> files =
      dataFiles("data/langDefs", ".lang",
                {"tests/fixtures/engine/tiny.lang", "tests/fixtures/limits/pathological.lang"});
  return files;
}

const std::vector<std::string>& themes() {
  static const std::vector<std::string> files =
      dataFiles("data/themes", ".style", {"tests/fixtures/engine/tiny.style"});
  return files;
}

const std::vector<std::string>& indentSchemes() {
  static const std::vector<std::string> files = dataFiles("data/indentSchemes", ".indent", {});
  return files;
}

// Bytes in front of the text of a conversion input: language, format, settings.
constexpr std::size_t kConversionHeader = 6;

const std::string kTinyTheme = "tests/fixtures/engine/tiny.style";
const std::string kTinyLanguage = "tests/fixtures/engine/tiny.lang";

// A little of every token kind of a C-like language, for conversions under fuzzed data files.
const char kSampleText[] =
    "#include <stdio.h> /* block\n comment */\n"
    "int main(void) { // line comment\n"
    "\tprintf(\"%d\\n\", 0x1F + 42);\treturn 0; }\n"
    "R\"(raw)\" 'c' \\\n";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether `piece` goes past `limit` only by the last bytes of one complete UTF-8 sequence, which
// the wrapper keeps whole rather than cut.
bool endsWithLongUtf8Sequence(const std::string& piece, std::size_t limit) {
  // Steps back over the continuation bytes (10xxxxxx) at the end, so that start - 1 is the index
  // of the lead byte. For "ab" followed by E2 82 AC and a limit of 3, start becomes 3, the lead
  // byte E2 stands at index 2 and announces 3 bytes, 2 + 1 are there, and 2 < 3, so the overrun is
  // accepted.
  std::size_t start = piece.size();
  while (start > 0 && (static_cast<unsigned char>(piece[start - 1]) & 0xC0) == 0x80) --start;
  // Rejects a piece that does not end in a continuation byte, one made up of nothing else, and a
  // run too long for any UTF-8 sequence.
  if (start == 0 || start == piece.size() || piece.size() - start > 3) return false;
  const unsigned char lead = static_cast<unsigned char>(piece[start - 1]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  return length == piece.size() - start + 1 && start - 1 < limit;
}

std::string withoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (!isBlank(c)) out += c;
  }
  return out;
}

std::string expandedTabs(const std::string& line, int width) {
  std::string out;
  for (char c : line) {
    if (c == '\t') {
      // Fills up to the next tab stop: with 5 bytes written and a width of 4 it adds 3 blanks, and
      // on a stop it adds a full width. Columns are counted in bytes. The width must be above
      // zero, which the caller checks.
      out.append(static_cast<std::size_t>(width) - out.size() % static_cast<std::size_t>(width),
                 ' ');
    } else {
      out += c;
    }
  }
  return out;
}

// A final line feed ends the last line and does not open another: "a\n\nb\n" gives "a", "" and
// "b", and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::unique_ptr<CodeGenerator> generatorFor(int format, const std::string& theme,
                                            const std::string& language) {
  std::unique_ptr<CodeGenerator> g = createGenerator(format);
  check(g != nullptr, "every format has a generator");
  g->loadTheme(theme);
  if (g->loadLanguage(language) == LoadResult::Failed) fail("the language loads");
  return g;
}

// The first tag of `head` that is none of `allowed` or whose quotes do not pair: "" when every
// tag is one of the format's own. `allowed` holds names after "<" ("meta", "/title", "?xml",
// "!DOCTYPE"). With `cssStyle` the content of a style element is a style sheet, which may hold
// no "<" or ">" beyond its comment markers.
std::string foreignMarkup(const std::string& head, const std::vector<std::string>& allowed,
                          bool cssStyle) {
  // The search goes on one character after the last "<", not after the tag's end, so a "<" inside
  // an attribute value is examined as a tag of its own and is reported unless its name is allowed.
  for (std::size_t at = head.find('<'); at != std::string::npos; at = head.find('<', at + 1)) {
    const std::size_t end = head.find('>', at);
    if (end == std::string::npos) return "an unclosed tag";
    const std::string tag = head.substr(at + 1, end - at - 1);
    const std::string name = tag.substr(0, tag.find_first_of(" \t\n"));
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) return "<" + name;
    if (std::count(tag.begin(), tag.end(), '"') % 2 != 0) return "unpaired quotes in <" + tag + ">";
    if (cssStyle && name == "style") {
      const std::size_t close = head.find("</style>", end);
      if (close == std::string::npos) return "an unclosed style element";
      std::string css = head.substr(end + 1, close - end - 1);
      // The markers are taken out first because they contain the very characters looked for next;
      // any "<" or ">" left over is then foreign.
      for (const char* marker : {"<!--", "//-->", "<![CDATA[", "]]>"}) {
        for (std::size_t m = css.find(marker); m != std::string::npos; m = css.find(marker)) {
          css.erase(m, std::strlen(marker));
        }
      }
      if (css.find_first_of("<>") != std::string::npos) return "markup in the style element";
      // Moves on to the closing tag, so the style sheet is not searched for tags a second time.
      at = close;
    }
  }
  return std::string();
}

// The fields of `data` between 0 bytes, at least `count` of them (missing ones empty).
std::vector<std::string> fieldsOf(const std::uint8_t* data, std::size_t size, std::size_t count) {
  // Starting with one field means that n zero bytes give n + 1 fields. For a count of 6, the bytes
  // a 0 0 b give "a", "", "b" and three empty fields; fields beyond the count are kept.
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      fields.emplace_back();
    } else {
      fields.back() += static_cast<char>(data[i]);
    }
  }
  fields.resize(std::max(fields.size(), count));
  return fields;
}

// Unescaped braces of an RTF text balance, and never close more than they opened.
bool rtfBracesBalance(const std::string& text) {
  long depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth < 0) {
      return false;
    }
  }
  return depth == 0;
}

}  // namespace

// Without a buffer std::cerr drops whatever is written to it. Messages of broken properties still
// appear, because fail() writes to stderr through C's stdio.
void quietDiagnostics() { std::cerr.rdbuf(nullptr); }

void dataFile(const std::uint8_t* data, std::size_t size) {
  const std::string path = scratch().write("data.conf", data, size);
  ConfigFile file(path);
  check(file.fileFound(), "an existing file is found");
  for (const std::string& key : file.keys()) {
    check(!key.empty(), "listed keys are not empty");
    check(std::none_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; }),
          "keys are lower case");
    const char last = key.back();
    check(last != ' ' && last != '\t' && last != '\r', "keys are right-trimmed");
  }

  // CR LF line ends read exactly like LF ones (for files that hold no other CR).
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Putting a CR before each line feed gives a pure CR LF file only if the input has no CR of its
  // own, so other inputs stop here.
  if (bytes.find('\r') != std::string::npos) return;
  std::string crlf;
  for (char c : bytes) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  ConfigFile other(scratch().write(
      "data-crlf.conf", reinterpret_cast<const std::uint8_t*>(crlf.data()), crlf.size()));
  check(other.keys() == file.keys(), "CR LF files list the same keys");
  for (const std::string& key : file.keys()) {
    check(other.value(key) == file.value(key), "CR LF files give the same values");
  }
}

void language(const std::uint8_t* data, std::size_t size) {
  // The name lets a fuzzed "include" find the file itself.
  const std::string path = scratch().write("fuzz.lang", data, size);
  LanguageRules rules;
  // A definition has to load whatever it contains; errors in it are no reason to refuse an
  // existing file.
  check(rules.load(path), "an existing definition loads");

  // Every pattern over lines of the definition itself and of a sample; each search is budgeted,
  // so this must end whatever the patterns are.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = linesOf(bytes);
  for (const std::string& line : linesOf(kSampleText)) lines.push_back(line);
  // One matcher serves all patterns and lines, so a search also runs with whatever an earlier one
  // left in it.
  Regex::Matcher matcher;
  for (const RegexRule& rule : rules.regexRules()) {
    for (const std::string& line : lines) {
      rule.pattern->forEachMatch(line, matcher, [&](const Regex::Matcher& m) {
        check(m.start(0) >= 0 && m.end(0) <= static_cast<std::ptrdiff_t>(line.size()),
              "matches lie inside the subject");
      });
    }
  }

  for (const int format : {Html, Rtf, Latex}) {
    std::unique_ptr<CodeGenerator> g = createGenerator(format);
    check(g != nullptr, "every format has a generator");
    g->loadTheme(sourcePath(kTinyTheme));
    // Asks for Loaded, which is stricter than generatorFor(), where any result but Failed will do.
    check(g->loadLanguage(path) == LoadResult::Loaded, "the generator loads the definition");
    g->setPrintLineNumbers(true);
    g->setPreformatting(Smart, 40, 4);
    g->generateString(bytes);
    g->generateString(kSampleText);
  }
}

void theme(const std::uint8_t* data, std::size_t size) {
  const std::string path = scratch().write("fuzz.style", data, size);
  Theme loaded;
  check(loaded.load(path), "an existing theme loads");
  for (int format = 0; format < kOutputFormatCount; ++format) {
    const OutputFormat f = static_cast<OutputFormat>(format);
    for (int kind = Standard; kind <= Symbol; ++kind) {
      const RgbColour colour = loaded.style(kind).colour();
      // The values are not compared with anything; the calls are there to run the conversion of
      // every colour for every format.
      colour.red(f), colour.green(f), colour.blue(f);
    }
    for (const auto& group : loaded.keywordStyles()) group.second.colour().hexTriplet();
    loaded.backgroundColour().red(f);
    loaded.markLineColour().blue(f);

    std::unique_ptr<CodeGenerator> g = createGenerator(format);
    check(g != nullptr, "every format has a generator");
    check(g->loadTheme(path), "the generator loads the theme");
    if (g->loadLanguage(sourcePath(kTinyLanguage)) != LoadResult::Loaded) fail("language loads");
    // Even format numbers include the style and odd ones do not, so both ways are covered without
    // a second pass over the formats.
    g->setIncludeStyle(format % 2 == 0);
    check(!g->generateString(kSampleText).empty(), "a document is written");
  }
}

void styleValue(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const RgbColour colour(text);
  const TokenStyle style(text);
  // The first three values come from the parsed colour. The fourth is built from the first four
  // input bytes, highest first, and so also reaches numbers outside 0 to 255: the bytes 0 0 1 0
  // give 256.
  int values[] = {colour.red(), colour.green(), colour.blue(), 0};
  if (size >= 4) {
    unsigned raw = 0;
    for (int i = 0; i < 4; ++i) raw = raw << 8 | data[i];
    values[3] = static_cast<int>(raw);
  }
  for (int format = 0; format < kOutputFormatCount; ++format) {
    const OutputFormat f = static_cast<OutputFormat>(format);
    style.colour().red(f);
    for (const int value : values) {
      const std::string rendered = RgbColour::component(value, f);
      check(!rendered.empty(), "every component renders");
      // Outside 0 to 255 a component must still render as something, but there is no original
      // value to read back.
      if (value < 0 || value > 255) continue;
      int back = -1;
      if (f == Rtf) {
        check(parseNumber(rendered, Decimal, back) && back == value, "RTF decimals read back");
      } else if (f != Tex && f != Latex) {
        // TeX and LaTeX are left with the check for a non-empty text. The other formats write
        // hexadecimal, where a small value such as 10 needs its leading zero to make two digits.
        check(rendered.size() == 2 && parseNumber(rendered, Hexadecimal, back) && back == value,
              "hexadecimal components are two digits that read back");
      }
    }
  }
}

void lineWrapper(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return;
  LineWrapper wrapper;
  // The first two bytes form a signed number, so FF FF means a maximum length of -1. The tab width
  // is signed as well: impossible settings are part of the test.
  const int maxLength = static_cast<std::int16_t>(data[0] << 8 | data[1]);
  const int tabWidth = static_cast<std::int8_t>(data[2]);
  const bool wrap = data[3] & 1;
  wrapper.setMaxLineLength(maxLength);
  wrapper.setTabWidth(tabWidth);
  wrapper.setWrapLines(wrap);
  wrapper.setSmartIndent(data[3] & 2);
  wrapper.setExpandTabs(data[3] & 4);
  wrapper.resetCounter();

  const std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
  for (const std::string& line : linesOf(text)) {
    // This is the text the pieces are compared with. It asks the wrapper whether it expands tabs,
    // and skips widths of zero or less, which expandedTabs() cannot take.
    const std::string expanded =
        wrapper.expandsTabs() && tabWidth > 0 ? expandedTabs(line, tabWidth) : line;
    wrapper.setLine(line);
    std::string joined;
    std::size_t pieces = 0;
    // The body runs before the question for more, so an empty line also yields one piece.
    do {
      const std::string piece = wrapper.nextLine();
      if (!wrap) {
        check(piece == expanded, "without wrapping a line only has its tabs expanded");
        break;
      }
      // Turns an endless loop into a named failure: a wrapper that stops advancing soon exceeds
      // the line's size plus 2.
      check(++pieces <= expanded.size() + 2, "every piece makes progress");
      // A negative maximum counts as 0 here. With a maximum of 10, a piece of 11 bytes passes, and
      // a longer one passes only if its last character began within those 11 bytes.
      check(piece.size() <= static_cast<std::size_t>(std::max(maxLength, 0)) + 1 ||
                endsWithLongUtf8Sequence(piece, std::max(maxLength, 0) + 1),
            "a piece holds at most the maximum length plus one, or the rest of a UTF-8 "
            "sequence that a hard cut would split");
      joined += piece;
    } while (wrapper.hasMoreLines());
    if (wrap) {
      // Blanks are left out of the comparison because wrapping may drop them at a break or add
      // them as indentation.
      check(withoutBlanks(joined) == withoutBlanks(expanded),
            "the pieces hold every non-blank character of the line, in order");
    }
  }
}

void conversion(const std::uint8_t* data, std::size_t size) {
  if (size < kConversionHeader) return;
  const std::vector<std::string>& langs = languages();
  const std::vector<std::string>& styles = themes();
  const std::vector<std::string>& schemes = indentSchemes();
  const std::string& language = langs[data[0] % langs.size()];
  const int format = data[1] % kOutputFormatCount;
  const std::uint8_t flags = data[2];
  const int lineLength = data[3];
  // One byte serves two settings: 0x34 gives tab width 4 and theme number 3, taken by remainder of
  // the list's size. Only the first 16 themes can be reached this way.
  const int tabWidth = data[4] & 15;
  const std::string& style = styles[(data[4] >> 4) % styles.size()];
  const bool reindent = data[5] & 1 && !schemes.empty();
  // A reference has to refer to something, so without schemes it names the style file. That path
  // is not used as a scheme, since reindent is false in that case.
  const std::string& scheme =
      schemes.empty() ? style : schemes[(data[5] >> 1 & 7) % schemes.size()];
  const bool fromFile = data[5] & 16;
  static const int kMaxLines[] = {-1, 0, 1, 3};
  const int maxLines = kMaxLines[data[5] >> 5 & 3];
  // The bit is inverted: a header byte of 0 leaves comment directives on.
  const bool directives = (data[5] & 128) == 0;
  const std::string text(reinterpret_cast<const char*>(data + kConversionHeader),
                         size - kConversionHeader);

  std::unique_ptr<CodeGenerator> g = generatorFor(format, style, language);
  const bool numbers = flags & 1;
  const WrapMode wrapMode = static_cast<WrapMode>(flags >> 2 & 3);  // 3 is no mode: left off
  const bool fragment = flags & 16;
  g->setPrintLineNumbers(numbers, 1 + (flags >> 6));
  g->setLineNumberZeroes(flags & 2);
  if (wrapMode <= Smart) g->setPreformatting(wrapMode, lineLength, tabWidth);
  g->setFragment(fragment);
  g->setIncludeStyle(flags & 32);
  // The top two bits of flags also set the second argument of setPrintLineNumbers and several
  // format options, so these settings change together rather than independently.
  g->setKeywordCase(static_cast<KeywordCase>(flags >> 6));
  g->setFormatOptions(flags & 64, flags & 128, flags & 32, flags & 8, flags & 64, flags & 128, "a4",
                      "l", "hl");
  g->addMarkedLine(2, "marked");
  g->setMaxLines(maxLines);
  g->setCommentDirectives(directives);
  if (reindent) g->initIndentationScheme(scheme);

  // From a file (with the binary check, and re-indentation when the language allows it) or
  // from the text.
  std::string first;
  std::string again;
  if (fromFile) {
    const std::string path =
        scratch().write("input.txt", data + kConversionHeader, size - kConversionHeader);
    g->setValidateInput(true);
    first = g->generateStringFromFile(path);
    again = g->generateStringFromFile(path);
  } else {
    first = g->generateString(text);
    again = g->generateString(text);
  }
  // Both results come from the same generator, so any state that the first conversion leaves
  // behind shows up as a difference.
  check(first == again, "converting twice gives the same bytes");
  check(fragment || !first.empty(), "a whole document is never empty");
  if (format == Ansi || format == Xterm256 || format == Truecolor) {
    check(test::obeyedByATerminal(first).empty(),
          "a terminal document holds no control of the input, comment directives included");
  }

  // Every format, stripped of its markup and escaping, shows exactly the input text when
  // nothing is added to or taken from it: no numbers, wrapping or tab expansion, no comment
  // directive (unless directives are off), no byte that ends the input early or that has a
  // rendering of its own (C0 and C1 controls, and the bytes of the directional controls).
  bool plainText = true;
  for (std::size_t i = 0; i < text.size() && plainText; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // A carriage return counts only as part of a line end; inside a line it is whitespace.
    const bool lineEnd = b == '\n' || (b == '\r' && (i + 1 == text.size() || text[i + 1] == '\n'));
    // Skips more than strictly needed: with directives on, one '@' is enough even if it starts no
    // directive. Tabs are below 0x20 and rule a text out too. "a\r\nb" passes, "a\rb" does not.
    plainText =
        (b >= 0x20 && b != 0x7f && (b < 0x80 || b > 0x9f) && (b != '@' || !directives)) || lineEnd;
  }
  if (!plainText) return;
  // A new generator, because the first one carries line numbers, wrapping, a marked line and other
  // settings from the header that would change the visible text.
  std::unique_ptr<CodeGenerator> plain = generatorFor(format, style, language);
  plain->setFragment(fragment);
  plain->setIncludeStyle(true);
  plain->setCommentDirectives(directives);
  check(test::visibleText(static_cast<OutputFormat>(format), plain->generateString(text),
                          fragment && format != Rtf) == test::expectedVisibleText(text),
        "every format shows exactly the input text");
}

void markupValues(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return;
  const int format = data[0] % kOutputFormatCount;
  // After the format is taken out by remainder, the lowest bit of the quotient decides about the
  // style and the next one about inline CSS. A quotient of 2 gives an included style with inline
  // CSS, 1 gives neither.
  const bool includeStyle = (data[0] / kOutputFormatCount) % 2 == 0;
  const bool inlineCss = (data[0] / kOutputFormatCount) % 4 >= 2;
  // Font, font size, encoding, class name, title, style file.
  const std::vector<std::string> value = fieldsOf(data + 1, size - 1, 6);
  std::unique_ptr<CodeGenerator> g =
      generatorFor(format, sourcePath(kTinyTheme), sourcePath(kTinyLanguage));
  g->setFontFace(value[0]);
  g->setFontSize(value[1]);
  g->setEncoding(value[2]);
  g->setFormatOptions(true, false, inlineCss, false, false, false, "a4", value[3], value[3]);
  g->setTitle(value[4]);
  g->setStyleOutputPath(value[5]);
  g->setIncludeStyle(includeStyle);
  g->setPrintLineNumbers(true);
  const std::string document = g->generateString(kSampleText);
  check(!document.empty(), "a document is written");

  const char* const kProperty = "option values and titles add no markup";
  switch (format) {
    case Html:
    case XHtml:
      check(foreignMarkup(document,
                          {"!DOCTYPE", "?xml",   "html",  "/html",  "head", "/head", "meta",
                           "title",    "/title", "style", "/style", "link", "body",  "/body",
                           "pre",      "/pre",   "span",  "/span",  "a",    "/a",    "!--HTML"},
                          true)
                .empty(),
            kProperty);
      break;
    case Html32:
      check(foreignMarkup(document,
                          {"html", "/html", "head", "/head", "meta", "body", "/body", "pre", "/pre",
                           "font", "/font", "b", "/b", "i", "/i", "u", "/u", "!--HTML"},
                          false)
                .empty(),
            kProperty);
      break;
    case Xml:
      // Only the part in front of <source> is checked, where the option values and the title go.
      // If that tag is missing, the whole document is checked.
      check(foreignMarkup(document.substr(0, document.find("<source>")),
                          {"?xml", "document", "title", "/title", "style", "bgcolor", "font",
                           "class", "/style"},
                          false)
                .empty(),
            kProperty);
      break;
    case Latex:
    case Tex: {
      // The title stays on its line: in TeX a comment line, in LaTeX \title's argument.
      const std::size_t title = document.find(format == Tex ? "% Document title: " : "\n\\title{");
      check(title != std::string::npos, "the document has its title");
      // The LaTeX search text begins with a line feed itself, so the search for the line's end has
      // to start one character later or it would find that one.
      const std::size_t lineEnd = document.find('\n', title + 1);
      const std::string next = format == Tex ? "\n\n" : "\n\\begin{document}";
      // What follows the title is fixed text, so a title containing a line break would put
      // something else at this place.
      check(document.compare(lineEnd, next.size(), next) == 0, "a title stays on its line");
      // The only files read are the style file and, in TeX, colordvi; a comment reads none.
      for (std::size_t at = document.find("\\input"); at != std::string::npos;
           at = document.find("\\input", at + 1)) {
        const std::size_t lineStart = document.rfind('\n', at) + 1;  // 0 on the first line
        if (document[lineStart] == '%') continue;
        const std::size_t end = document.find('\n', at);
        const std::string line = document.substr(at, end - at);
        const bool colordvi = format == Tex && line == "\\input colordvi";
        const std::string prefix = format == Tex ? "\\input " : "\\input {";
        const std::string suffix = format == Tex ? "" : "}";
        // Takes the path out from between prefix and suffix: "\input {a.sty}" has 14 characters,
        // less 8 in front and 1 behind, which leaves the 5 of "a.sty". The bounds give an empty
        // path for a line that is too short, where substr() would otherwise throw.
        const std::string path = line.substr(std::min(prefix.size(), line.size()),
                                             line.size() >= prefix.size() + suffix.size()
                                                 ? line.size() - prefix.size() - suffix.size()
                                                 : 0);
        // The style file may be read only when the style is not included in the document. Its path
        // must come out of texFileName() unchanged, which shows that it is already in the form
        // that function produces.
        check(colordvi || (!includeStyle && line.compare(0, prefix.size(), prefix) == 0 &&
                           path == texFileName(path)),
              "TeX reads no file but the style file");
      }
      const std::string body = document.substr(document.find('\n'));  // behind the TeX title
      for (const char* command : {"\\openout", "\\write", "\\read", "\\catcode"}) {
        check(body.find(command) == std::string::npos, "TeX runs none of the values' commands");
      }
      break;
    }
    case Rtf: {
      // The font name lies between this 11-character control word and the ";}}" that closes the
      // table. If the word is missing, the second search fails as well and the check reports it.
      const std::size_t font = document.find("\\fcharset0 ");
      const std::size_t end = document.find(";}}", font);
      check(font != std::string::npos && end != std::string::npos &&
                document.substr(font + 11, end - font - 11).find_first_of(";{}\\") ==
                    std::string::npos,
            "the font table holds one font name");
      check(rtfBracesBalance(document), "RTF groups balance");
      break;
    }
    default:
      check(test::obeyedByATerminal(document).empty(), "a terminal document holds no control");
      break;
  }
}

#if defined(CHROMASYN_FUZZ_TOOL)
namespace {

// The whole text of an input through the tool's reader, taken in pieces of `piece` bytes.
std::string readInput(cli::InputReader& reader, std::size_t piece) {
  std::string text;
  std::string buffer(piece, '\0');
  // A block may come back shorter than asked for, so just the bytes received are appended; zero
  // ends the loop. The piece size must be at least 1.
  for (std::streamsize n; (n = reader.rdbuf()->sgetn(buffer.data(), buffer.size())) > 0;) {
    text.append(buffer.data(), static_cast<std::size_t>(n));
  }
  return text;
}

// `bytes` as an input file, read as the conversion reads it.
void inputReader(const std::string& bytes, std::size_t piece) {
  const std::string path =
      scratch().write("input", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  cli::InputReader reader;
  reader.countLines();
  std::string reason;
  check(reader.open(path, reason), "a readable file opens");
  const std::string text = readInput(reader, piece);
  check(!reader.bad() && reader.failure().empty(), "a readable file reads without failure");
  check(reader.head().bytes == text.substr(0, reader.head().bytes.size()),
        "the head is the start of the text");
  check(reader.bytesRead() == bytes.size(), "every byte is counted");
  const auto feeds = static_cast<std::uintmax_t>(std::count(text.begin(), text.end(), '\n'));
  // A last line without a line feed counts too: "a\nb" has one line feed and two lines, "a\n" has
  // one line, and an empty text has none.
  check(reader.linesRead() == feeds + (!text.empty() && text.back() != '\n' ? 1 : 0),
        "lines are counted as the text has them");
  const std::string start = bytes.substr(0, 2);
  // Whether CR is a line end is judged from the head alone. A line feed that first appears behind
  // it does not change the outcome.
  const std::string head = bytes.substr(0, cli::kInputHeadBytes);
  if (start == "\xFF\xFE" || start == "\xFE\xFF") {
    check(cli::isValidUtf8(text), "UTF-16 becomes UTF-8");
  } else if (head.find('\n') == std::string::npos && head.find('\r') != std::string::npos) {
    check(text.find('\r') == std::string::npos, "CR line ends become line feeds");
    check(text.size() <= bytes.size(), "CR line ends take no more room");
  } else {
    check(text == bytes, "any other input passes unchanged");
  }
  bool utf8 = false;
  // Looking ahead must not use up input: the text read after it has to be complete again from its
  // first byte.
  check(reader.rewind() && reader.readAhead(utf8, reason), "a file is read again");
  check(utf8 == cli::isValidUtf8(text), "the UTF-8 check agrees with the whole text's");
  check(readInput(reader, piece) == text, "a file read again gives the same text");
}

}  // namespace
#endif

void tool([[maybe_unused]] const std::uint8_t* data, [[maybe_unused]] std::size_t size) {
#if defined(CHROMASYN_FUZZ_TOOL)
  if (size < 1) return;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  // The first byte chooses the part to test: from 0xC0 up the input reader, below that even values
  // the command line and odd ones the language detection.
  if (data[0] >= 0xC0) {
    // The bytes as an input, also repeated beyond the head so that blocks end anywhere in them.
    const std::size_t piece = 1 + data[0] % 16 * 997;
    inputReader(text, piece);
    // An empty text has to stay out, since repeating it would never reach the head's size.
    if (!text.empty() && data[0] % 2 == 1) {
      std::string repeated;
      while (repeated.size() <= cli::kInputHeadBytes) repeated += text;
      inputReader(repeated, piece);
    }
    return;
  }
  if (data[0] % 2 == 0) {
    std::vector<std::string> args;
    std::size_t start = 0;
    // Zero bytes separate the arguments, so n of them make n + 1 arguments, and empty ones are
    // kept. The arguments are parsed but no conversion is started.
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
      args.push_back(text.substr(start, end - start));
    }
    args.push_back(text.substr(start));
    cli::parseCommandLine(args);
    return;
  }
  // Built once from the bundled files and shared by later inputs, which saves reading them again
  // for each one.
  static const cli::LanguageChooser chooser = [] {
    const std::string dataDir = sourcePath("data/");
    ExtensionMap extensions;
    readExtensionMap(dataDir + "filetypes.conf", &extensions);
    cli::FileNameMap names;
    names.read(dataDir + "filenames.conf");
    names.read(dataDir + "aliases.conf");
    return cli::LanguageChooser(DataFolders({dataDir}), extensions, names);
  }();
  const std::string_view firstLine = cli::firstLineOf(text);
  cli::interpreterOf(firstLine);
  // Only odd bytes get here, so the remainder by 4 is 1 or 3 and the flag is set for half of them.
  cli::modelineLanguage(text, data[0] % 4 == 1);
  cli::signatureLanguage(text);
  // The same bytes as a file name too, as the chooser gets the names found in users' trees.
  const std::string name(firstLine.substr(0, 255));
  const std::string head(text.substr(0, cli::kInputHeadBytes));
  // A single file name cannot contain a slash, so such a name is replaced here; the two calls
  // below take it as it is.
  chooser.choose({name.find('/') == std::string::npos ? name : "input", head, true});
  chooser.forSyntax(name);
  chooser.namesNear(name);
#endif
}

}  // namespace chromasyn::fuzz
