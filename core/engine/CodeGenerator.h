#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/Diagnostic.h"
#include "config/SharedTypes.h"
#include "engine/LineSource.h"
#include "engine/LineWrapper.h"
#include "engine/OutputBuffer.h"
#include "engine/Tokenizer.h"
#include "language/LanguageRules.h"
#include "theme/Theme.h"

namespace chromasyn {

// Abstract base of every output generator. One object holds what a conversion needs: the theme,
// the language definition, the settings and the markup tables per style id. It carries the token
// state machine over three working parts: the line source (input, re-indentation, wrapping), the
// tokenizer and the output buffer (with the held-back output). A format gives its fixed strings
// to the constructor, sets its token-kind markup through setTokenMarkup, reads settings through
// the getters, and overrides the virtual operations below; it touches nothing else.
//
// Calling order: createGenerator; loadTheme; settings; loadLanguage; then any number of
// conversion entries. Settings survive from one conversion to the next; after a second theme or
// set of format options a generator writes what a fresh one given the same calls writes.
//
// A generator is used by one thread at a time. Generators on different threads share nothing
// mutable (compiled patterns are read-only; every generator has its own matcher scratch).
class CodeGenerator {
 public:
  // The fixed strings and flags of a format, given to the base once, by the format's constructor.
  struct FormatStrings {
    std::string newLine = "\n";     // ends an output line: what the base newLineText() returns
    std::string spacer = " ";       // one masked space, and the text after a line number
    std::string whitespaceBegin;    // before a run of masked whitespace
    std::string whitespaceEnd;      // after a run of masked whitespace
    std::string styleCommentOpen;   // comment opener of the style-definition language
    std::string styleCommentClose;  // comment closer (may be empty)
    bool maskWhitespace = false;    // whitespace runs are written as spacer repeats
    bool closeStyleAroundWhitespace = false;  // the open style is closed around a masked run
    // escapeChar() depends on the byte alone, not on the bytes before it: the engine then asks
    // once per byte value at the start of a conversion and reuses the answers.
    bool escapesEachByteAlike = false;
    // The format has no markup for a comment directive to insert (a terminal format): the text
    // of a directive is escaped like token text, line feeds kept.
    bool escapesDirectiveText = false;
  };

  virtual ~CodeGenerator();
  CodeGenerator(const CodeGenerator&) = delete;
  CodeGenerator& operator=(const CodeGenerator&) = delete;

  // ---- Loading ----

  // Stores `path` as themePath() and loads the theme in place of the one loaded before; false
  // when it cannot be read, which leaves the defaults. The markup tables follow the new theme
  // either way.
  bool loadTheme(const std::string& path);
  bool themeLoaded() const { return theme_.isLoaded(); }
  // Unchanged when `path` is the language already loaded; Failed (markup unchanged) when it cannot
  // be read; otherwise Loaded, with one markup entry per keyword class behind the first ten.
  LoadResult loadLanguage(const std::string& path);
  // Where the diagnostics of loading language definitions go (a pattern that does not compile);
  // standard error without a handler. languageRules().diagnostics() and hasErrors() tell what
  // the last loaded definition had.
  void setDiagnosticHandler(DiagnosticHandler handler) {
    language().setDiagnosticHandler(std::move(handler));
  }
  // Creates the re-indenter from an indentation-scheme file. True when a scheme is in force.
  bool initIndentationScheme(const std::string& path);

  // ---- Conversions ----
  // Empty paths mean standard input and output. Output files are written to a temporary file
  // beside the target and renamed over it at the end, so a failed conversion never leaves a
  // truncated document: when the output cannot be created nothing is created, and a write error
  // (a full disk) gives OutputError with the previous file, if any, untouched.

