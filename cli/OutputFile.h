#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// File reading and writing for the tool's own inputs and outputs.
namespace chromasyn::cli {

// Reads the whole file at `path` (or standard input when `path` is empty) into `bytes`.
// On failure returns false and puts the system's reason ("No such file or directory",
// "Is a directory") into `reason`; a file of more than `maxBytes` bytes fails too, with `reason`
// kDataFileTooLarge, after reading no more than that.
bool readWholeFile(const std::string& path, std::string& bytes, std::string& reason,
                   std::size_t maxBytes = SIZE_MAX);

// Writes `bytes` to `path` so that readers never see a half-written file: the bytes go to a
// temporary file in the same folder, which then replaces `path`. On failure nothing is left
// behind, `path` keeps its old content, and `reason` tells why. A device or pipe is written in
// place; a symbolic link keeps pointing to the file, which gets the new content.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& reason);

// Best guess at why `path` cannot be written, for a message after a failed write: the
// folder is missing or not writable, the path is a folder, ...
std::string writeFailureReason(const std::string& path);

// The part of `path` after its last "/".
std::string baseNameOf(const std::string& path);

}  // namespace chromasyn::cli
