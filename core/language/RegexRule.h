#pragma once

#include <memory>
#include <string>

#include "config/SharedTypes.h"
#include "language/Regex.h"

namespace chromasyn {

// One pattern of a language definition and what a match of it means. Owned by LanguageRules;
// owns its compiled pattern (never null).
struct RegexRule {
  RegexRule(TokenKind kind, TokenKind endKind, std::unique_ptr<Regex> pattern, int keywordClass,
            int captureGroup)
      : kind(kind),
        endKind(endKind),
        pattern(std::move(pattern)),
        keywordClass(keywordClass),
        captureGroup(captureGroup) {}

  TokenKind kind;                  // kind of a match
  TokenKind endKind;               // kind stored with it
  std::unique_ptr<Regex> pattern;  // compiled, shared read-only by every conversion
  int keywordClass;                // class number of keyword rules, 0 for all others
  int captureGroup;                // group whose text is the token; -1: the last group
  std::string file;                // definition it is written in, as the loader was given it
  int line = 0;                    // of its key, from 1; 0 for a default pattern
};

}  // namespace chromasyn
