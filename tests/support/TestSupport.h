#pragma once

#include <string>

namespace chromasyn::test {

// A fresh folder below the system's temporary folder, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Path of `name` inside the folder (no file is created).
  std::string file(const std::string& name) const;
  // Writes `bytes` to `name` inside the folder and returns its path.
  std::string write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

// Root of the source tree (for data/ and tests/fixtures/).
std::string sourceDir();

}  // namespace chromasyn::test