  ConversionResult generateFile(const std::string& inPath, const std::string& outPath);
  // Reads `text` unchanged (no binary check, no re-indentation).
  ConversionResult generateFileFromString(const std::string& text, const std::string& outPath);
  // The document, or the empty text when no theme is loaded.
  std::string generateString(const std::string& text);
  // The document; the empty text when no theme is loaded or the file cannot be read; the text
  // "ERROR: detected binary input" when the input check is on and finds a binary signature.
  std::string generateStringFromFile(const std::string& inPath);
  // As generateFile and generateStringFromFile, with the input read from `in` from where it
  // stands; `inName` names it for comment directives (empty: standard input). An input that fails
  // while it is read (a read error part-way, after which the stream is bad) gives InputError or
  // the empty text: a document file is then not written, while standard output has had the part
  // made so far.
  ConversionResult generateFileFromStream(std::istream& in, const std::string& inName,
                                          const std::string& outPath);
  std::string generateStringFromStream(std::istream& in, const std::string& inName);
  // The line of the byte 0 at which the last conversion stopped, as a byte 0 ends the text; 0
  // when it did not stop at one. Without colouring, bytes 0 are written as text.
  int zeroByteLine() const { return zeroByteLine_; }

  // Writes an index document that links the converted files. The base writes nothing and
  // returns true.
  virtual bool writeIndexFile(const std::vector<std::string>& fileNames,
                              const std::string& outPath);
  // Writes the style definitions to a file of their own (standard output for an empty path).
  // True, writing nothing, when the document embeds its styles or the language is not coloured;
  // false when the file cannot be created or written.
  bool writeStyleFile(const std::string& path);
  // The content of the user style file (styleInputPath) as a block for the style definitions;
  // empty when no file is set, an error comment naming the path when it cannot be read.
  std::string includedStyleText() const;

  // ---- Settings (each only stores; the next conversion reads them) ----

  void setIncludeStyle(bool on) { includeStyle_ = on; }
  // Comment directives: a line comment that holds "@chromasyn" puts the text after the marker
  // into the document as it is, markup included (raw HTML, LaTeX commands). On by default, which
  // suits sources one trusts; turn them off for input that is not trusted, and such comments
  // are coloured like any other. Terminal formats always show a directive's control characters
  // in a visible form.
  void setCommentDirectives(bool on) { commentDirectives_ = on; }
  // Ignored when `text` is empty. Control characters become "?".
  void setTitle(const std::string& text);
  // The values that reach markup count only when they fit their place (MarkupValues.h); any
  // other is taken as not given.
  void setEncoding(const std::string& text) { encoding_ = text; }
  void setFontFace(const std::string& text) { fontFace_ = text; }
  void setFontSize(const std::string& text) { fontSize_ = text; }
  void setFragment(bool on) { fragment_ = on; }
  // `start` is the number printed for the first line.
  void setPrintLineNumbers(bool on, int start = 1);
  void setLineNumberWidth(int width) { lineNumberWidth_ = width; }
  void setLineNumberZeroes(bool on) { lineNumberZeroes_ = on; }
  // At most `lines` lines are converted; -1 means no limit.
  void setMaxLines(int lines) { lines_.setMaxLines(lines); }
  void setValidateInput(bool on) { validateInput_ = on; }
  void setKeywordCase(KeywordCase keywordCase) { keywordCase_ = keywordCase; }
  void setStyleInputPath(const std::string& path) { styleInputPath_ = path; }
  void setStyleOutputPath(const std::string& path) { styleOutputPath_ = path; }
  // Markup written right behind the start tag of the body, before the text (HTML, XHTML and
  // HTML 3.2; the other formats and fragments leave it out): the links of a page of a converted
  // tree. Inserted as it is; empty, the default, writes nothing.
  void setPageHeader(const std::string& markup) { pageHeader_ = markup; }
  // Line numbers count input lines from 1 (pieces of wrapped lines included).
  void addMarkedLine(int line, const std::string& title) { markedLines_[line] = title; }
  // Nothing changes when `mode` is None and `tabWidth` is below 1. Otherwise wrapping follows
  // `mode`, lines are split beyond `lineLength` and tabs expand when `tabWidth` is above 0.
  void setPreformatting(WrapMode mode, int lineLength, int tabWidth);
  // Options of single formats, dispatched to the format they belong to; the others ignore them.
  // HTML and XHTML: attachAnchors, orderedList, inlineCss, enclosePreTag, anchorPrefix,
  // cssClassName. LaTeX: quoteAsDq, shorthandOff. RTF: pageSize.
  void setFormatOptions(bool attachAnchors, bool orderedList, bool inlineCss, bool enclosePreTag,
                        bool quoteAsDq, bool shorthandOff, const std::string& pageSize,
                        const std::string& anchorPrefix, const std::string& cssClassName);
  // HTML and XHTML only.
  void setAnchorPrefix(const std::string& prefix) { applyAnchorPrefix(prefix); }
  // ANSI only: the colours it writes (Classic unless set).
  void setAnsiPalette(AnsiPalette palette);

