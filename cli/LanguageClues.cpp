#include "LanguageClues.h"

#include <cctype>
#include <vector>

#include "config/TextUtils.h"

namespace chromasyn::cli {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

std::string_view baseName(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string lowerCase(std::string_view text) { return changeCase(std::string(text), Lower); }

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && lowerCase(text.substr(0, prefix.size())) == prefix;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The line that starts at `at` (without its line feed and CR), and `at` moved behind it.
std::string_view nextLine(std::string_view text, std::size_t& at) {
  std::string_view rest = text.substr(at);
  const std::size_t end = rest.find('\n');
  at = end == std::string_view::npos ? text.size() : at + end + 1;
  return firstLineOf(rest);
}

// Options of env(1) that take the next word as their value when it is not attached.
bool envOptionTakesValue(std::string_view option) {
  static const char* const kWithValue[] = {"-u", "-C", "-P", "-a", "--unset", "--chdir", "--argv0"};
  for (const char* name : kWithValue) {
    if (option == name) return true;
  }
  return false;
}

// "-*- mode: python; coding: utf-8 -*-" or "-*- python -*-" anywhere in `line`.
std::string emacsMode(std::string_view line) {
  const std::size_t open = line.find("-*-");
  if (open == std::string_view::npos) return {};
  const std::size_t close = line.find("-*-", open + 3);
  if (close == std::string_view::npos) return {};
  std::string_view inside = line.substr(open + 3, close - open - 3);
  if (inside.find(':') == std::string_view::npos) return lowerCase(trimmed(inside));
  while (!inside.empty()) {
    const std::size_t semicolon = inside.find(';');
    std::string_view item = inside.substr(0, semicolon);
    inside =
        semicolon == std::string_view::npos ? std::string_view() : inside.substr(semicolon + 1);
    const std::size_t colon = item.find(':');
    if (colon != std::string_view::npos && lowerCase(trimmed(item.substr(0, colon))) == "mode") {
      return lowerCase(trimmed(item.substr(colon + 1)));
    }
  }
  return {};
}

// The "ft=", "filetype=", "syntax=" or "syn=" value of a Vim modeline in `line`: "vi:", "vim:" or
// "ex:" at the line's start or behind a blank, followed by options separated by blanks or colons.
// Only the first such marker of a line counts, which keeps the scan linear.
std::string vimFileType(std::string_view line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (at > 0 && line[at - 1] != ' ' && line[at - 1] != '\t') continue;
    std::size_t colon = std::string_view::npos;
    for (const char* marker : {"vim:", "vi:", "ex:"}) {
      if (startsWith(line.substr(at), marker)) {
        colon = at + std::string_view(marker).size();
        break;
      }
    }
    if (colon == std::string_view::npos) continue;
    std::string_view options = line.substr(colon);
    std::size_t i = 0;
    while (i < options.size()) {
      while (i < options.size() && (options[i] == ' ' || options[i] == '\t' || options[i] == ':')) {
        ++i;
      }
      const std::size_t start = i;
      while (i < options.size() && options[i] != ' ' && options[i] != '\t' && options[i] != ':') {
        ++i;
      }
      std::string_view option = options.substr(start, i - start);
      for (const char* key : {"ft=", "filetype=", "syntax=", "syn="}) {
        if (startsWith(option, key)) return lowerCase(option.substr(std::string_view(key).size()));
      }
    }
    return {};
  }
  return {};
}

// Whether `text` (blanks skipped) starts a JSON value that only JSON starts this way: an object
// whose first member is a string key, an empty object, or an array of such values, numbers,
// strings or literals. "[section]" (INI) and "[[table]]" (TOML) are no JSON.
bool startsJson(std::string_view text) {
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size() && isBlank(text[i])) ++i;
  };
  skipBlanks();
  std::size_t arrays = 0;
  while (i < text.size() && text[i] == '[') {
    ++i;
    ++arrays;
    skipBlanks();
  }
  if (i >= text.size()) return false;
  const char c = text[i];
  if (c == '{') {
    ++i;
    skipBlanks();
    return i < text.size() && (text[i] == '"' || text[i] == '}');
  }
  if (arrays == 0) return false;
  return c == '"' || c == ']' || c == '-' || (c >= '0' && c <= '9') ||
         startsWith(text.substr(i), "true") || startsWith(text.substr(i), "false") ||
         startsWith(text.substr(i), "null");
}

