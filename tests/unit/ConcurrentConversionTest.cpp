// Conversions on several threads at once, one generator each, must give exactly the documents
// that the same conversions give one after another. Run under the thread sanitizer by
// scripts/tsan.sh, where any shared state that is not thread-safe shows as a report.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "engine/CodeGenerator.h"

namespace chromasyn {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::sourceDir;
using test::TempDir;

constexpr int kThreads = 8;

// Bundled data when it exists, else the test fixtures.
std::vector<std::string> dataFiles(const std::string& folder, const std::string& suffix,
                                   const std::string& fallback) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(sourceDir() + "/" + folder, ec)) {
    if (entry.path().extension() == suffix) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) files.push_back(sourceDir() + "/" + fallback);
  return files;
}

struct Job {
  int format;
  std::string language;
  std::string theme;
  std::string input;  // path of the input file
  bool lineNumbers;
  bool reindent;
};

std::unique_ptr<CodeGenerator> generatorFor(const Job& job) {
  std::unique_ptr<CodeGenerator> g = createGenerator(job.format);
  if (!g) return g;
  g->loadTheme(job.theme);
  g->loadLanguage(job.language);
  g->setPrintLineNumbers(job.lineNumbers);
  g->setPreformatting(job.lineNumbers ? Smart : None, 60, 4);
  g->setIncludeStyle(true);
  if (job.reindent) g->initIndentationScheme(sourceDir() + "/data/indentSchemes/kr.indent");
  return g;
}

class ConcurrentConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    // Inputs of different sizes and contents, so that the threads do not run in step.
    const std::string kLines[] = {
        "int main(void) { return 0; } // done\n",
        "#define X(a) ((a) + 1) /* twice */\n",
        "\tchar* s = \"tab\\there\"; x = 0x1f;\n",
        "if (a<b && c>d) { puts(\"@chromasyn\"); }\n",
    };
    for (int i = 0; i < 12; ++i) {
      std::string text;
      for (int n = 0; n < 50 + 40 * i; ++n) text += kLines[(n + i) % 4];
      inputs.push_back(dir.write("in" + std::to_string(i) + ".c", text));
    }
    for (const fs::path& sample : sampleFiles()) inputs.push_back(sample.string());

    const std::vector<std::string> languages =
        dataFiles("data/langDefs", ".lang", "tests/fixtures/engine/tiny.lang");
    // A language that allows re-indentation, so that the formatter runs on several threads too.
    const std::string reindented =
        dir.write("reindent.lang", readFile(sourceDir() + "/tests/fixtures/engine/tiny.lang") +
                                       "\n$reformatting=true\n");
    const std::vector<std::string> themes =
        dataFiles("data/themes", ".style", "tests/fixtures/engine/tiny.style");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      for (int format = 0; format < kOutputFormatCount; ++format) {
        const std::size_t k = i * 9 + static_cast<std::size_t>(format);
        const bool reindent = k % 5 == 0;
        jobs.push_back({format, reindent ? reindented : languages[k % languages.size()],
                        themes[k % themes.size()], inputs[i], k % 2 == 0, reindent});
      }
    }
  }

  static std::vector<fs::path> sampleFiles() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(sourceDir() + "/tests/samples", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file()) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  std::string outputFor(std::size_t job) const {
    return dir.file("out" + std::to_string(job) + ".doc");
  }

  TempDir dir;
  std::vector<std::string> inputs;
  std::vector<Job> jobs;
};

TEST_F(ConcurrentConversion, EightThreadsGiveTheSingleThreadedDocuments) {
  ASSERT_FALSE(jobs.empty());
  // The threaded run comes first, so that tables built on first use are built under contention.
  std::vector<std::string> threaded(jobs.size());
  std::atomic<std::size_t> next{0};
  std::atomic<int> ready{0};
  auto worker = [&] {
    ready.fetch_add(1);
    while (ready.load() < kThreads) std::this_thread::yield();
    for (std::size_t j = next.fetch_add(1); j < jobs.size(); j = next.fetch_add(1)) {
      std::unique_ptr<CodeGenerator> g = generatorFor(jobs[j]);
      // File to file for half the jobs, to a string for the others.
      if (j % 2 == 0) {
        if (g->generateFile(jobs[j].input, outputFor(j)) == Ok)
          threaded[j] = readFile(outputFor(j));
      } else {
        threaded[j] = g->generateStringFromFile(jobs[j].input);
      }
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();

  for (std::size_t j = 0; j < jobs.size(); ++j) {
    SCOPED_TRACE("job " + std::to_string(j) + ": format " + std::to_string(jobs[j].format) + ", " +
                 jobs[j].input + ", " + jobs[j].language);
    std::unique_ptr<CodeGenerator> g = generatorFor(jobs[j]);
    const std::string single = g->generateStringFromFile(jobs[j].input);
    ASSERT_FALSE(single.empty());
    EXPECT_EQ(threaded[j], single);
  }
}

}  // namespace
}  // namespace chromasyn
