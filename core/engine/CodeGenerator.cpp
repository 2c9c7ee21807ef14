/*
 * Holds the settings, theme and language of one output format and keeps the tables of opening and
 * closing tags in step with them. Loading a theme, or changing the format options or the palette,
 * rebuilds the markup as a whole; loading a language rebuilds only the keyword entries. These
 * follow the ten token-kind entries, so that a styleIndex value addresses both tables directly.
 * Font, size and encoding are checked when they are asked for, with fallbacks for values that do
 * not fit the format.
 */
#include "engine/CodeGenerator.h"

#include <utility>

#include "config/MarkupValues.h"
#include "config/TextUtils.h"

namespace chromasyn {

CodeGenerator::CodeGenerator(OutputFormat format, FormatStrings strings)
    : outputFormat_(format), strings_(std::move(strings)) {}

CodeGenerator::~CodeGenerator() = default;

bool CodeGenerator::loadTheme(const std::string& path) {
  // Stored before the load, so it names the last path tried even when loading fails.
  themePath_ = path;
  // A theme loaded over another keeps what the first set and the second leaves out.
  theme_ = Theme();
  const bool loaded = theme_.load(path);
  // Runs after a failed load too: theme_ has been replaced by then, and the tags of the earlier
  // theme would no longer match it.
  rebuildMarkup();
  return loaded;
}

LoadResult CodeGenerator::loadLanguage(const std::string& path) {
  // An unchanged language leaves the tag tables alone. A failed load also returns early, before
  // the reformatting permission and the keyword entries are touched.
  if (!language().needsReload(path)) return LoadResult::Unchanged;
  if (!language().load(path, true)) return LoadResult::Failed;
  lines_.setReformatAllowed(language().allowsReformatting());
  // Exactly the ten token-kind entries before the class entries, also when the theme is loaded
  // later than the language: class k must sit at index 9 + k.
  rebuildKeywordMarkup();
  return LoadResult::Loaded;
}

bool CodeGenerator::initIndentationScheme(const std::string& path) {
  return lines_.initIndentationScheme(path);
}

void CodeGenerator::setTokenMarkup(int kind, const std::string& open, const std::string& close) {
  if (kind < 0 || kind >= kTokenStyleCount) return;
  // The tables only grow here, so keyword entries from index 10 on survive a change to a token
  // kind.
  if (openTags_.size() < kTokenStyleCount) openTags_.resize(kTokenStyleCount);
  if (closeTags_.size() < kTokenStyleCount) closeTags_.resize(kTokenStyleCount);
  openTags_[static_cast<std::size_t>(kind)] = open;
  closeTags_[static_cast<std::size_t>(kind)] = close;
}

void CodeGenerator::rebuildMarkup() {
  buildTokenMarkup();
  rebuildKeywordMarkup();
}

void CodeGenerator::buildTokenMarkup() {}

void CodeGenerator::rebuildKeywordMarkup() {
  // Cuts off the class entries of an earlier language, or pads missing token kinds with empty
  // tags. The first class (i = 0) then lands at index 10, which is what styleIndex gives for class
  // 1.
  openTags_.resize(kTokenStyleCount);
  closeTags_.resize(kTokenStyleCount);
  const int classes = static_cast<int>(language().keywordClassNames().size());
  for (int i = 0; i < classes; ++i) {
    openTags_.push_back(openTagFor(i));
    closeTags_.push_back(closeTagFor(i));
  }
}

void CodeGenerator::setTitle(const std::string& text) {
  // An empty text keeps the title set before.
  if (text.empty()) return;
  // A title stays on its line: plain TeX writes it in a comment, which a line feed would end (a
  // file name may hold one), and the other formats have no use for control characters there.
  title_ = text;
  for (char& c : title_) {
    // Without the cast, bytes from 0x80 would be negative where char is signed, and each non-ASCII
    // character of a UTF-8 title would turn into "?" marks.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
}

void CodeGenerator::setPrintLineNumbers(bool on, int start) {
  lineNumbers_ = on;
  // Numbering that starts at 1 stores 0, and a start of 10 stores 9.
  lineNumberOffset_ = start - 1;
}

void CodeGenerator::setPreformatting(WrapMode mode, int lineLength, int tabWidth) {
  // With neither wrapping nor a tab width, the wrapper keeps whatever an earlier call set; this
  // does not switch its settings off.
  if (mode == None && tabWidth < 1) return;
  LineWrapper& wrapper = lines_.wrapper();
  wrapper.setWrapLines(mode != None);
  wrapper.setSmartIndent(mode == Smart);
  wrapper.setMaxLineLength(lineLength);
  wrapper.setExpandTabs(tabWidth > 0);
  wrapper.setTabWidth(tabWidth);
}

void CodeGenerator::setFormatOptions(bool attachAnchors, bool orderedList, bool inlineCss,
                                     bool enclosePreTag, bool quoteAsDq, bool shorthandOff,
                                     const std::string& pageSize, const std::string& anchorPrefix,
                                     const std::string& cssClassName) {
  // The six flags arrive as adjacent bools, which the compiler cannot tell apart when a call swaps
  // them; here each is assigned by name.
  FormatOptions options;
  options.attachAnchors = attachAnchors;
  options.orderedList = orderedList;
  options.inlineCss = inlineCss;
  options.enclosePreTag = enclosePreTag;
  options.quoteAsDq = quoteAsDq;
  options.shorthandOff = shorthandOff;
  options.pageSize = pageSize;
  options.anchorPrefix = anchorPrefix;
  options.cssClassName = cssClassName;
  // Options are applied before the rebuild, so that tags depending on them are made from the new
  // values; setAnsiPalette keeps the same order.
  applyFormatOptions(options);
  rebuildMarkup();
}

void CodeGenerator::applyFormatOptions(const FormatOptions&) {}

void CodeGenerator::applyAnchorPrefix(const std::string&) {}

void CodeGenerator::setAnsiPalette(AnsiPalette palette) {
  applyAnsiPalette(palette);
  rebuildMarkup();
}

void CodeGenerator::applyAnsiPalette(AnsiPalette) {}

std::string CodeGenerator::fontFace() const {
  if (isFontName(outputFormat_, fontFace_)) return fontFace_;
  // Both TeX fallbacks are entries of the lists isFontName accepts, so the result is a valid
  // command even when the setting holds an ordinary font name.
  if (outputFormat_ == Tex) return "tt";
  if (outputFormat_ == Latex) return "ttfamily";
  return "Courier New";
}

std::string CodeGenerator::fontSize() const {
  if (isFontSize(outputFormat_, fontSize_)) return fontSize_;
  // The theme's size is passed over for TeX and LaTeX; for other formats it must pass the same
  // check as the setting, and the result is empty when neither does.
  if (outputFormat_ != Latex && outputFormat_ != Tex &&
      isFontSize(outputFormat_, theme_.fontSize())) {
    return theme_.fontSize();
  }
  return std::string();
}

bool CodeGenerator::encodingDefined() const {
  // "none" is itself a well-formed label, so it needs a test of its own; lower-casing makes "None"
  // and "NONE" count as no encoding too.
  return isEncodingLabel(encoding_) && changeCase(encoding_, Lower) != "none";
}

std::string CodeGenerator::newLineText() { return strings_.newLine; }

bool CodeGenerator::startEscaping() { return strings_.escapesEachByteAlike; }

std::string CodeGenerator::flushHeldBytes() { return std::string(); }

std::string CodeGenerator::styleDefinitionText() { return std::string(); }

bool CodeGenerator::writeIndexFile(const std::vector<std::string>&, const std::string&) {
  // Success, since nothing is written that could fail.
  return true;
}

}  // namespace chromasyn
