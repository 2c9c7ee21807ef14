#include "BatchConverter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <mutex>
#include <thread>

#include "InputProbe.h"
#include "OutputFile.h"
#include "engine/CodeGenerator.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char kBinaryInput[] = "ERROR: detected binary input";

// Progress shows only when it cannot end up in a file and a batch takes a while.
constexpr std::size_t kProgressMinimumFiles = 6;

// "cpp" for ".../langDefs/cpp.lang".
std::string languageName(const std::string& definitionPath) {
  std::string name = baseNameOf(definitionPath);
  const std::string::size_type dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Whether the file at `document` exists and was modified after every file of `sources`; a
// source that cannot be asked counts as newer.
bool isCurrent(const std::string& document, std::initializer_list<std::string> sources) {
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(document, ec);
  if (ec) return false;
  for (const std::string& source : sources) {
    if (source.empty()) continue;
    const fs::file_time_type changed = fs::last_write_time(source, ec);
    if (ec || !(changed < written)) return false;
  }
  return true;
}

// Whether the engine writes a document at `path` through a temporary file, which a failed
// conversion leaves unused: a new or regular file, not a device or pipe.
bool writesThroughTemporaryFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

// Where the next document on standard output starts, when standard output is a regular file:
// that document can then be taken back and written again.
class StandardOutputStart {
 public:
  // False when standard output is no regular file.
  bool mark() {
    std::cout.flush();
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // Appending writes land at the end, wherever the offset stands.
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    offset_ =
        flags >= 0 && (flags & O_APPEND) != 0 ? info.st_size : ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
    return offset_ >= 0;
  }
  // Cuts standard output back to where mark() found it.
  bool takeBack() {
    std::cout.flush();
    return offset_ >= 0 && ::ftruncate(STDOUT_FILENO, offset_) == 0 &&
           ::lseek(STDOUT_FILENO, offset_, SEEK_SET) == offset_;
  }

 private:
  off_t offset_ = -1;
};

// The encoding to name when none was given: UTF-8 when the text is UTF-8, else ISO-8859-1, as
// which any bytes are text. The head decides when it is the whole input, or is no UTF-8, or the
// format is one for the terminal, which names no encoding and escapes byte by byte (the others
// name it in the header, and RTF and TeX escape UTF-8 by character). Otherwise the whole text must:
// when the document can be made again
// (`retakable`) from an input that can be read again, the head's answer stands and the input
// stops at the first byte that proves it wrong; else the rest is read ahead first. False, with
// the reason, when reading fails.
bool chooseEncoding(OutputFormat format, InputReader& input, bool retakable, std::string& encoding,
                    std::string& reason) {
  bool utf8 = input.headIsUtf8();
  if (utf8 && !input.head().complete && !isTerminalFormat(format)) {
    if (retakable && input.canRewind()) {
      input.stopAtNonUtf8(true);
    } else if (!input.readAhead(utf8, reason)) {
      return false;
    }
  }
  encoding = utf8 ? "UTF-8" : "ISO-8859-1";
  return true;
}

}  // namespace

struct BatchConverter::Result {
  std::string messages;  // complete lines, each starting with "chromasyn: "
  std::string document;  // the document, when it goes to standard output
  RunProblems problems;
  JobOutcome outcome;

  void say(const std::string& line) { messages += "chromasyn: " + line + "\n"; }
};

BatchConverter::BatchConverter(const CliOptions& options, const ConversionSetup& setup,
                               const LanguageChooser& chooser)
    : options_(options), setup_(setup), chooser_(chooser) {}