  // ---- Getters ----

  // The font setting, or the format's default: "tt" for TeX, "ttfamily" for LaTeX, else
  // "Courier New".
  std::string fontFace() const;
  // The font-size setting; when it is empty, the theme's font size, except for TeX and LaTeX.
  std::string fontSize() const;
  // Whether an encoding other than "none" (in any letter case) is set, as a label that an XML
  // declaration can name.
  bool encodingDefined() const;
  const std::string& encoding() const { return encoding_; }
  const std::string& themePath() const { return themePath_; }
  const std::string& title() const { return title_; }
  const std::string& styleInputPath() const { return styleInputPath_; }
  const std::string& styleOutputPath() const { return styleOutputPath_; }
  const std::string& pageHeader() const { return pageHeader_; }
  int lineNumberWidth() const { return lineNumberWidth_; }
  bool lineNumbersEnabled() const { return lineNumbers_; }
  bool lineNumberZeroesEnabled() const { return lineNumberZeroes_; }
  bool isFragment() const { return fragment_; }
  bool includesStyle() const { return includeStyle_; }
  // Lines read so far in the conversion: the current line's number.
  int lineNumber() const { return lines_.lineNumber(); }
  OutputFormat outputFormat() const { return outputFormat_; }
  const Theme& loadedTheme() const { return theme_; }
  const LanguageRules& languageRules() const { return tokenizer_.language(); }
  const LineWrapper& lineWrapper() const { return lines_.wrapper(); }
  // Markup per style id: 0 to 9 token kinds, then one entry per keyword class.
  const std::vector<std::string>& openTags() const { return openTags_; }
  const std::vector<std::string>& closeTags() const { return closeTags_; }

 protected:
  // Sets the defaults of the settings.
  CodeGenerator(OutputFormat format, FormatStrings strings);

  // ---- What a format defines ----

  // Output for one byte of token text.
  virtual std::string escapeChar(unsigned char c) = 0;
  // Called at the start of every conversion, before escapeChar() is asked for any byte: a format
  // whose escaping keeps state resets it here. Returns whether escapeChar() depends on the byte
  // alone during this conversion; the base returns FormatStrings::escapesEachByteAlike. When it
  // does not, the escape of an ASCII byte must still depend on that byte alone once
  // flushHeldBytes() has run: the engine then escapes ASCII by a table and hands escapeChar() the
  // bytes from 0x80 up one at a time, in order.
  virtual bool startEscaping();
  // Output for the bytes that escapeChar() holds back as the start of a multi-byte character,
  // which it then no longer holds; the base holds none. Only asked when startEscaping() returned
  // false: before any markup, held-back output or masked whitespace is written behind them, so
  // that they stay in the run they belong to.
  virtual std::string flushHeldBytes();
  // Text that ends an output line; the base returns FormatStrings::newLine.
  virtual std::string newLineText();
  // The style definitions (style sheet) of the format; the base returns the empty text.
  virtual std::string styleDefinitionText();
  // Holds back the end of the previous line (when `insertNewLine`) and the prefix of the current
  // line; lineNumber() and currentLine() already describe the new line.
  virtual void writeLineNumber(bool insertNewLine);
  virtual std::string footerText() = 0;
  // Writes the body; every format runs processRootState() here.
  virtual void writeBody() = 0;
  virtual std::string headerText() = 0;
  // Markup of keyword class `keywordClassIndex` (0-based position in keywordClassNames()).
  virtual std::string openTagFor(int keywordClassIndex) = 0;
  virtual std::string closeTagFor(int keywordClassIndex) = 0;

