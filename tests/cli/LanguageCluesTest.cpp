/*
 * Runs tables of file beginnings through the functions that find a language from content alone:
 * the program of a #! line, an editor modeline, and the telltale opening of a format. The inputs
 * are strings in memory, so no data folder or definition takes part, and the results are bare
 * names such as "python3" or "c++". An empty expected name means that no clue may be found; those
 * rows guard against false matches. The failing row is shown by SCOPED_TRACE.
 */
#include "LanguageClues.h"

#include <gtest/gtest.h>

#include <string>

namespace chromasyn::cli {
namespace {

struct Case {
  std::string input;
  const char* expected;
};

// With env the program is the first word that is neither an option, an option's argument nor an
// assignment. In "env -i -u HOME node", -i stands alone and -u takes HOME, which leaves node.
TEST(LanguageClues, InterpreterOfTheFirstLine) {
  const Case cases[] = {
      {"#!/bin/sh", "sh"},
      {"#! /usr/bin/perl -w", "perl"},
      {"#!/usr/bin/env python3", "python3"},
      {"#!/usr/bin/env -S python3 -u", "python3"},
      {"#!/usr/bin/env -Spython3 -u", "python3"},
      {"#!/usr/bin/env LC_ALL=C ruby", "ruby"},
      {"#!/usr/bin/env -i -u HOME node", "node"},          // -u takes a name
      {"#!/usr/bin/env -C /tmp --unset PATH lua", "lua"},  // so do -C and --unset
      {"#!/usr/bin/env --unset=PATH -- perl", "perl"},
      {"#!/usr/local/bin/node", "node"},
      {"#!/usr/bin/env", ""},
      {"#!", ""},
      {"# comment", ""},
      {"int main()", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(interpreterOf(c.input), c.expected);
  }
  // The carriage return of a CRLF ending has to go too, or it would stick to the last word of the
  // line.
  EXPECT_EQ(firstLineOf("#!/bin/sh\r\necho"), "#!/bin/sh");
  EXPECT_EQ(firstLineOf("no line feed"), "no line feed");
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF#!/bin/sh"), "#!/bin/sh");
}

TEST(LanguageClues, Modelines) {
  struct Row {
    std::string head;
    bool complete;  // the head is the whole input
    const char* expected;
  };
  const std::string five = "1\n2\n3\n4\n5\n";
  const Row rows[] = {
      {"// -*- mode: C++; c-basic-offset: 4 -*-\nint x;\n", false, "c++"},
      {"# -*- Python -*-\n", false, "python"},
      {"#!/bin/sh\n# -*- mode: shell-script -*-\n", false, "shell-script"},  // behind a #! line
      {"# -*- coding: utf-8 -*-\n", false, ""},                              // no mode in it
      {"x\n# -*- mode: python -*-\n", false, ""},                            // only the first line
      {"\xEF\xBB\xBF# -*- mode: perl -*-\n", false, "perl"},
      {"# vim: set ft=python ts=4:\n", false, "python"},
      {"/* vim: set filetype=JavaScript : */\n", false, "javascript"},
      {"x\n# vim: ft=sh\n", false, "sh"},
      {"# vi:syntax=make\n", false, "make"},
      {"# ex: ts=2 ft=ruby\n", false, "ruby"},
      {"# navi: ft=sh\n", false, ""},                   // "vi:" inside a word
      {"# vim: ts=4 sw=4\n", false, ""},                // a modeline without a type
      {five + "# vim: ft=sh\n", false, ""},             // beyond the first five lines
      {"x\n" + five + "# vim: ft=lua\n", true, "lua"},  // among the last five of the whole input
      {"x\n" + five + "# vim: ft=lua\n", false, ""},    // whose end this head may not be
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.head);
    // Names come back in lower case whatever the modeline wrote: "C++" gives "c++".
    EXPECT_EQ(modelineLanguage(row.head, row.complete), row.expected);
  }
}

// Several rows come in pairs that differ in one condition. An XML declaration gives xml, unless an
// html doctype follows it. A commit header counts as a diff only with both a commit id and a diff
// behind it. An opening bracket is not enough for json: "[true]" is, "[section]" is not.
TEST(LanguageClues, Signatures) {
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<root/>\n", "xml"},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE html PUBLIC \"x\">\n", "html"},
      {"\xEF\xBB\xBF  <!doctype html>\n<html>", "html"},
      {"<HTML><body>", "html"},
      {"<?php echo 1; ?>", "php"},
      {"diff --git a/x b/x\nindex 1..2\n", "diff"},
      {"diff -u a b\n", "diff"},
      {"--- a/x\n+++ b/x\n@@ -1 +1 @@\n", "diff"},
      {"*** a/x\n--- b/x\n", "diff"},
      {"Index: x.c\n===================\n", "diff"},
      {"@@ -1,2 +1,3 @@\n", "diff"},
      {"commit 3b18e51a\nAuthor: A <a@b>\n\n    Fix\n\ndiff --git a/x b/x\n", "diff"},  // git show
      {"From 3b18e51a9c4f2d3b18e51a9c4f2d3b18e51a9c4f Mon Sep 17 00:00:00 2001\n"
       "Subject: [PATCH] Fix\n---\ndiff --git a/x b/x\n",
       "diff"},                                        // git format-patch
      {"commit 3b18e51a\nAuthor: A <a@b>\n", ""},      // git log without -p
      {"commit message\n\ndiff --git a/x b/x\n", ""},  // no commit id
      {"--- a heading\nnot a diff\n", ""},
      {"{\n  \"name\": 1\n}\n", "json"},
      {"{}", "json"},
      {"[\n  {\"a\": 1}\n]", "json"},
      {"[[1, 2], [3]]", "json"},
      {"[true]", "json"},
      {"[section]\nkey=1\n", ""},       // INI
      {"[[bin]]\nname = \"x\"\n", ""},  // TOML
      {"{ a = 1; }", ""},
      {"plain text", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(signatureLanguage(c.input), c.expected);
  }
}

}  // namespace
}  // namespace chromasyn::cli
