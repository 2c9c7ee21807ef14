#include "reformat/Reformatter.h"

#include <utility>

#if defined(CHROMASYN_WITH_ASTYLE)
#include <astyle.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "reformat/ASStreamIterator.h"
#endif

namespace chromasyn {

#if defined(CHROMASYN_WITH_ASTYLE)

namespace {

// The library's beautifier keeps some parsing state in process-wide variables.
std::mutex& libraryLock() {
  static std::mutex lock;
  return lock;
}

// Bracket and block indentation have only protected setters in this version of the library. A
// member pointer named through a derived class reaches them without deriving from the formatter,
// which the library does not support (it exports no type information for its classes). The
// class is never instantiated.
struct ProtectedSetters : astyle::ASBeautifier {
  static void setBracketIndent(astyle::ASBeautifier& beautifier, bool on) {
    (beautifier.*&ProtectedSetters::setBraceIndent)(on);
  }
  static void setBlockIndentation(astyle::ASBeautifier& beautifier, bool on) {
    (beautifier.*&ProtectedSetters::setBlockIndent)(on);
  }
};

// The library misbehaves outside these: an indentation of 0 divides by zero when a line holds a
// tab, and huge indentations let the output grow without bound.
constexpr int kMinIndent = 1;
constexpr int kMaxIndent = 20;
constexpr int kMaxContinuationIndent = 120;

// Deeply nested input makes every following line longer, so the output would grow with the
// square of the input. Once a line is indented this far the formatter is given no further input
// and the rest of the text follows unchanged.
constexpr std::size_t kMaxIndentColumns = 256;

std::size_t leadingBlanks(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos ? line.size() : first;
}

// Applies the scheme in a fixed order that matters twice: block indentation comes after bracket
// indentation and turns it off again, and an explicit maximum continuation indent comes after
// the indentation and wins over the twice-the-indentation that the indentation implies.
void configure(astyle::ASFormatter& formatter, const IndentationScheme& scheme) {
  if (scheme.bracketMode != 0) {
    formatter.setBraceFormatMode(static_cast<astyle::BraceMode>(scheme.bracketMode));
  }
  if (scheme.breakClosingHeaderBrackets) formatter.setBreakClosingHeaderBracesMode(true);

  if (scheme.padParensOutside) formatter.setParensOutsidePaddingMode(true);
  if (scheme.padParensInside) formatter.setParensInsidePaddingMode(true);
  if (scheme.padOperators) formatter.setOperatorPaddingMode(true);

  if (scheme.keepOneLineBlocks) formatter.setBreakOneLineBlocksMode(false);
  if (scheme.keepOneLineStatements) formatter.setBreakOneLineStatementsMode(false);

  if (scheme.breakBlocks) formatter.setBreakBlocksMode(true);
  if (scheme.breakClosingHeaderBlocks) formatter.setBreakClosingHeaderBlocksMode(true);

  ProtectedSetters::setBracketIndent(formatter, scheme.indentBrackets);
  ProtectedSetters::setBlockIndentation(formatter, scheme.indentBlocks);
  if (scheme.indentBlocks) ProtectedSetters::setBracketIndent(formatter, false);
  formatter.setNamespaceIndent(scheme.indentNamespaces);
  formatter.setClassIndent(scheme.indentClasses);
  formatter.setSwitchIndent(scheme.indentSwitches);
  formatter.setCaseIndent(scheme.indentCases);
  formatter.setLabelIndent(scheme.indentLabels);
  formatter.setPreprocDefineIndent(scheme.indentPreprocessor);
  formatter.setBreakElseIfsMode(scheme.breakElseIfs);
  if (scheme.javaStyle) formatter.setJavaStyle();

  if (scheme.indentSpaces) {
    const int indent = std::clamp(*scheme.indentSpaces, kMinIndent, kMaxIndent);
    formatter.setSpaceIndentation(indent);
    // This version of the library keeps its fixed default maximum here; schemes expect twice
    // the indentation unless they set the maximum themselves.
    formatter.setMaxInStatementIndentLength(2 * indent);
  }
  if (scheme.minConditionalIndent) {
    // The library takes its option number (0 none, 1 one indent, 2 two, 3 half an indent) and
    // treats any other number as its default.
    formatter.setMinConditionalIndentOption(*scheme.minConditionalIndent);
  }
  if (scheme.maxInStatementIndent) {
    formatter.setMaxInStatementIndentLength(
        std::clamp(*scheme.maxInStatementIndent, 0, kMaxContinuationIndent));
  }
}

}  // namespace

struct Reformatter::State {
  IndentationScheme scheme;
  // A new formatter for every session: when the library is set up again for further input it
  // drops the beautifiers that an unfinished "#if" left waiting without deleting them.
  std::unique_ptr<astyle::ASFormatter> formatter;
  bool formatterDone = false;                // the formatter has no further lines this session
  std::unique_ptr<ASStreamIterator> source;  // line source of the open session
  std::unique_lock<std::mutex> lock;         // held while a session is open
  unsigned session = 0;                      // number of the latest session
  std::optional<std::string> next;           // formatted line fetched ahead
};

std::unique_ptr<Reformatter> Reformatter::create(const IndentationScheme& scheme) {
  std::lock_guard<std::mutex> guard(libraryLock());
  auto state = std::make_unique<State>();
  state->scheme = scheme;
  state->formatter = std::make_unique<astyle::ASFormatter>();
  configure(*state->formatter, scheme);
  return std::unique_ptr<Reformatter>(new Reformatter(std::move(state)));
}

Reformatter::~Reformatter() {
  finish(state_->session);
  std::lock_guard<std::mutex> guard(libraryLock());
  state_.reset();
}

Reformatter::Session Reformatter::start(std::istream& input) {
  finish(state_->session);
  state_->lock = std::unique_lock<std::mutex>(libraryLock());
  state_->source = std::make_unique<ASStreamIterator>(input);
  state_->formatterDone = false;
  state_->formatter = std::make_unique<astyle::ASFormatter>();
  configure(*state_->formatter, state_->scheme);
  state_->formatter->init(state_->source.get());
  return Session(this, ++state_->session);
}

void Reformatter::finish(unsigned session) {
  if (session != state_->session || !state_->lock.owns_lock()) return;
  // The formatter keeps a pointer to its line source but does not use it until the next init.
  state_->source.reset();
  state_->next.reset();
  state_->lock.unlock();
}

bool Reformatter::hasSource() const { return state_->source != nullptr; }

bool Reformatter::hasMoreLines() {
  State& s = *state_;
  if (s.next) return true;
  if (s.source == nullptr) return false;
  ASStreamIterator& source = *s.source;
  // The artefact line: the formatter turns the empty line that its source yields behind a final
  // line end into an empty last line.
  auto isFinalArtefact = [&source](const std::string& line) {
    return line.empty() && !source.hasRawLines() && source.finalLineIsEmpty();
  };
  if (!s.formatterDone && s.formatter->hasMoreLines()) {
    std::string line = s.formatter->nextLine();
    // Without a single line of input the formatter still answers with one empty line.
    if (source.linesReturned() == 0) {
      s.formatterDone = true;
    } else {
      if (leadingBlanks(line) > kMaxIndentColumns) source.endFormatterInput();
      if (!(isFinalArtefact(line) && !s.formatter->hasMoreLines())) s.next = std::move(line);
      return s.next.has_value();
    }
  }
  s.formatterDone = true;
  // Whatever the formatter was not given follows as it stands.
  if (source.hasRawLines()) {
    std::string line = source.takeRawLine();
    if (!isFinalArtefact(line)) s.next = std::move(line);
  }
  return s.next.has_value();
}

std::string Reformatter::nextLine() {
  if (!hasMoreLines()) return std::string();
  std::string line = std::move(*state_->next);
  state_->next.reset();
  return line;
}

#else  // Built without the Artistic Style library: there is never a formatter.

struct Reformatter::State {};

std::unique_ptr<Reformatter> Reformatter::create(const IndentationScheme&) { return nullptr; }
Reformatter::~Reformatter() = default;
Reformatter::Session Reformatter::start(std::istream&) { return Session(); }
void Reformatter::finish(unsigned) {}
bool Reformatter::hasSource() const { return false; }
bool Reformatter::hasMoreLines() { return false; }
std::string Reformatter::nextLine() { return std::string(); }

#endif

Reformatter::Reformatter(std::unique_ptr<State> state) : state_(std::move(state)) {}

Reformatter::Session::Session(Session&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), number_(other.number_) {}

Reformatter::Session& Reformatter::Session::operator=(Session&& other) noexcept {
  if (this != &other) {
    close();
    owner_ = std::exchange(other.owner_, nullptr);
    number_ = other.number_;
  }
  return *this;
}

Reformatter::Session::~Session() { close(); }

void Reformatter::Session::close() {
  if (owner_ != nullptr) owner_->finish(number_);
  owner_ = nullptr;
}

}  // namespace chromasyn