  // The options of setFormatOptions, handed to the format that uses them.
  struct FormatOptions {
    bool attachAnchors = false;
    bool orderedList = false;
    bool inlineCss = false;
    bool enclosePreTag = false;
    bool quoteAsDq = false;
    bool shorthandOff = false;
    std::string pageSize;
    std::string anchorPrefix;
    std::string cssClassName;
  };
  // The markup tables are rebuilt (buildTokenMarkup, then the keyword classes) after
  // applyFormatOptions and applyAnsiPalette.
  virtual void applyFormatOptions(const FormatOptions& options);
  virtual void applyAnchorPrefix(const std::string& prefix);
  virtual void applyAnsiPalette(AnsiPalette palette);
  // Sets the markup of the token kinds through setTokenMarkup from the theme and the settings.
  // Runs after every loadTheme (a failed one too), setFormatOptions and setAnsiPalette. A format
  // whose markup depends on neither sets it once in its constructor and keeps the base, which
  // changes nothing.
  virtual void buildTokenMarkup();

  // Sets entry `kind` (Standard to Symbol) of both markup tables, growing them to the ten
  // token-kind entries first; the keyword-class entries behind them stay.
  void setTokenMarkup(int kind, const std::string& open, const std::string& close);

  // The order in which style definitions list the styles of the token kinds.
  static constexpr int kStyleDefinitionOrder[kTokenStyleCount] = {
      Standard,    Number,       Escape,    String, DirectiveString,
      LineComment, BlockComment, Directive, Symbol, LineNumber};

  // ---- Output primitives ----
  // Everything a format writes goes through these: output is collected in a buffer and passed
  // to the stream in large blocks. Never write to a stream directly.

  void write(std::string_view text) { out_.write(text); }
  // escapeChar() of every byte of `text`, in order.
  void writeEscaped(std::string_view text) {
    if (escaping_ == Escaping::ByTable) {
      out_.writeEscaped(text);
    } else {
      writeEscapedInOrder(text);
    }
  }
  std::string escaped(std::string_view text);
  // Appends `text` to the output held back until the next token or closing tag.
  void hold(std::string_view text) {
    writeHeldBytes();
    out_.hold(text);
  }
  // The next write() that starts with a line feed writes a second line feed before it; any other
  // first byte cancels. (HTML parsers drop a line feed that directly follows a <pre> start tag.)
  void repeatLeadingLineFeed() { out_.repeatLeadingLineFeed(); }
  // Entry `styleId` of the markup tables; the empty text for an id the tables do not have.
  const std::string& openTagAt(int styleId) const { return markupAt(openTags_, styleId); }
  const std::string& closeTagAt(int styleId) const { return markupAt(closeTags_, styleId); }
  // shownLineNumber(), right-aligned in lineNumberWidth() characters, padded with "0" when
  // zeroes are set and with spaces otherwise; wider numbers are written whole.
  std::string formattedLineNumber() const;

  // Runs the whole body; called by writeBody().
  void processRootState();

  // ---- What a format reads ----

