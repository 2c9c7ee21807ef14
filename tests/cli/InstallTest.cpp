// `cmake --install` into a fresh prefix: the installed tool finds its installed data folder,
// and another program builds against the installed library through pkg-config.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using chromasyn::test::readFile;
using chromasyn::test::TempDir;

int shell(const std::string& command) { return std::system(command.c_str()); }

TEST(Install, ToolLibraryHeadersDataManPageAndPackageFiles) {
  TempDir prefix;
  const std::string p = prefix.path();
  ASSERT_EQ(shell(std::string("'") + CHROMASYN_CMAKE + "' --install '" + CHROMASYN_BUILD_DIR +
                  "' --prefix '" + p + "' > '" + p + "/install.log' 2>&1"),
            0)
      << readFile(p + "/install.log");

  for (const char* file :
       {"bin/chromasyn", "include/chromasyn/engine/CodeGenerator.h",
        "include/chromasyn/config/SharedTypes.h", "share/man/man1/chromasyn.1",
        "lib/pkgconfig/chromasyn.pc", "lib/cmake/chromasyn/chromasynConfig.cmake",
        "lib/cmake/chromasyn/chromasynTargets.cmake", "lib/libchromasyn.a"}) {
    EXPECT_TRUE(fs::exists(p + "/" + file)) << file;
  }

  // The installed tool reads the installed data folder, not the source tree's.
  fs::create_directories(p + "/share/chromasyn/themes");
  if (!fs::exists(p + "/share/chromasyn/filetypes.conf")) {
    std::ofstream(p + "/share/chromasyn/filetypes.conf") << "$ext(x)=x\n";
  }
  std::ofstream(p + "/share/chromasyn/themes/only_installed.style") << "$defaultcolour=#000000\n";
  ASSERT_EQ(shell("'" + p + "/bin/chromasyn' --list-themes > '" + p + "/themes.txt'"), 0);
  EXPECT_NE(readFile(p + "/themes.txt").find("only_installed\n"), std::string::npos);

  // A program of someone else's, built against the installed library alone.
  const std::string program =
      "#include \"engine/CodeGenerator.h\"\n"
      "#include <cstdio>\n"
      "int main() {\n"
      "  auto generator = chromasyn::createGenerator(chromasyn::Html);\n"
      "  std::puts(generator ? \"generator\" : \"none\");\n"
      "  return generator ? 0 : 1;\n"
      "}\n";
  std::ofstream(p + "/user.cpp") << program;
  std::string build = "cd '" + p + "' && PKG_CONFIG_PATH='" + p +
                      "/lib/pkgconfig' g++ -std=c++17 " CHROMASYN_USER_FLAGS
                      " user.cpp -o user "
                      "$(PKG_CONFIG_PATH='" +
                      p +
                      "/lib/pkgconfig' pkg-config --cflags --libs "
                      "chromasyn) > build.log 2>&1";
  ASSERT_EQ(shell(build), 0) << readFile(p + "/build.log");
  ASSERT_EQ(shell("'" + p + "/user' > '" + p + "/user.txt'"), 0);
  EXPECT_EQ(readFile(p + "/user.txt"), "generator\n");

  // The same program through the CMake package.
  fs::create_directories(p + "/cmake-user");
  std::ofstream(p + "/cmake-user/user.cpp") << program;
  std::ofstream(p + "/cmake-user/CMakeLists.txt")
      << "cmake_minimum_required(VERSION 3.25)\n"
         "project(user CXX)\n"
         "set(CMAKE_CXX_STANDARD 17)\n"
         "find_package(chromasyn 2.6 REQUIRED)\n"
         "add_executable(user user.cpp)\n"
         "target_compile_options(user PRIVATE " CHROMASYN_USER_FLAGS
         ")\n"
         "target_link_options(user PRIVATE " CHROMASYN_USER_FLAGS
         ")\n"
         "target_link_libraries(user PRIVATE chromasyn::chromasyn)\n";
  std::string cmake = std::string("'") + CHROMASYN_CMAKE + "'";
  std::string configure = "cd '" + p + "/cmake-user' && " + cmake +
                          " -S . -B build -DCMAKE_PREFIX_PATH='" + p + "' > cmake.log 2>&1 && " +
                          cmake + " --build build >> cmake.log 2>&1 && ./build/user > user.txt";
  ASSERT_EQ(shell(configure), 0) << readFile(p + "/cmake-user/cmake.log");
  EXPECT_EQ(readFile(p + "/cmake-user/user.txt"), "generator\n");
}

}  // namespace
