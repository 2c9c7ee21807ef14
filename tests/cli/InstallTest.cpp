// `cmake --install` into a fresh prefix: the installed tool finds its installed data folder, the
// public headers stand on their own, and the README's example program builds against the
// installed library through pkg-config and through the CMake package, and runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "config/ProjectInfo.h"

namespace {

namespace fs = std::filesystem;
using chromasyn::test::readFile;
using chromasyn::test::sourceDir;
using chromasyn::test::TempDir;

int shell(const std::string& command) { return std::system(command.c_str()); }

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The body of the first code block of `language` after `heading` in the README; empty when there
// is none.
std::string readmeBlock(const std::string& heading, const std::string& language) {
  const std::string readme = readFile(sourceDir() + "/README.md");
  const std::string::size_type section = readme.find("\n" + heading + "\n");
  if (section == std::string::npos) return {};
  const std::string fence = "\n```" + language + "\n";
  const std::string::size_type start = readme.find(fence, section);
  if (start == std::string::npos) return {};
  const std::string::size_type end = readme.find("\n```\n", start + fence.size());
  if (end == std::string::npos) return {};
  return readme.substr(start + fence.size(), end + 1 - start - fence.size());
}

class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix = new TempDir;
    const std::string log = prefix->file("install.log");
    installed = shell(quoted(CHROMASYN_CMAKE) + " --install " + quoted(CHROMASYN_BUILD_DIR) +
                      " --prefix " + quoted(prefix->path()) + " > " + quoted(log) + " 2>&1") == 0;
    installLog = readFile(log);
  }
  static void TearDownTestSuite() { delete prefix; }

  void SetUp() override { ASSERT_TRUE(installed) << installLog; }

  static std::string path(const std::string& name) { return prefix->file(name); }

  static TempDir* prefix;
  static bool installed;
  static std::string installLog;
};

TempDir* Install::prefix = nullptr;
bool Install::installed = false;
std::string Install::installLog;

TEST_F(Install, ToolLibraryDataManPageAndPackageFiles) {
  for (const char* file :
       {"bin/chromasyn", "include/chromasyn/chromasyn.h",
        "include/chromasyn/engine/CodeGenerator.h", "share/chromasyn/filetypes.conf",
        "share/man/man1/chromasyn.1", "share/man/man5/chromasyn-lang.5",
        "share/bash-completion/completions/chromasyn", "share/zsh/site-functions/_chromasyn",
        "share/fish/vendor_completions.d/chromasyn.fish", "lib/pkgconfig/chromasyn.pc",
        "lib/cmake/chromasyn/chromasynConfig.cmake", "lib/cmake/chromasyn/chromasynTargets.cmake",
        "lib/libchromasyn.a"}) {
    EXPECT_TRUE(fs::exists(path(file))) << file;
  }
  EXPECT_NE(readFile(path("share/man/man1/chromasyn.1"))
                .find(std::string("\"chromasyn ") + chromasyn::kCoreVersion + "\""),
            std::string::npos);

  // The installed tool reads the installed data folder, not the source tree's.
  const std::string theme = path("share/chromasyn/themes/only_installed.style");
  std::ofstream(theme) << "$defaultcolour=#000000\n";
  ASSERT_EQ(shell("XDG_DATA_HOME=/nonexistent XDG_CONFIG_HOME=/nonexistent " +
                  quoted(path("bin/chromasyn")) + " --list-themes > " + quoted(path("themes.txt"))),
            0);
  EXPECT_NE(readFile(path("themes.txt")).find("only_installed\n"), std::string::npos);
  fs::remove(theme);
}

// A language of the user's own, added as the README says, works with the installed tool; the
// user's folders are the test's own.
TEST_F(Install, UserLanguageWorksWithTheInstalledTool) {
  fs::create_directories(path("user-data/chromasyn/langDefs"));
  std::ofstream(path("user-data/chromasyn/langDefs/own.lang")) << "$keywords(kwa)=own\n";
  std::ofstream(path("user-data/chromasyn/filetypes.conf")) << "$ext(own)=own\n";
  std::ofstream(path("prog.own")) << "own\n";
  ASSERT_EQ(shell("XDG_DATA_HOME=" + quoted(path("user-data")) + " XDG_CONFIG_HOME=" +
                  quoted(path("user-config")) + " " + quoted(path("bin/chromasyn")) + " -f " +
                  quoted(path("prog.own")) + " > " + quoted(path("own.txt"))),
            0);
  EXPECT_EQ(readFile(path("own.txt")), "<span class=\"hl kwa\">own</span>\n");
}