  const FormatStrings& formatStrings() const { return strings_; }
  // The number printed for the current line: lineNumber() counted from the first line's number.
  long long shownLineNumber() const {
    return static_cast<long long>(lineNumberOffset_) + lines_.lineNumber();
  }
  // line number -> title text
  const std::map<int, std::string>& markedLines() const { return markedLines_; }
  // The current line: tabs expanded, wrapped, right-trimmed.
  const std::string& currentLine() const { return tokenizer_.line(); }

 private:
  // buildTokenMarkup, then the keyword-class entries (index 10 on) from openTagFor/closeTagFor
  // for the loaded language.
  void rebuildMarkup();
  // The language definition, which the tokenizer holds.
  LanguageRules& language() { return tokenizer_.language(); }
  const LanguageRules& language() const { return tokenizer_.language(); }
  void rebuildKeywordMarkup();
  const std::string& markupAt(const std::vector<std::string>& table, int styleId) const {
    const std::size_t index = static_cast<std::size_t>(styleId);  // a negative id wraps around
    return index < table.size() ? table[index] : noMarkup_;
  }

  // Conversion frame.
  void resetConversionState();
  // Header, body and footer into `out`; with no stream the document stays in the output buffer
  // for takeDocument(). `reformat` lets a configured re-indenter read the input; `expectedSize`
  // is room to keep ready for a collected document. False when reading `in` failed on the way.
  bool writeDocument(std::istream& in, std::ostream* out, bool reformat,
                     std::size_t expectedSize = 0);
  void appendEscaped(std::string& out, std::string_view text) {
    if (escaping_ == Escaping::ByTable) {
      out_.appendEscaped(out, text);
    } else {
      appendEscapedInOrder(out, text);
    }
  }
  // Escaping by escapeChar() where the table does not hold every byte (Escaping).
  void writeEscapedInOrder(std::string_view text);
  void appendEscapedInOrder(std::string& out, std::string_view text);
  // ASCII runs of `text` to `ascii`, the text escapeChar() gives for each byte from 0x80, and
  // what it held back, to `put`, in order.
  template <typename Ascii, typename Put>
  void escapeInOrder(std::string_view text, Ascii&& ascii, Put&& put);
  // Writes what escapeChar() still holds of the text written last (see flushHeldBytes).
  void writeHeldBytes() {
    if (!bytesHeld_) return;
    bytesHeld_ = false;
    write(flushHeldBytes());
  }
  // Appends `text`, escaped, to the held-back output.
  void holdEscaped(std::string_view text) {
    writeHeldBytes();
    if (escaping_ == Escaping::ByTable) {
      out_.holdEscaped(text);
    } else {
      heldScratch_.clear();
      appendEscapedInOrder(heldScratch_, text);
      out_.hold(heldScratch_);
    }
  }

  // Markup of style id `kind`; openTag does not flush the held-back output, closeTag flushes it
  // after the closing markup, so whitespace after a run's last token lands behind the run.
  // Inline, with the tables: they run several times per token.
  void openTag(int kind) {
    writeMarkup(paddedOpen_, kind);
    currentKind_ = kind;
  }
  void closeTag(int kind) {
    writeHeldBytes();
    writeMarkup(paddedClose_, kind);
    out_.flushPending();
    currentKind_ = NoKind;
  }
  void openKeywordTag(int keywordClass) {
    writeMarkup(paddedOpen_, styleIndex(Keyword, keywordClass));
    currentKind_ = Keyword;
  }
  void closeKeywordTag(int keywordClass) {
    writeHeldBytes();
    writeMarkup(paddedClose_, styleIndex(Keyword, keywordClass));
    out_.flushPending();
    currentKind_ = NoKind;
  }
  // The markup tables once more for a conversion, each text followed by padding for
  // OutputBuffer::writePadded; the tables do not change while it runs.
  struct PaddedMarkup {
    std::size_t offset;  // in paddedMarkup_
    std::size_t size;
  };
  void padMarkup();
  void writeMarkup(const std::vector<PaddedMarkup>& table, int styleId) {
    const std::size_t index = static_cast<std::size_t>(styleId);  // a negative id wraps around
    if (index >= table.size()) return;                            // the tables have none
    out_.writePadded(paddedMarkup_.data() + table[index].offset, table[index].size);
  }
  // Writes the current token in `keywordCase`, escaped, and clears it; flushes the held-back
  // output first when asked.
  void writeToken(bool flushFirst, KeywordCase keywordCase);
  // One whitespace token: held back, or written masked (FormatStrings::maskWhitespace).
  void writeWhitespace();

