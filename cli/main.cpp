// The chromasyn command-line tool: a thin driver over the conversion core. Parsing and the
// option table live in CommandLine, per-input work in BatchConverter, exit codes in ExitStatus.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "BatchConverter.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "ExitStatus.h"
#include "FileNameMap.h"
#include "LanguageChooser.h"
#include "Listings.h"
#include "OutputFile.h"
#include "config/ExtensionMap.h"
#include "config/ProjectInfo.h"
#include "config/TextUtils.h"
#include "engine/CodeGenerator.h"

namespace fs = std::filesystem;
using namespace chromasyn;
using namespace chromasyn::cli;

namespace {

constexpr int kUsageStatus = 64;

// A run that ends before converting anything, with its message.
struct Stop {
  RunProblems problems;
  std::string message;
};

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isPathLike(const std::string& value, const std::string& suffix) {
  return value.find('/') != std::string::npos || endsWith(value, suffix);
}

Stop usage(const std::string& message) {
  Stop stop;
  stop.problems.usageError = true;
  stop.message = message;
  return stop;
}

std::string themePathFor(const std::string& style, const std::string& dataDir) {
  if (isPathLike(style, ".style")) return style;
  return dataDir + "themes/" + style + ".style";
}

std::string schemePathFor(const std::string& scheme, const std::string& dataDir) {
  std::string path =
      isPathLike(scheme, ".indent") ? scheme : dataDir + "indentSchemes/" + scheme + ".indent";
  std::error_code ec;
  return fs::is_regular_file(path, ec) ? path : std::string();
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// Checks the combination of options and builds one job per input.
Stop planJobs(const CliOptions& o, std::vector<Job>& jobs) {
  std::vector<std::string> inputs = o.inputs;
  if (inputs.empty()) inputs.push_back("-");
  int stdinCount = 0;
  for (const std::string& input : inputs) stdinCount += input == "-" ? 1 : 0;
  if (stdinCount > 1) return usage("standard input ('-') can be read only once");
  if (!o.outputFile.empty() && !o.outputDir.empty()) {
    return usage("-o and -d exclude each other");
  }
  if (!o.outputFile.empty() && inputs.size() > 1) {
    return usage("-o names one output file; use -d DIR for several inputs");
  }
  if (o.index && o.outputDir.empty()) return usage("--index needs -d DIR");
  if (o.index && o.format != Html && o.format != XHtml) {
    return usage("--index works with html and xhtml only");
  }
  if (!o.outputDir.empty() && stdinCount > 0) {
    return usage("standard input has no file name for -d; use -o FILE");
  }

  std::set<std::string> outputs;
  for (const std::string& input : inputs) {
    Job job{input, {}};
    if (!o.outputDir.empty()) {
      job.outputPath = withSlash(o.outputDir) + baseNameOf(input) + outputSuffix(o.format);
      if (!outputs.insert(job.outputPath).second) {
        return usage("two inputs would both be written to " + job.outputPath);
      }
    } else if (o.outputFile != "-") {
      job.outputPath = o.outputFile;
    }
    if (!job.outputPath.empty() && input != "-" && sameFile(input, job.outputPath)) {
      return usage("writing " + job.outputPath + " would overwrite its input");
    }
    jobs.push_back(job);
  }
  return {};
}

// The folder a relative --link-style file is written to, so that the link in the documents
// resolves: the output folder, or the folder of -o.
std::string styleFilePathFor(const CliOptions& o) {
  if (o.linkStyle.empty() || o.linkStyle[0] == '/') return o.linkStyle;
  if (!o.outputDir.empty()) return withSlash(o.outputDir) + o.linkStyle;
  if (!o.outputFile.empty() && o.outputFile != "-") {
    std::string::size_type slash = o.outputFile.find_last_of('/');
    if (slash != std::string::npos) return o.outputFile.substr(0, slash + 1) + o.linkStyle;
  }
  return o.linkStyle;
}

// Resolves theme, language, scheme and style include; any failure stops before the first
// conversion, so that a bad option never leaves some documents written and others not.
Stop prepare(const CliOptions& o, const std::string& dataDir, const LanguageChooser& chooser,
             ConversionSetup& setup) {
  if (!o.syntax.empty()) {
    setup.fixedLanguagePath = chooser.pathForSyntax(o.syntax);
    if (setup.fixedLanguagePath.empty()) {
      return usage("unknown language '" + o.syntax + "' (see --list-langs)");
    }
  }
  if (!o.reformat.empty()) {
    setup.schemePath = schemePathFor(o.reformat, dataDir);
    if (setup.schemePath.empty()) {
      return usage("unknown indentation scheme '" + o.reformat + "' (see --list-schemes)");
    }
  }
  if (!o.styleInfile.empty()) {
    std::string bytes;
    std::string reason;
    if (!readWholeFile(o.styleInfile, bytes, reason)) {
      Stop stop;
      stop.problems.inputFailed = true;
      stop.message = "cannot read " + o.styleInfile + ": " + reason;
      return stop;
    }
  }
  setup.themePath = themePathFor(o.style, dataDir);
  setup.styleFilePath = styleFilePathFor(o);
  return {};
}

Stop prepareOutputFolder(const CliOptions& o) {
  if (o.outputDir.empty()) return {};
  std::error_code ec;
  fs::create_directories(o.outputDir, ec);
  if (!fs::is_directory(o.outputDir, ec)) {
    Stop stop;
    stop.problems.outputFailed = true;
    stop.message =
        "cannot create folder " + o.outputDir + ": " + (ec ? ec.message() : std::strerror(ENOTDIR));
    return stop;
  }
  return {};
}

int report(const Stop& stop) {
  std::cerr << "chromasyn: " << stop.message << "\n";
  return exitStatusFor(stop.problems);
}

int runTool(const std::vector<std::string>& args) {
  ParseResult parsed = parseCommandLine(args);
  if (!parsed.ok()) return report(usage(parsed.error));
  const CliOptions& o = parsed.options;

  switch (o.action) {
    case CliOptions::Help:
      std::cout << helpText();
      return 0;
    case CliOptions::Version:
      std::cout << "chromasyn " << kCoreVersion << "\n";
      return 0;
    default:
      break;
  }

  std::error_code ec;
  if (!o.dataDir.empty() && !fs::is_directory(o.dataDir, ec)) {
    return report(usage("data folder '" + o.dataDir + "' not found"));
  }
  const std::string dataDir = findDataFolder(
      o.dataDir, applicationDirectory() + CHROMASYN_INSTALLED_DATA_DIR, CHROMASYN_SOURCE_DATA_DIR);
  // Without a data folder only a run with a theme file given by path can go on.
  if (dataDir.empty() && (o.action != CliOptions::Convert || !isPathLike(o.style, ".style"))) {
    Stop stop;
    stop.problems.themeFailed = true;
    stop.message = "no data folder found beside the program or in " +
                   std::string(CHROMASYN_SOURCE_DATA_DIR) + "; use --data-dir DIR";
    return report(stop);
  }
  ExtensionMap extensions;
  const bool haveExtensions = readExtensionMap(dataDir + "filetypes.conf", &extensions);

  switch (o.action) {
    case CliOptions::ListLangs:
      listLanguages(dataDir, extensions, std::cout);
      return 0;
    case CliOptions::ListThemes:
      listNames(dataDir, "themes", ".style", std::cout);
      return 0;
    case CliOptions::ListSchemes:
      listNames(dataDir, "indentSchemes", ".indent", std::cout);
      return 0;
    default:
      break;
  }

  std::vector<Job> jobs;
  if (Stop stop = planJobs(o, jobs); !stop.message.empty()) return report(stop);

  FileNameMap names;
  names.read(dataDir + "filenames.conf");
  LanguageChooser chooser(dataDir, extensions, names);
  ConversionSetup setup;
  if (Stop stop = prepare(o, dataDir, chooser, setup); !stop.message.empty()) {
    return report(stop);
  }
  BatchConverter converter(o, setup, chooser);
  {
    std::unique_ptr<CodeGenerator> probe = converter.makeGenerator("", "");
    if (!probe) return report(usage("this chromasyn is built without that output format"));
    if (!probe->themeLoaded()) {
      Stop stop;
      stop.problems.themeFailed = true;
      stop.message = "cannot load theme '" + o.style + "' (" + setup.themePath + ")";
      return report(stop);
    }
    // A second call reports whether the first one set up a formatter.
    if (!setup.schemePath.empty() && !probe->initIndentationScheme(setup.schemePath)) {
      return report(usage("cannot re-indent with " + setup.schemePath +
                          " (unreadable, or this chromasyn is built without re-indentation)"));
    }
  }
  if (o.syntax.empty() && !haveExtensions) {
    std::cerr << "chromasyn: cannot read " << dataDir
              << "filetypes.conf; languages are chosen by file name only\n";
  }
  if (Stop stop = prepareOutputFolder(o); !stop.message.empty()) return report(stop);

  std::string stdinBytes;
  for (const Job& job : jobs) {
    std::string reason;
    if (job.input == "-" && !readWholeFile("", stdinBytes, reason)) {
      Stop stop;
      stop.problems.inputFailed = true;
      stop.message = "cannot read standard input: " + reason;
      return report(stop);
    }
  }

  int threads = o.jobs > 0 ? o.jobs : static_cast<int>(std::thread::hardware_concurrency());
  BatchConverter::Outcome outcome = converter.run(jobs, stdinBytes, threads, std::cout, std::cerr);
  RunProblems& problems = outcome.problems;

  if (!setup.styleFilePath.empty()) {
    std::unique_ptr<CodeGenerator> generator = converter.makeGenerator("", "");
    if (!setup.fixedLanguagePath.empty()) generator->loadLanguage(setup.fixedLanguagePath);
    if (!generator->writeStyleFile(setup.styleFilePath)) {
      std::cerr << "chromasyn: cannot write " << setup.styleFilePath << ": "
                << writeFailureReason(setup.styleFilePath) << "\n";
      problems.outputFailed = true;
    }
  }
  if (o.index) {
    // The index links the documents written; a name without folder is shown under "./".
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      if (!outcome.written[i]) continue;
      const std::string& input = jobs[i].input;
      inputs.push_back(input.find('/') == std::string::npos ? "./" + input : input);
    }
    std::unique_ptr<CodeGenerator> generator = converter.makeGenerator("", "");
    if (!generator->writeIndexFile(inputs, withSlash(o.outputDir))) {
      std::cerr << "chromasyn: cannot write the index in " << o.outputDir << "\n";
      problems.outputFailed = true;
    }
  }
  return exitStatusFor(problems);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return runTool(args);
}
