#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace chromasyn {

// A document file that appears whole or not at all. Writing goes to a temporary file beside the
// target (same folder, so the final rename stays on one file system); commit() renames it over
// the target. Until then an existing target is untouched, and a failed write (a full disk)
// leaves it so. Destroying an uncommitted OutputFile removes the temporary file.
//
// The temporary file has the target's mode and, where the system permits, its owner before the
// first byte is written: rewriting a document readable by its owner alone never shows its text to
// others meanwhile, and root rewriting a user's document leaves it the user's.
//
// A target that exists but is not a regular file (a terminal, /dev/null, /dev/full, a pipe) is
// written directly: renaming a file over it would replace the device or pipe itself, and there
// is no old content to keep. Write errors are still reported by commit().
class OutputFile {
 public:
  OutputFile();
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens the temporary file for writing. False, creating nothing, when the target is a folder,
  // an existing target cannot be written, or the folder does not take new files.
  bool open(const std::string& path);
  std::ostream& stream() { return stream_; }
  // Closes the temporary file and renames it over the target. False when any write or the rename
  // failed; the temporary file is then removed.
  bool commit();

  // Removes the temporary file of every OutputFile of the process that is not committed yet, and
  // makes every open() and commit() after it fail, so that none is left behind: for a program
  // about to end on a signal. It takes a lock, so it is called from a thread, never from a signal
  // handler. Does nothing on Windows.
  static void removeTemporaryFiles();

 private:
  bool closeBuffer();
  void discard();

  // Paths, not texts: on Windows a name outside the ANSI code page has no narrow spelling.
  std::filesystem::path target_;            // the file to replace (symbolic links resolved)
  std::filesystem::path temporary_;         // empty when nothing is open, or when writing directly
  bool direct_ = false;                     // the target is a device or pipe, opened as it is
  std::unique_ptr<std::streambuf> buffer_;  // the open file; null when none is
  std::ostream stream_;
};

}  // namespace chromasyn
