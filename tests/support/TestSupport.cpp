/*
 * Gives tests scratch folders, whole-file reads and the source root, which is fixed at compile
 * time by a macro.
 */
#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace chromasyn::test {

TempDir::TempDir() {
  namespace fs = std::filesystem;
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("chromasyn-test-" + std::to_string(rd()));
    std::error_code ec;
    // Returns false without an error when the folder already exists, so a name clash just draws
    // another random number.
    if (fs::create_directory(candidate, ec)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  std::string p = file(name);
  // The stream closes on return, so callers can read the file at once.
  std::ofstream out(p, std::ios::binary);
  out << bytes;
  return p;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string sourceDir() { return CHROMASYN_SOURCE_DIR; }

}  // namespace chromasyn::test
