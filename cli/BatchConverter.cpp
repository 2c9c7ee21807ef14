#include "BatchConverter.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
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

void BatchConverter::convert(const Job& job, const std::string& stdinBytes,
                             GeneratorCache& generators, bool streamToStdout,
                             Result& result) const {
  const bool fromStdin = job.input == "-";
  // A file is only probed here, not held: the conversion reads it again as a stream, so that
  // memory grows with its longest line and not with its size.
  FileFacts facts;
  std::string reason;
  if (!fromStdin && !probeFile(job.input, facts, reason)) {
    result.say("cannot read " + job.input + ": " + reason);
    result.problems.inputFailed = true;
    return;
  }
  result.outcome.lines = facts.lines;
  result.outcome.bytes = facts.bytes;

  std::string languagePath = setup_.fixedLanguagePath;
  std::string languageNotice;
  if (!setup_.languageFixed) {
    LanguageChoice choice =
        chooser_.choose(fromStdin ? InputHead{"-", stdinBytes.substr(0, kInputHeadBytes),
                                              stdinBytes.size() <= kInputHeadBytes}
                                  : InputHead{job.input, facts.head, facts.complete});
    languagePath = choice.path;
    languageNotice = choice.notice;
  }
  if (job.inTree) {
    if (languagePath.empty()) {
      result.outcome.fate = JobOutcome::NoLanguage;
      return;
    }
    if (setup_.keepCurrent &&
        isCurrent(job.outputPath, {job.input, languagePath, setup_.themePath})) {
      result.outcome.fate = JobOutcome::Kept;
      result.outcome.language = languageName(languagePath);
      return;
    }
    std::error_code ec;
    fs::create_directories(fs::path(job.outputPath).parent_path(), ec);
  }

  std::string encoding = options_.encoding;
  if (!options_.encodingGiven) {
    encoding = fromStdin ? detectEncoding(stdinBytes) : facts.encoding();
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
    languageNotice = "cannot load language definition " + languagePath + "; writing " +
                     (fromStdin ? std::string("standard input") : job.input) + " uncoloured";
  }
  if (loaded == LoadResult::Loaded) {
    for (const Diagnostic& d : generator->languageRules().diagnostics()) {
      result.say(d.file + ":" + std::to_string(d.line) + ": " + d.message);
    }
  }

  writeDocument(*generator, job, stdinBytes, streamToStdout, result);
  const RunProblems& p = result.problems;
  if (!p.inputFailed && !p.outputFailed && !p.themeFailed) {
    result.outcome.fate = JobOutcome::Written;
    if (!languagePath.empty() && languageNotice.empty()) {
      result.outcome.language = languageName(languagePath);
    }
  }
  // Saying that an input goes out uncoloured only makes sense when it goes out at all.
  if (!languageNotice.empty() && !result.problems.inputFailed) {
    result.messages.insert(0, "chromasyn: " + languageNotice + "\n");
  }
}

void BatchConverter::writeDocument(CodeGenerator& generator, const Job& job,
                                   const std::string& bytes, bool streamToStdout,
                                   Result& result) const {
  const bool fromStdin = job.input == "-";
  const bool toStdout = job.outputPath.empty();
  // Streamed to standard output when possible, so that memory stays bounded by the longest line
  // as for a file output; a held document would take several times the size of the input.
  const bool streamed = toStdout && !fromStdin && streamToStdout;
  if (!streamed && (fromStdin || toStdout)) {
    std::string document =
        fromStdin ? generator.generateString(bytes) : generator.generateStringFromFile(job.input);
    if (!fromStdin && (document.empty() || document == kBinaryInput)) {
      result.say(document.empty() ? "cannot read " + job.input
                                  : job.input + " looks binary; not converted");
      result.problems.inputFailed = true;
      if (!document.empty()) result.outcome.fate = JobOutcome::Binary;
      return;
    }
    std::string reason;
    if (toStdout) {
      result.document = std::move(document);
    } else if (!writeFileAtomically(job.outputPath, document, reason)) {
      result.say("cannot write " + job.outputPath + ": " + reason);
      result.problems.outputFailed = true;
    }
    return;
  }

  switch (generator.generateFile(job.input, job.outputPath)) {
    case Ok:
      break;
    case InputError:
      // The bytes were readable a moment ago, so the engine refused them as binary.
      result.say(job.input + " looks binary; not converted");
      result.problems.inputFailed = true;
      result.outcome.fate = JobOutcome::Binary;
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

BatchConverter::Outcome BatchConverter::run(const std::vector<Job>& jobs,
                                            const std::string& stdinBytes, int threads,
                                            std::ostream& out, std::ostream& err) const {
  const std::size_t count = jobs.size();
  std::vector<Result> results(count);
  std::vector<char> finished(count, 0);
  std::mutex mutex;
  std::condition_variable finishedOne;
  std::atomic<std::size_t> next{0};

  auto work = [&] {
    GeneratorCache generators;
    for (std::size_t i = next++; i < count; i = next++) {
      convert(jobs[i], stdinBytes, generators, false, results[i]);
      std::lock_guard<std::mutex> lock(mutex);
      finished[i] = 1;
      finishedOne.notify_all();
    }
  };

  std::size_t workerCount = std::min<std::size_t>(std::max(threads, 1), count);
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
      convert(jobs[i], stdinBytes, generators, streamToStdout, results[i]);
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
    result = Result();  // release the document
  }
  for (std::thread& worker : workers) worker.join();
  return outcome;
}

}  // namespace chromasyn::cli
