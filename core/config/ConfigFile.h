#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace chromasyn {

// The most bytes a data file may hold (a definition, theme, scheme, style file or list of file
// types). A larger one is refused whole, so that a definition that includes /dev/zero costs 16
// MiB at most, not the machine's memory. The largest shipped data file holds 5 KiB.
inline constexpr std::size_t kMaxDataFileSize = std::size_t{16} << 20;
// Why such a file is not read, for messages.
inline constexpr char kDataFileTooLarge[] = "larger than 16 MiB, the most a data file may hold";

// Reads the data file at `path` whole into `bytes`: false when it cannot be opened, or, with
// `tooLarge` set, when it holds more than kMaxDataFileSize bytes (`bytes` is then empty).
bool readDataFile(const std::string& path, std::string& bytes, bool& tooLarge);

// Reader of the key/value format that every data file uses (filetypes.conf, language definitions,
// themes, indentation schemes). The whole file is read by the constructor; afterwards the object
// only answers questions.
//
// Format: a key line is "$key=value" (leading blanks before "$" allowed); keys are lower-cased
// and right-trimmed, values are kept exactly as written. A line that does not start with "$"
// continues the previous key's value (one space, then the line as read). Lines shorter than 3
// bytes, blank lines and lines starting with "#" are skipped. A repeated key is stored again as
// key + "#nnnnn", nnnnn counting repeats over the whole file, so every repeat survives.
//
// Files are read as bytes; a CR directly before a LF (or at the very end of the file) belongs to
// the line end, so CR LF files read exactly like LF files.
class ConfigFile {
 public:
  // Never throws for a missing or unreadable file: fileFound() is then false and there are no keys.
  // So it is for a file larger than kMaxDataFileSize, which tooLarge() then tells.
  explicit ConfigFile(const std::string& path);

  bool fileFound() const { return found_; }
  bool tooLarge() const { return tooLarge_; }
  // The path the file was read from, as given.
  const std::string& path() const { return path_; }

  // Value stored under `key` (pass it lower case); the empty text when the file does not define it.
  std::string value(const std::string& key) const;
  // Line of the key line that created `key`, counted from 1 over every line of the file; 0 when
  // the file does not define it.
  int lineOf(const std::string& key) const;

  // Every key created by a key line, in file order, numbered repeats included. Never contains the
  // empty key that stray continuation lines before the first key line go to.
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  void parse(const std::string& bytes);

  struct Entry {
    std::string value;
    int line = 0;  // of the key line; 0 for the empty key of stray continuation lines
  };

  std::string path_;
  bool found_ = false;
  bool tooLarge_ = false;
  std::map<std::string, Entry> values_;  // ordered byte-wise
  std::vector<std::string> keys_;        // file order
};

}  // namespace chromasyn
