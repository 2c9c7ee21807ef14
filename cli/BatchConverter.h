#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ExitStatus.h"
#include "InputReader.h"
#include "LanguageChooser.h"

namespace chromasyn {
class CodeGenerator;
}

namespace chromasyn::cli {

// Everything resolved before the first conversion: paths that every input shares.
struct ConversionSetup {
  std::string themePath;
  bool languageFixed = false;     // -S given: fixedLanguagePath holds for every input
  std::string fixedLanguagePath;  // -S resolved; empty: uncoloured (-S text) or chosen per input
  std::string schemePath;         // --reformat resolved; empty: no re-indentation
  std::string styleFilePath;      // where --link-style's file is written; empty: none
  AnsiPalette ansiPalette = AnsiPalette::Classic;  // made for the terminal written to
  // --incremental: a document of a tree newer than its input, its language definition and the
  // theme is kept as it is.
  bool keepCurrent = false;
};

// One input and where its document goes.
struct Job {
  std::string input;       // path as given; "-" for standard input
  std::string outputPath;  // empty: standard output
  // A file of a source tree: left out when its language is unknown instead of written
  // uncoloured, and written into its folder, which is created when missing.
  bool inTree = false;
  std::string pageHeader;  // markup at the head of the document's body; empty: none
  std::string styleLink;   // how the document links --link-style's file; empty: as given
};

// What became of one job.
struct JobOutcome {
  enum Fate { Written, Kept, NoLanguage, Binary, Failed };
  Fate fate = Failed;
  std::string language;  // name of the language definition; empty when none was used
  std::uintmax_t lines = 0;
  std::uintmax_t bytes = 0;

  // Whether the job's document is there as this run wants it.
  bool hasDocument() const { return fate == Written || fate == Kept; }
};

// Converts a list of inputs, in parallel when asked, each worker with generators of its own.
// The bytes written never depend on the number of jobs or on the order in which workers
// finish; messages and documents bound for standard output are written in input order.
class BatchConverter {
 public:
  BatchConverter(const CliOptions& options, const ConversionSetup& setup,
                 const LanguageChooser& chooser);

  // A generator configured from the options, with the theme loaded (check themeLoaded).
  // `encoding` and `title` are the per-input values; empty leaves the generator's default.
  std::unique_ptr<CodeGenerator> makeGenerator(const std::string& encoding,
                                               const std::string& title) const;

  struct Outcome {
    RunProblems problems;
    std::vector<JobOutcome> jobs;  // in the order of the jobs
  };

  // Converts every job, each input opened and read once (standard input by the job that names
  // "-"). Documents for standard output go to `out`, messages to `err`.
  Outcome run(const std::vector<Job>& jobs, int threads, std::ostream& out,
              std::ostream& err) const;

 private:
  struct Result;
  // The generators of one worker, one per language definition (key: its path, empty for
  // none). A generator thus only ever sees one language, and what an input leaves behind in
  // it (title, encoding) is set anew for the next input, so reuse cannot change any bytes.
  using GeneratorCache = std::map<std::string, std::unique_ptr<CodeGenerator>>;

  // `streamToStdout`: a document for standard output may be written there as it is made,
  // instead of being held for writing in input order.
  void convert(const Job& job, GeneratorCache& generators, bool streamToStdout,
               Result& result) const;
  // Runs the conversion entry that fits the job's output once; `streamed` writes a document for
  // standard output there directly.
  void writeDocument(CodeGenerator& generator, const Job& job, InputReader& input, bool streamed,
                     Result& result) const;

  const CliOptions& options_;
  const ConversionSetup& setup_;
  const LanguageChooser& chooser_;
};

}  // namespace chromasyn::cli
