#pragma once

#include <string>
#include <string_view>

// What the start of an input says about its language when its name says nothing: an editor's
// modeline, the program of a "#!" line, the signature of a format. Each gives a name as people
// write it ("python3", "c++", "xml"), for the caller to look up; the empty text when it finds
// none. All of them read only the bytes given, whatever those hold, in time linear in them.
namespace chromasyn::cli {

// `bytes` without a UTF-8 byte-order mark at its start.
std::string_view withoutByteOrderMark(std::string_view bytes);

// Everything up to the first line feed (CR before it removed).
std::string_view firstLineOf(std::string_view bytes);

// Program named by a "#!" first line, reduced to the name to look up: the basename of the
// program, or for "/usr/bin/env" the program it runs, past its options (with their values:
// "-u NAME", "-C DIR") and assignments ("#!/usr/bin/env -S python3 -u" gives "python3").
// The empty text when `firstLine` is no "#!" line.
std::string interpreterOf(std::string_view firstLine);

// The language an editor's modeline names, lower-cased: Emacs's "-*- mode: NAME -*-" or
// "-*- NAME -*-" on the first line (the second behind a "#!" line), or Vim's "vim: set ft=NAME:"
// / "vim: ft=NAME" (also "vi:", "ex:", "filetype=", "syntax=") in the first five lines, and in
// the last five when `complete` says that `head` is the whole input.
std::string modelineLanguage(std::string_view head, bool complete);

// The language a format's signature at the start of `head` names: "xml" for "<?xml", "html" for
// "<!DOCTYPE html" or "<html" (also behind an XML declaration), "php" for "<?php", "diff" for a
// git, unified or context diff (also behind the commit header of git show or git format-patch),
// "json" for an object or array; leading blanks and a byte-order mark are skipped.
std::string signatureLanguage(std::string_view head);

}  // namespace chromasyn::cli