std::unique_ptr<CodeGenerator> BatchConverter::makeGenerator(const std::string& encoding,
                                                             const std::string& title) const {
  std::unique_ptr<CodeGenerator> generator = createGenerator(options_.format);
  if (!generator) return generator;
  const CliOptions& o = options_;

  // Every setting goes in before loadTheme: the HTML family builds its markup tables from
  // the theme and the settings (inline CSS, class name) while the theme loads.
  generator->setIncludeStyle(o.linkStyle.empty());
  if (!o.linkStyle.empty()) generator->setStyleOutputPath(o.linkStyle);
  if (!o.styleInfile.empty()) generator->setStyleInputPath(o.styleInfile);
  generator->setTitle(title);
  if (!encoding.empty()) generator->setEncoding(encoding);
  if (!o.font.empty()) generator->setFontFace(o.font);
  if (!o.fontSize.empty()) generator->setFontSize(o.fontSize);
  generator->setFragment(o.fragment);
  generator->setPrintLineNumbers(o.lineNumbers, o.lineNumberStart);
  generator->setLineNumberWidth(o.lineNumberWidth);
  generator->setLineNumberZeroes(o.lineNumberZeroes);
  generator->setMaxLines(o.maxLines);
  generator->setValidateInput(o.validateInput);
  generator->setCommentDirectives(o.directives);
  generator->setKeywordCase(o.keywordCase);
  for (const auto& [line, text] : o.markedLines) generator->addMarkedLine(line, text);
  generator->setPreformatting(o.wrap, o.lineLength, o.tabWidth);
  generator->setFormatOptions(o.anchors, o.orderedList, o.inlineCss, o.enclosePre, o.quoteDq,
                              o.shorthandOff, o.pageSize, o.anchorPrefix, o.className);
  generator->setAnsiPalette(setup_.ansiPalette);

  // Problems of a definition are told per input, with their file and line (see convert).
  generator->setDiagnosticHandler([](const Diagnostic&) {});
  generator->loadTheme(setup_.themePath);
  if (!setup_.schemePath.empty()) generator->initIndentationScheme(setup_.schemePath);
  return generator;
}