  // Token state machine; every state returns true when the input has ended.
  bool processStringState(int enclosingKind);
  bool processNumberState();
  bool processSymbolState();
  bool processEscapeState();
  bool processSimpleRun(int kind);
  bool writeLoneRun(int kind);
  bool processCode(bool region, bool& firstLine);
  bool processCodeRegion();
  int nextRunToken(KeywordCase tokenCase, bool writeCurrent = true, unsigned stops = 0);
  int nextTextToken(bool writeCurrent, unsigned stops);
  void breakRunAtLineEnd(int style);
  bool processLineCommentState();
  bool processBlockCommentState();
  bool processDirectiveState();
  bool processKeywordState(int myKind);
  int processRootRuns(bool interpolations);
  void writeUncolouredBody();

  bool processCommentDirective();
  std::string directiveVariable(const std::string& name) const;

  const OutputFormat outputFormat_;
  const FormatStrings strings_;
  Theme theme_;
  std::vector<std::string> openTags_;   // opening markup per style id
  std::vector<std::string> closeTags_;  // closing markup per style id
  const std::string noMarkup_;          // markup of a style id the tables do not have

  // ---- Settings ----

  std::string encoding_ = "none";
  std::string title_ = "Source file";
  std::string fontFace_;
  std::string fontSize_;
  std::string themePath_;
  std::string styleInputPath_;
  std::string styleOutputPath_;
  std::string pageHeader_;
  std::map<int, std::string> markedLines_;  // line number -> title text
  bool fragment_ = false;                   // body only, without header and footer
  bool lineNumbers_ = false;
  bool lineNumberZeroes_ = false;
  bool includeStyle_ = false;   // the document carries its style definitions
  bool validateInput_ = false;  // refuse input files with binary signatures
  bool commentDirectives_ = true;
  int lineNumberOffset_ = 0;  // added to lineNumber() when a number is printed
  int lineNumberWidth_ = kDefaultLineNumberWidth;
  KeywordCase keywordCase_ = Unchanged;  // applied to keywords of case-insensitive languages

  // ---- One conversion ----

  std::string inputFileName_;   // empty for text input and standard input
  std::string outputFileName_;  // empty for string output and standard output
  int currentKind_ = NoKind;    // style id of the open markup
  // How token text is escaped: before the first conversion every byte goes through escapeChar();
  // a conversion escapes by the output buffer's table, all of it or ASCII only (startEscaping).
  enum class Escaping { ByByte, ByTable, HighBytesInOrder };
  Escaping escaping_ = Escaping::ByByte;
  bool bytesHeld_ = false;    // escapeChar() was given a byte from 0x80 up since flushHeldBytes()
  int zeroByteLine_ = 0;      // see zeroByteLine()
  std::string heldScratch_;   // text escaped in order on its way to the held-back output
  std::string paddedMarkup_;  // openTags_ and closeTags_, padded (padMarkup)
  std::vector<PaddedMarkup> paddedOpen_;
  std::vector<PaddedMarkup> paddedClose_;
  detail::LineSource lines_;
  detail::Tokenizer tokenizer_{lines_};
  detail::OutputBuffer out_;
};

// A new generator for `format`, owned by the caller; null for a number outside OutputFormat.
std::unique_ptr<CodeGenerator> createGenerator(int format);

}  // namespace chromasyn