// Every installed header compiles on its own with the installed include folder alone, includes
// the others as <chromasyn/...>, and none is a generator's or the re-indenter's: those stay
// inside the library.
TEST_F(Install, OnlyPublicHeadersEachStandingAlone) {
  std::vector<std::string> headers;
  for (const auto& entry : fs::recursive_directory_iterator(path("include/chromasyn"))) {
    if (entry.is_regular_file()) {
      headers.push_back(fs::relative(entry.path(), path("include")).string());
    }
  }
  ASSERT_FALSE(headers.empty());
  for (const std::string& header : headers) {
    SCOPED_TRACE(header);
    EXPECT_EQ(header.find("chromasyn/generators/"), std::string::npos);
    EXPECT_EQ(header.find("chromasyn/reformat/"), std::string::npos);
    const std::string text = readFile(path("include/" + header));
    EXPECT_EQ(text.find("#include \""), std::string::npos) << "a quoted include is not installed";
    const std::string source = path("header.cpp");
    std::ofstream(source) << "#include <" << header << ">\n";
    EXPECT_EQ(shell("g++ -std=c++17 -fsyntax-only -I" + quoted(path("include")) + " " +
                    quoted(source) + " > " + quoted(path("header.log")) + " 2>&1"),
              0)
        << readFile(path("header.log"));
  }
}

// The README's program, built by the README's command and by a CMake project with the README's
// lines, beside a config/SharedTypes.h of the user's own that must not be taken for ours.
TEST_F(Install, ReadmeProgramBuildsThroughPkgConfigAndCMake) {
  const std::string program = readmeBlock("## Using the library", "cpp");
  const std::string command = readmeBlock("## Using the library", "sh");
  const std::string cmakeLines = readmeBlock("## Using the library", "cmake");
  ASSERT_FALSE(program.empty() || command.empty() || cmakeLines.empty());

  const std::string user = path("user");
  fs::create_directories(user + "/config");
  std::ofstream(user + "/config/SharedTypes.h") << "#error the user's own header was included\n";
  std::ofstream(user + "/demo.cpp") << program;
  const std::string input = user + "/input.cpp";
  std::ofstream(input) << "int main() { return 0; }\n";
  const std::string environment =
      "cd " + quoted(user) + " && export PKG_CONFIG_PATH=" + quoted(path("lib/pkgconfig")) + " && ";

  // The user's folder is on the include path first, as a program's own folder would be.
  const std::string wrapper =
      "g++() { command g++ -I. " CHROMASYN_USER_FLAGS " \"$@\"; }\n" + command;
  std::ofstream(user + "/build.sh") << wrapper;
  ASSERT_EQ(shell(environment + "bash build.sh > build.log 2>&1"), 0)
      << readFile(user + "/build.log");
  ASSERT_EQ(shell(environment + "./demo input.cpp > pkg-config.html"), 0);
  const std::string document = readFile(user + "/pkg-config.html");
  EXPECT_NE(document.find("\">int</span>"), std::string::npos) << document;
  EXPECT_NE(document.find("<style type=\"text/css\">"), std::string::npos)
      << "a document that opens uncoloured: " << document;

  fs::create_directories(user + "/cmake");
  fs::copy_file(user + "/demo.cpp", user + "/cmake/demo.cpp");
  std::ofstream(user + "/cmake/CMakeLists.txt") << "cmake_minimum_required(VERSION 3.25)\n"
                                                   "project(demo CXX)\n"
                                                   "set(CMAKE_CXX_STANDARD 17)\n"
                                                << cmakeLines;
  const std::string cmake = quoted(CHROMASYN_CMAKE);
  const std::string flags = std::string("-I") + user + " " CHROMASYN_USER_FLAGS;
  ASSERT_EQ(shell(environment + "cd cmake && " + cmake + " -S . -B build -DCMAKE_PREFIX_PATH=" +
                  quoted(prefix->path()) + " -DCMAKE_CXX_FLAGS=" + quoted(flags) +
                  " -DCMAKE_EXE_LINKER_FLAGS=" + quoted(CHROMASYN_USER_FLAGS) +
                  " > ../cmake.log 2>&1 && " + cmake + " --build build >> ../cmake.log 2>&1"),
            0)
      << readFile(user + "/cmake.log");
  ASSERT_EQ(shell(environment + "cmake/build/demo input.cpp > cmake.html"), 0);
  EXPECT_EQ(readFile(user + "/cmake.html"), document);
}

}  // namespace