void BatchConverter::convert(const Job& job, GeneratorCache& generators, bool streamToStdout,
                             Result& result) const {
  const bool fromStdin = job.input == "-";
  const std::string inputName = fromStdin ? std::string("standard input") : job.input;
  InputReader input;
  if (job.inTree) input.countLines();
  std::string reason;
  if (!input.open(job.input, reason)) {
    result.say("cannot read " + inputName + ": " + reason);
    result.problems.inputFailed = true;
    return;
  }
  // A tree's index counts the lines of every source, also of one that is not converted.
  auto countInput = [&] {
    if (!job.inTree) return;
    input.readRest();
    result.outcome.lines = input.linesRead();
    result.outcome.bytes = input.bytesRead();
  };

  std::string languagePath = setup_.fixedLanguagePath;
  std::string languageNotice;
  if (!setup_.languageFixed) {
    LanguageChoice choice = chooser_.choose(input.head());
    languagePath = choice.path;
    languageNotice = choice.notice;
  }
  if (job.inTree) {
    if (languagePath.empty()) {
      result.outcome.fate = JobOutcome::NoLanguage;
      countInput();
      return;
    }
    if (setup_.keepCurrent &&
        isCurrent(job.outputPath, {job.input, languagePath, setup_.themePath})) {
      result.outcome.fate = JobOutcome::Kept;
      result.outcome.language = languageName(languagePath);
      countInput();
      return;
    }
    std::error_code ec;
    fs::create_directories(fs::path(job.outputPath).parent_path(), ec);
  }

  const bool toStdout = job.outputPath.empty();
  // Streamed to standard output when possible, so that memory stays bounded by the longest line
  // as for a file output; a held document would take several times the size of the input.
  const bool streamed = toStdout && streamToStdout;
  StandardOutputStart outputStart;
  const bool retakable =
      streamed ? outputStart.mark() : toStdout || writesThroughTemporaryFile(job.outputPath);
  std::string encoding = options_.encoding;
  if (!options_.encodingGiven &&
      !chooseEncoding(options_.format, input, retakable, encoding, reason)) {
    result.say("cannot read " + inputName + ": " + reason);
    result.problems.inputFailed = true;
    return;
  }
  std::string title = options_.title;
  if (title.empty() && !fromStdin) title = baseNameOf(job.input);
  // Standard input may have no title, which would leave the previous input's in place, so
  // it gets a generator of its own.
  std::unique_ptr<CodeGenerator> own;
  CodeGenerator* generator = nullptr;
  if (fromStdin) {
    own = makeGenerator(encoding, title);
    generator = own.get();
  } else {
    std::unique_ptr<CodeGenerator>& cached = generators[languagePath];
    if (!cached) cached = makeGenerator(encoding, title);
    generator = cached.get();
    generator->setTitle(title);
    generator->setEncoding(encoding);
    if (!job.styleLink.empty()) generator->setStyleOutputPath(job.styleLink);
    if (job.inTree) generator->setPageHeader(job.pageHeader);
  }
  if (!generator->themeLoaded()) {
    result.say("cannot load theme " + setup_.themePath);
    result.problems.themeFailed = true;
    return;
  }
  const LoadResult loaded =
      languagePath.empty() ? LoadResult::Unchanged : generator->loadLanguage(languagePath);
  if (loaded == LoadResult::Failed) {
    languageNotice = "cannot load language definition " + languagePath + "; writing " + inputName +
                     " uncoloured";
  }
  if (loaded == LoadResult::Loaded) {
    for (const Diagnostic& d : generator->languageRules().diagnostics()) {
      // Line 0: the diagnostic is about the whole file.
      result.say(d.file + (d.line > 0 ? ":" + std::to_string(d.line) : std::string()) + ": " +
                 d.message);
    }
  }

  // A pattern switched off while this input converts is told with it; the handler goes with
  // the conversion, as the generator outlives `result`.
  struct TellingResult {
    CodeGenerator& generator;
    ~TellingResult() {
      generator.setDiagnosticHandler([](const Diagnostic&) {});
    }
  } telling{*generator};
  generator->setDiagnosticHandler([&result](const Diagnostic& d) {
    result.say(d.file + ":" + std::to_string(d.line) + ": " + d.message);
  });
  writeDocument(*generator, job, input, streamed, result);
  if (input.stoppedAtNonUtf8()) {
    // Not UTF-8 after all, late in the input: the document is made again, as ISO-8859-1.
    input.stopAtNonUtf8(false);
    if (!input.rewind() || (streamed && !outputStart.takeBack())) {
      result.say("cannot read " + inputName + " a second time to write it as ISO-8859-1");
      result.problems.inputFailed = true;
      return;
    }
    generator->setEncoding("ISO-8859-1");
    writeDocument(*generator, job, input, streamed, result);
  }
  const RunProblems& p = result.problems;
  if (p.inputFailed || p.outputFailed || p.themeFailed) return;
  result.outcome.fate = JobOutcome::Written;
  countInput();
  if (!languagePath.empty() && languageNotice.empty()) {
    result.outcome.language = languageName(languagePath);
  }
  // Saying that an input goes out uncoloured only makes sense when it goes out at all.
  if (!languageNotice.empty()) result.messages.insert(0, "chromasyn: " + languageNotice + "\n");
  if (const int line = generator->zeroByteLine(); line > 0 && !options_.stopAtNul) {
    result.say(inputName + ": a NUL byte on line " + std::to_string(line) +
               " ends the text; the rest is not converted (--stop-at-nul accepts that)");
    result.problems.inputFailed = true;
  }
}

void BatchConverter::writeDocument(CodeGenerator& generator, const Job& job, InputReader& input,
                                   bool streamed, Result& result) const {
  const bool fromStdin = job.input == "-";
  const std::string inName = fromStdin ? std::string() : job.input;
  const bool toStdout = job.outputPath.empty();
  ConversionResult converted = Ok;
  if (toStdout && !streamed) {
    std::string document = generator.generateStringFromStream(input, inName);
    if (document.empty() || document == kBinaryInput) {
      converted = InputError;
    } else {
      result.document = std::move(document);
    }
  } else {
    converted = generator.generateFileFromStream(input, inName, job.outputPath);
  }

  switch (converted) {
    case Ok:
      break;
    case InputError:
      if (input.stoppedAtNonUtf8()) break;  // the caller makes it again
      result.problems.inputFailed = true;
      if (!input.failure().empty()) {
        result.say("cannot read " + (fromStdin ? std::string("standard input") : job.input) + ": " +
                   input.failure());
      } else {
        result.say((fromStdin ? std::string("standard input") : job.input) +
                   " looks binary; not converted");
        result.outcome.fate = JobOutcome::Binary;
      }
      break;
    case OutputError:
      result.say(toStdout ? std::string("cannot write standard output")
                          : "cannot write " + job.outputPath + ": " +
                                writeFailureReason(job.outputPath));
      result.problems.outputFailed = true;
      break;
    case NoTheme:
      result.say("cannot load theme " + setup_.themePath);
      result.problems.themeFailed = true;
      break;
  }
}

