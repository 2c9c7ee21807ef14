#include "Tool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>
#include <thread>

#include "BatchConverter.h"
#include "CommandLine.h"
#include "DataFolder.h"
#include "DefaultOptions.h"
#include "DefinitionCheck.h"
#include "ExitStatus.h"
#include "FileNameMap.h"
#include "InputProbe.h"
#include "LanguageChooser.h"
#include "Listings.h"
#include "OutputFile.h"
#include "ShellCompletion.h"
#include "TreeIndex.h"
#include "TreeLayout.h"
#include "TypedNames.h"
#include "WrittenPaths.h"
#include "config/ConfigFile.h"
#include "config/DataFolders.h"
#include "config/ExtensionMap.h"
#include "config/ProjectInfo.h"
#include "engine/CodeGenerator.h"
#include "theme/Theme.h"

namespace chromasyn::cli {
namespace {

namespace fs = std::filesystem;

// A run that ends before converting anything, with its message.
struct Stop {
  RunProblems problems;
  std::string message;
};

Stop usage(const std::string& message) {
  Stop stop;
  stop.problems.usageError = true;
  stop.message = message;
  return stop;
}

// A theme name matches in any letter case. A name that no data folder has still gives the path
// it was looked for at, so that the message names it.
std::string themePathFor(const std::string& style, const DataFolders& folders) {
  if (DataFolders::isPath(DataKind::Theme, style)) return style;
  std::string path = folders.theme(style);
  if (path.empty()) path = folders.theme(matchIgnoringCase(style, folders.names(DataKind::Theme)));
  if (path.empty() && !folders.empty()) {
    path = folders.folders().back() + DataFolders::subfolder(DataKind::Theme) + "/" + style +
           DataFolders::suffix(DataKind::Theme);
  }
  return path;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// What documents bound for a terminal are written with.
struct TerminalChoice {
  AnsiPalette palette = AnsiPalette::Classic;
  const char* theme = nullptr;  // the theme made for the terminal; null: the one of the options
};

// Documents bound for a terminal: terminal colours in place of HTML unless -O says otherwise
// (24-bit ones when COLORTERM says the terminal has them, none when NO_COLOR is set), and the
// theme and ANSI palette made for the terminal's background unless -s names a theme. Documents
// for files and pipes stay as they are.
TerminalChoice adaptToTerminal(CliOptions& o, const TerminalFacts& terminal) {
  TerminalChoice choice;
  const bool toTerminal = o.action == CliOptions::Convert && terminal.outputIsTerminal &&
                          o.outputDir.empty() && (o.outputFile.empty() || o.outputFile == "-");
  if (!toTerminal) return choice;
  if (!o.formatGiven) {
    if (terminal.noColor) {
      o.format = Ansi;
      choice.palette = AnsiPalette::None;
      return choice;
    }
    const bool truecolor = terminal.colorTerm == "truecolor" || terminal.colorTerm == "24bit";
    o.format = truecolor ? Truecolor : Xterm256;
  }
  if (!isTerminalFormat(o.format) || (o.styleGiven && o.format != Ansi)) return choice;
  Background background = backgroundFromColorFgBg(terminal.colorFgBg);
  if (background == Background::Unknown && terminal.askBackground) {
    background = terminal.askBackground();
  }
  const bool light = background == Background::Light;
  choice.palette = light ? AnsiPalette::Light : AnsiPalette::Dark;
  if (!o.styleGiven) choice.theme = light ? kLightTerminalTheme : kDarkTerminalTheme;
  return choice;
}

// Checks the combination of options and builds one job per input.
Stop planJobs(const CliOptions& o, std::vector<Job>& jobs) {
  if (o.recursive && o.inputs.empty()) return usage("-r needs a folder to convert");
  if (o.recursive && o.outputDir.empty()) return usage("-r needs -d DIR for the documents");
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
  if (o.index &&
      !(o.recursive ? TreeIndex::linksPages(o.format) : o.format == Html || o.format == XHtml)) {
    return usage(o.recursive ? "--index works with html, xhtml and html32 only"
                             : "--index works with html and xhtml only");
  }
  if (!o.outputDir.empty() && stdinCount > 0) {
    return usage("standard input has no file name for -d; use -o FILE");
  }
  if (!o.recursive) {
    for (const auto& [given, name] : {std::pair{o.hidden, "--hidden"},
                                      {o.noIgnore, "--no-ignore"},
                                      {o.incremental, "--incremental"}}) {
      if (given) return usage(std::string(name) + " works with -r only");
    }
  }
  if (o.recursive) return {};

  std::set<std::string> outputs;
  for (const std::string& input : inputs) {
    Job job;
    job.input = input;
    if (!o.outputDir.empty()) {
      job.outputPath = withSlash(o.outputDir) + baseNameOf(input) + outputSuffix(o.format);
      if (!outputs.insert(job.outputPath).second) {
        return usage("two inputs would both be written to " + job.outputPath +
                     " (-r converts folders into -d DIR keeping their structure)");
      }
    } else if (o.outputFile != "-") {
      job.outputPath = o.outputFile;
    }
    jobs.push_back(job);
  }
  return {};
}

// Tree mode: one job per file below the folders given, the folders kept below -d DIR.
Stop planTree(const CliOptions& o, std::unique_ptr<TreeLayout>& layout, std::vector<Job>& jobs) {
  for (const std::string& input : o.inputs) {
    if (sameFile(input, o.outputDir)) {
      return usage("-d " + o.outputDir + " is the tree itself; name another folder");
    }
  }
  SourceTree::Settings settings;
  settings.hidden = o.hidden;
  settings.ignoreFiles = !o.noIgnore;
  settings.skipFolder = o.outputDir;
  layout = std::make_unique<TreeLayout>(o.inputs, o.outputDir, settings);
  if (!layout->error().empty()) return usage(layout->error());
  for (const TreeLayout::File& file : layout->files()) {
    Job job;
    job.input = file.input;
    job.outputPath = withSlash(o.outputDir) + file.path + outputSuffix(o.format);
    job.inTree = true;
    // A relative style file lies in the output folder, so a document further down reaches it
    // through as many "../".
    if (!o.linkStyle.empty() && o.linkStyle[0] != '/') {
      const auto depth = std::count(file.path.begin(), file.path.end(), '/');
      for (long i = 0; i < depth; ++i) job.styleLink += "../";
      job.styleLink += o.linkStyle;
    }
    jobs.push_back(std::move(job));
  }
  return {};
}

// The index of a tree in the theme of its documents; fills in the head of every job's page.
std::unique_ptr<TreeIndex> treeIndexFor(const CliOptions& o, const ConversionSetup& setup,
                                        const TreeLayout& layout, std::vector<Job>& jobs) {
  Theme theme;
  theme.load(setup.themePath);
  std::vector<std::string> sources;
  for (const TreeLayout::File& file : layout.files()) sources.push_back(file.path);
  auto index = std::make_unique<TreeIndex>(o.format, theme, TreeIndex::Look{o.font, o.fontSize},
                                           layout.name(), sources);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].pageHeader = index->pageHeader(layout.files()[i].path);
  }
  return index;
}

// "chromasyn: 12 files below the tree: 9 written, 1 kept, 2 of no known language", leaving out
// the kinds that did not occur.
std::string treeSummary(const BatchConverter::Outcome& outcome) {
  constexpr int kFates = JobOutcome::Failed + 1;
  std::size_t counts[kFates] = {};
  for (const JobOutcome& job : outcome.jobs) ++counts[job.fate];
  static const char* const kWhat[kFates] = {"written", "kept as they were", "of no known language",
                                            "refused as binary", "failed"};
  const std::size_t total = outcome.jobs.size();
  std::string text = "chromasyn: " + std::to_string(total) + (total == 1 ? " file" : " files") +
                     " below the tree: " + std::to_string(counts[JobOutcome::Written]) + " " +
                     kWhat[JobOutcome::Written];
  for (int fate = JobOutcome::Kept; fate <= JobOutcome::Failed; ++fate) {
    if (counts[fate] != 0) text += ", " + std::to_string(counts[fate]) + " " + kWhat[fate];
  }
  return text + "\n";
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

// Resolves theme, language, scheme and style include.
Stop prepare(const CliOptions& o, const DataFolders& folders, const LanguageChooser& chooser,
             ConversionSetup& setup) {
  if (!o.syntax.empty()) {
    std::optional<LanguageChoice> fixed = chooser.forSyntax(o.syntax);
    if (!fixed) {
      return usage(withSuggestion("unknown language '" + o.syntax + "'",
                                  chooser.namesNear(o.syntax), "--list-langs"));
    }
    setup.languageFixed = true;
    setup.fixedLanguagePath = fixed->path;
  }
  if (!o.reformat.empty()) {
    setup.schemePath = folders.resolve(DataKind::IndentScheme, o.reformat);
    if (setup.schemePath.empty()) {
      return usage("unknown indentation scheme '" + o.reformat + "' (see --list-schemes)");
    }
  }
  if (!o.styleInfile.empty()) {
    std::string bytes;
    std::string reason;
    if (!readWholeFile(o.styleInfile, bytes, reason, kMaxDataFileSize)) {
      Stop stop;
      stop.problems.inputFailed = true;
      stop.message = "cannot read " + o.styleInfile + ": " + reason;
      return stop;
    }
  }
  setup.themePath = themePathFor(o.style, folders);
  setup.styleFilePath = styleFilePathFor(o);
  setup.keepCurrent = o.incremental;
  return {};
}

// Nothing is written before every file the run writes is known to be one of its own: none may
// be an input or another file of the run.
Stop checkWrittenPaths(const CliOptions& o, const ConversionSetup& setup,
                       const std::vector<Job>& jobs) {
  std::vector<std::string> inputs;
  std::vector<WrittenPath> outputs;
  for (const Job& job : jobs) {
    inputs.push_back(job.input);
    outputs.push_back({job.outputPath, "the document of " + job.input, job.input});
  }
  if (!setup.styleFilePath.empty()) outputs.push_back({setup.styleFilePath, "the style file", ""});
  if (o.index && !o.recursive) {
    outputs.push_back({withSlash(o.outputDir) + "index" + outputSuffix(o.format), "the index", ""});
  }
  const std::string conflict = writeConflict(inputs, outputs);
  return conflict.empty() ? Stop() : usage(conflict);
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

// Checks what every conversion shares on a generator of its own: that the format is built, the
// theme loads and the scheme re-indents.
Stop probeSetup(const CliOptions& o, const DataFolders& folders, const ConversionSetup& setup,
                const BatchConverter& converter) {
  std::unique_ptr<CodeGenerator> probe = converter.makeGenerator("", "");
  if (!probe) return usage("this chromasyn is built without that output format");
  if (!probe->themeLoaded()) {
    Stop stop;
    stop.problems.themeFailed = true;
    const std::vector<std::string> near =
        DataFolders::isPath(DataKind::Theme, o.style)
            ? std::vector<std::string>()
            : nearestNames(o.style, folders.names(DataKind::Theme));
    const bool tooLarge = ConfigFile(setup.themePath).tooLarge();
    stop.message = near.empty() || tooLarge
                       ? "cannot load theme '" + o.style + "' (" + setup.themePath +
                             (tooLarge ? std::string(": ") + kDataFileTooLarge : "") + ")"
                       : withSuggestion("unknown theme '" + o.style + "'", near, "--list-themes");
    return stop;
  }
  // A second call reports whether the first one set up a formatter.
  if (!setup.schemePath.empty() && !probe->initIndentationScheme(setup.schemePath)) {
    return usage("cannot re-indent with " + setup.schemePath +
                 " (unreadable, or this chromasyn is built without re-indentation)");
  }
  return {};
}

// The style file and the index, written after the documents.
void writeCompanions(const CliOptions& o, const ConversionSetup& setup,
                     const BatchConverter& converter, const std::vector<Job>& jobs,
                     BatchConverter::Outcome& outcome, std::ostream& err) {
  if (!setup.styleFilePath.empty()) {
    std::unique_ptr<CodeGenerator> generator = converter.makeGenerator("", "");
    if (!setup.fixedLanguagePath.empty()) generator->loadLanguage(setup.fixedLanguagePath);
    if (!generator->writeStyleFile(setup.styleFilePath)) {
      err << "chromasyn: cannot write " << setup.styleFilePath << ": "
          << writeFailureReason(setup.styleFilePath) << "\n";
      outcome.problems.outputFailed = true;
    }
  }
  if (o.index && !o.recursive) {
    // The index links the documents written; a name without folder is shown under "./".
    std::vector<std::string> inputs;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      if (!outcome.jobs[i].hasDocument()) continue;
      const std::string& input = jobs[i].input;
      inputs.push_back(input.find('/') == std::string::npos ? "./" + input : input);
    }
    // The index shows file names: its charset is the one given, or else that of their bytes.
    std::string names;
    for (const std::string& input : inputs) names += input;
    const std::string encoding = o.encodingGiven ? o.encoding : detectEncoding(names);
    std::unique_ptr<CodeGenerator> generator = converter.makeGenerator(encoding, "");
    if (!generator->writeIndexFile(inputs, withSlash(o.outputDir))) {
      err << "chromasyn: cannot write the index in " << o.outputDir << "\n";
      outcome.problems.outputFailed = true;
    }
  }
}

// --check: every problem of every file on `out`; 0 when there is none, 1 otherwise.
int checkDefinitions(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  if (files.empty()) {
    err << "chromasyn: --check needs a .lang or .style file\n";
    return 64;
  }
  for (const std::string& file : files) {
    if (!DefinitionCheck::isChecked(file)) {
      err << "chromasyn: --check takes .lang and .style files, not " << file << "\n";
      return 64;
    }
  }
  bool clean = true;
  for (const std::string& file : files) {
    DefinitionCheck check(file);
    out << check.report();
    clean = clean && check.problems().empty();
  }
  return clean ? 0 : 1;
}

}  // namespace

int runTool(const std::vector<std::string>& args, const DataFolderPlaces& places, std::ostream& out,
            std::ostream& err, const TerminalFacts& terminal) {
  auto report = [&err](const Stop& stop) {
    err << "chromasyn: " << stop.message << "\n";
    return exitStatusFor(stop.problems);
  };

  ParseResult parsed = parseCommandLine(args);
  if (!parsed.ok()) return report(usage(parsed.error));
  // Default options are for the runs that use data; answers about the tool itself and checks of
  // definitions stay reachable whatever the file says.
  const CliOptions::Action action = parsed.options.action;
  const bool ownAnswer = action == CliOptions::Help || action == CliOptions::Version ||
                         action == CliOptions::Check || action == CliOptions::Completion;
  if (!ownAnswer && !parsed.options.noConfig && !places.configFile.empty()) {
    DefaultOptions defaults = readDefaultOptions(places.configFile);
    if (!defaults.ok()) return report(usage(defaults.error));
    if (!defaults.args.empty()) {
      defaults.args.insert(defaults.args.end(), args.begin(), args.end());
      parsed = parseCommandLine(defaults.args);
      if (!parsed.ok()) return report(usage(parsed.error));
    }
  }
  // A tree holds files of every kind, so binary ones are refused there.
  parsed.options.validateInput |= parsed.options.recursive;
  const TerminalChoice forTerminal = adaptToTerminal(parsed.options, terminal);
  const CliOptions& o = parsed.options;

  switch (o.action) {
    case CliOptions::Help:
      out << helpText();
      return 0;
    case CliOptions::Version:
      out << "chromasyn " << kCoreVersion << "\n";
      return 0;
    case CliOptions::Check:
      return checkDefinitions(o.inputs, out, err);
    case CliOptions::Completion:
      out << completionScript(o.completionShell);
      return 0;
    default:
      break;
  }

  std::error_code ec;
  if (!o.dataDir.empty() && !fs::is_directory(o.dataDir, ec)) {
    return report(usage("data folder '" + o.dataDir + "' not found"));
  }
  const std::string dataDir = findDataFolder(o.dataDir, places.installed, places.sourceTree);
  const std::string userDir = fs::is_directory(places.user, ec) ? withSlash(places.user) : "";
  // Without a data folder only a run with a theme file given by path can go on.
  if (dataDir.empty() && userDir.empty() &&
      (o.action != CliOptions::Convert || !DataFolders::isPath(DataKind::Theme, o.style))) {
    Stop stop;
    stop.problems.themeFailed = true;
    stop.message = "no data folder found beside the program or in " + places.sourceTree +
                   "; use --data-dir DIR";
    return report(stop);
  }
  // The user's folder comes first, so that a file of the same name there wins and the entries of
  // its filetypes.conf and filenames.conf come before the installed ones.
  const DataFolders folders({userDir, dataDir});
  ExtensionMap extensions;
  FileNameMap names;
  bool haveExtensions = false;
  for (const std::string& folder : folders.folders()) {
    haveExtensions |= readExtensionMap(folder + "filetypes.conf", &extensions);
    names.read(folder + "filenames.conf");
    names.read(folder + "aliases.conf");
  }

  // A data folder of the user's own without the terminal themes keeps the default theme.
  if (forTerminal.theme && !folders.theme(forTerminal.theme).empty()) {
    parsed.options.style = forTerminal.theme;
  }

  switch (o.action) {
    case CliOptions::ListLangs:
      listLanguages(folders, extensions, names, out);
      return 0;
    case CliOptions::ListThemes:
      listNames(folders, DataKind::Theme, out);
      return 0;
    case CliOptions::ListSchemes:
      listNames(folders, DataKind::IndentScheme, out);
      return 0;
    default:
      break;
  }

  std::vector<Job> jobs;
  if (Stop stop = planJobs(o, jobs); !stop.message.empty()) return report(stop);

  LanguageChooser chooser(folders, extensions, names);
  ConversionSetup setup;
  setup.ansiPalette = forTerminal.palette;
  if (Stop stop = prepare(o, folders, chooser, setup); !stop.message.empty()) return report(stop);
  BatchConverter converter(o, setup, chooser);
  if (Stop stop = probeSetup(o, folders, setup, converter); !stop.message.empty())
    return report(stop);
  if (o.syntax.empty() && !haveExtensions) {
    err << "chromasyn: cannot read " << (folders.empty() ? "" : folders.folders().back())
        << "filetypes.conf; languages are chosen by file name only\n";
  }
  std::unique_ptr<TreeLayout> layout;
  std::unique_ptr<TreeIndex> index;
  if (o.recursive) {
    if (Stop stop = planTree(o, layout, jobs); !stop.message.empty()) return report(stop);
    if (TreeIndex::linksPages(o.format)) index = treeIndexFor(o, setup, *layout, jobs);
  }
  if (Stop stop = checkWrittenPaths(o, setup, jobs); !stop.message.empty()) return report(stop);
  if (Stop stop = prepareOutputFolder(o); !stop.message.empty()) return report(stop);

  int threads = o.jobs > 0 ? o.jobs : static_cast<int>(std::thread::hardware_concurrency());
  BatchConverter::Outcome outcome = converter.run(jobs, threads, out, err);
  writeCompanions(o, setup, converter, jobs, outcome, err);
  if (layout) {
    for (const std::string& problem : layout->problems()) err << "chromasyn: " << problem << "\n";
    outcome.problems.inputFailed |= !layout->problems().empty();
    if (index) {
      for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (outcome.jobs[i].hasDocument()) index->add(layout->files()[i].path, outcome.jobs[i]);
      }
      for (const std::string& failure : index->write(withSlash(o.outputDir))) {
        err << "chromasyn: " << failure << "\n";
        outcome.problems.outputFailed = true;
      }
    }
    err << treeSummary(outcome);
  }
  return exitStatusFor(outcome.problems);
}

}  // namespace chromasyn::cli