bool isHexWord(std::string_view text, std::size_t minimum) {
  std::size_t n = 0;
  while (n < text.size() && std::isxdigit(static_cast<unsigned char>(text[n]))) ++n;
  return n >= minimum && (n == text.size() || text[n] == ' ');
}

bool isDiff(std::string_view head) {
  std::size_t at = 0;
  const std::string_view first = nextLine(head, at);
  const std::string_view second = nextLine(head, at);
  if (startsWith(first, "diff --git ") || startsWith(first, "diff -")) return true;
  // What git show, git log -p and git format-patch write: a commit's header, then its diff.
  if ((startsWith(first, "commit ") && isHexWord(first.substr(7), 7)) ||
      (startsWith(first, "From ") && isHexWord(first.substr(5), 40))) {
    return head.find("\ndiff --git ") != std::string_view::npos;
  }
  if (startsWith(first, "--- ") && startsWith(second, "+++ ")) return true;
  if (startsWith(first, "*** ") && startsWith(second, "--- ")) return true;
  if (startsWith(first, "Index: ") && startsWith(second, "=====")) return true;
  return startsWith(first, "@@ -") && first.find(" @@") != std::string_view::npos;
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view bytes) {
  return startsWith(bytes, "\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
}

std::string_view firstLineOf(std::string_view bytes) {
  std::string_view line = bytes.substr(0, bytes.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string interpreterOf(std::string_view firstLine) {
  if (firstLine.substr(0, 2) != "#!") return {};
  std::vector<std::string_view> parts = words(firstLine.substr(2));
  if (parts.empty()) return {};
  std::string_view program = baseName(parts[0]);
  if (program != "env") return std::string(program);
  for (std::size_t k = 1; k < parts.size(); ++k) {
    std::string_view word = parts[k];
    // -S splits its value into the command line: "-S python3 -u" and "-Spython3 -u" alike.
    if (startsWith(word, "-S") && word.size() > 2 && word[2] != '-') {
      return std::string(baseName(word.substr(2)));
    }
    if (word[0] == '-') {
      if (envOptionTakesValue(word)) ++k;
      continue;
    }
    if (word.find('=') != std::string_view::npos) continue;
    return std::string(baseName(word));
  }
  return {};
}

std::string modelineLanguage(std::string_view head, bool complete) {
  head = withoutByteOrderMark(head);
  constexpr int kVimLines = 5;
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < head.size() && (complete || lines.size() < kVimLines);) {
    lines.push_back(nextLine(head, at));
  }
  if (!lines.empty()) {
    std::string mode = emacsMode(lines[0]);
    if (mode.empty() && startsWith(lines[0], "#!") && lines.size() > 1) mode = emacsMode(lines[1]);
    if (!mode.empty()) return mode;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i >= kVimLines && i + kVimLines < lines.size()) continue;
    std::string type = vimFileType(lines[i]);
    if (!type.empty()) return type;
  }
  return {};
}

std::string signatureLanguage(std::string_view head) {
  std::string_view text = withoutByteOrderMark(head);
  if (isDiff(text)) return "diff";
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  if (startsWith(text, "<?php")) return "php";
  if (startsWith(text, "<?xml")) {
    // An XHTML page starts with an XML declaration too.
    const std::size_t end = text.find("?>");
    std::string_view rest =
        end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    const bool page =
        startsWithIgnoringCase(rest, "<!doctype html") || startsWithIgnoringCase(rest, "<html");
    return page ? "html" : "xml";
  }
  if (startsWithIgnoringCase(text, "<!doctype html") || startsWithIgnoringCase(text, "<html")) {
    return "html";
  }
  return startsJson(text) ? "json" : std::string();
}

}  // namespace chromasyn::cli