BatchConverter::Outcome BatchConverter::run(const std::vector<Job>& jobs, int threads,
                                            std::ostream& out, std::ostream& err) const {
  const std::size_t count = jobs.size();
  std::vector<Result> results(count);
  std::vector<char> finished(count, 0);
  std::mutex mutex;
  std::condition_variable finishedOne;
  std::condition_variable writtenOne;
  std::size_t next = 0;     // the next job a worker takes (under mutex)
  std::size_t written = 0;  // jobs the writer has passed on (under mutex)

  std::size_t workerCount = std::min<std::size_t>(std::max(threads, 1), count);
  // A document for standard output waits, whole, until the documents before it are written:
  // behind a slow reader workers would pile up every finished document. So such a job is taken
  // only while few lie ahead of the writer; two per worker keep every worker busy.
  const std::size_t aheadOfWriter = 2 * workerCount;

  auto work = [&] {
    GeneratorCache generators;
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        i = next++;
        if (i >= count) return;
        if (jobs[i].outputPath.empty()) {
          writtenOne.wait(lock, [&] { return i < written + aheadOfWriter; });
        }
      }
      convert(jobs[i], generators, false, results[i]);
      std::lock_guard<std::mutex> lock(mutex);
      finished[i] = 1;
      finishedOne.notify_all();
    }
  };

  std::vector<std::thread> workers;
  if (workerCount > 1) {
    for (std::size_t k = 0; k < workerCount; ++k) workers.emplace_back(work);
  }

  const bool showProgress = count >= kProgressMinimumFiles && ::isatty(STDERR_FILENO) == 1;
  Outcome outcome;
  RunProblems& problems = outcome.problems;
  GeneratorCache generators;  // of the calling thread, when it does the work itself
  // Working alone and in input order, the calling thread may stream documents to standard
  // output; the engine writes there itself, so only when `out` is standard output.
  const bool streamToStdout = workers.empty() && &out == &std::cout;
  for (std::size_t i = 0; i < count; ++i) {
    if (workers.empty()) {
      convert(jobs[i], generators, streamToStdout, results[i]);
    } else {
      std::unique_lock<std::mutex> lock(mutex);
      finishedOne.wait(lock, [&] { return finished[i] != 0; });
    }
    Result& result = results[i];
    if (showProgress) err << "\r\x1b[K";
    err << result.messages;
    if (!result.document.empty()) {
      out << result.document;
      out.flush();
      if (!out && !problems.outputFailed) {
        err << "chromasyn: cannot write standard output\n";
        problems.outputFailed = true;
      }
    }
    if (showProgress) {
      err << "chromasyn: " << (i + 1) << "/" << count << " files" << (i + 1 == count ? "\n" : "");
    }
    err.flush();
    RunProblems& p = result.problems;
    outcome.jobs.push_back(result.outcome);
    problems.inputFailed |= p.inputFailed;
    problems.outputFailed |= p.outputFailed;
    problems.themeFailed |= p.themeFailed;
    // Frees the document now; assigning an empty Result would keep the document's buffer.
    Result released = std::move(result);
    if (!workers.empty()) {
      std::lock_guard<std::mutex> lock(mutex);
      written = i + 1;
      writtenOne.notify_all();
    }
  }
  for (std::thread& worker : workers) worker.join();
  return outcome;
}

}  // namespace chromasyn::cli
