/*
 * Builds the text of a completion script for bash, zsh or fish from the option table.
 * completionScript fetches the table and hands it to one of three builders, which turn its options
 * into entries in their shell's syntax and set these into fixed script text. The builders choose
 * how a value completes in the same order: fixed choices, a data-folder listing, FILE, DIR, and
 * otherwise nothing. Data-folder names are not written into the script: a helper function in it
 * runs the tool at completion time and filters the listing through kListedNames.
 */
#include "ShellCompletion.h"

#include <vector>

#include "CommandLine.h"

namespace chromasyn::cli {
namespace {

// The data-folder listing that names the values of an option, "" for none.
std::string listingFor(const OptionInfo& option) {
  // The helpers in the scripts put the result after "--list-", so "LANG" makes them run
  // --list-langs.
  if (option.valueName == "LANG") return "langs";
  if (option.valueName == "THEME") return "themes";
  if (option.valueName == "SCHEME") return "schemes";
  return {};
}

// The suffix of a file that may stand for a name ("path/to/NAME.lang").
std::string fileSuffixFor(const OptionInfo& option) {
  // The builders use this only where listingFor gave a result, so both must know the same value
  // names. One added there alone would get an empty suffix here, and bash's filter would then let
  // every file through.
  if (option.valueName == "LANG") return ".lang";
  if (option.valueName == "THEME") return ".style";
  if (option.valueName == "SCHEME") return ".indent";
  return {};
}

// Reads a data-folder listing and prints one name per line: the first word of each line, and for
// languages also the aliases that "(also: a, b)" closes the line with, so that -S completes to
// the names people type. It holds no backslash, so that fish reads it as bash and zsh do.
const char* const kListedNames =
    "awk '{ print $1; i = index($0, \"(also: \"); if (i) { n = split(substr($0, i + 7, "
    "length($0) - i - 7), a, \", \"); for (k = 1; k <= n; k++) print a[k] } }'";

std::string joined(const std::vector<std::string>& words, const char* separator = " ") {
  std::string out;
  // The shells split the joined text at blanks again, so a choice must not hold one.
  for (const std::string& word : words) out += (out.empty() ? "" : separator) + word;
  return out;
}

// `text` inside single quotes of any of the three shells.
std::string singleQuoted(const std::string& text) {
  std::string out = "'";
  // A quote cannot stand inside single quotes, so the string is closed, an escaped quote added and
  // the string reopened: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string bashScript(const std::vector<OptionInfo>& options) {
  std::string names;
  std::string cases;
  for (const OptionInfo& o : options) {
    names += (names.empty() ? "--" : " --") + o.longName;
    if (o.shortName != 0) names += std::string(" -") + o.shortName;
    // An option without a value gets no case, so the word after it falls through to the option
    // names or plain files.
    if (o.valueName.empty()) continue;
    std::string patterns = "--" + o.longName;
    if (o.shortName != 0) patterns = std::string("-") + o.shortName + "|" + patterns;
    std::string action;
    if (!o.choices.empty()) {
      action = "COMPREPLY=($(compgen -W " + singleQuoted(joined(o.choices)) + " -- \"$cur\"))";
    } else if (!listingFor(o).empty()) {
      // The "!" turns the -X filter round: it drops the files that do not end in the suffix, and
      // the rest are offered beside the listed names.
      action = "COMPREPLY=($(compgen -W \"$(_chromasyn_names " + listingFor(o) +
               ")\" -- \"$cur\") $(compgen -f -X '!*" + fileSuffixFor(o) + "' -- \"$cur\"))";
    } else if (o.valueName == "FILE") {
      action = "COMPREPLY=($(compgen -f -- \"$cur\"))";
    } else if (o.valueName == "DIR") {
      action = "COMPREPLY=($(compgen -d -- \"$cur\"))";
    }
    // With an empty action the case still returns, which leaves COMPREPLY empty. Without that, a
    // value of unknown kind would be completed with file names.
    cases += "    " + patterns + ") " + action + (action.empty() ? "" : "; ") + "return ;;\n";
  }
  // Since bash splits at "=", "--data-dir=DIR" arrives as three words, and the helper takes the
  // word two places on when the next one is "="; with "--data-dir DIR" it takes the next. The case
  // on the previous option must run before the check for a leading "-" and the file fallback, as
  // its branches return early.
  return "# bash completion for chromasyn, made by `chromasyn --completion bash`.\n"
         "\n"
         "# The names of a data-folder listing (langs, themes, schemes), with the --data-dir of "
         "the\n"
         "# command line.\n"
         "_chromasyn_names() {\n"
         "  local data=() i\n"
         "  for ((i = 1; i < ${#COMP_WORDS[@]} - 1; i++)); do\n"
         "    case ${COMP_WORDS[i]} in\n"
         "      --data-dir) [[ ${COMP_WORDS[i+1]} == = ]] && data=(--data-dir "
         "\"${COMP_WORDS[i+2]}\") \\\n"
         "        || data=(--data-dir \"${COMP_WORDS[i+1]}\") ;;\n"
         "    esac\n"
         "  done\n"
         "  \"${COMP_WORDS[0]}\" \"${data[@]}\" --list-\"$1\" 2>/dev/null | " +
         std::string(kListedNames) +
         "\n"
         "}\n"
         "\n"
         "_chromasyn() {\n"
         "  local i=$COMP_CWORD cur=${COMP_WORDS[COMP_CWORD]} option=\n"
         "  COMPREPLY=()\n"
         "  # bash splits --name=value at the \"=\".\n"
         "  if [[ $cur == = ]]; then\n"
         "    option=${COMP_WORDS[i-1]} cur=\n"
         "  elif ((i > 1)) && [[ ${COMP_WORDS[i-1]} == = ]]; then\n"
         "    option=${COMP_WORDS[i-2]}\n"
         "  elif ((i > 0)); then\n"
         "    option=${COMP_WORDS[i-1]}\n"
         "  fi\n"
         "  case $option in\n" +
         cases +
         "  esac\n"
         "  if [[ $cur == -* ]]; then\n"
         "    COMPREPLY=($(compgen -W " +
         singleQuoted(names) +
         " -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  COMPREPLY=($(compgen -f -- \"$cur\"))\n"
         "}\n"
         "complete -o filenames -F _chromasyn chromasyn\n";
}

// Help text for the brackets of an _arguments specification.
std::string zshDescription(const std::string& help) {
  std::string out;
  for (char c : help) {
    // A bare "]" would end the description early and ":" separates the fields of a specification,
    // so "a: [b]" becomes "a\: \[b\]".
    if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string zshScript(const std::vector<OptionInfo>& options) {
  std::string specs;
  for (const OptionInfo& o : options) {
    const std::string description = "[" + zshDescription(o.help) + "]";
    std::string action;
    if (!o.valueName.empty()) {
      std::string what;
      if (!o.choices.empty()) {
        what = "(" + joined(o.choices) + ")";
      } else if (!listingFor(o).empty()) {
        // A leading blank: called as written, without description options in front.
        what = " _chromasyn_names " + listingFor(o) + " " + fileSuffixFor(o);
      } else if (o.valueName == "FILE") {
        what = "_files";
      } else if (o.valueName == "DIR") {
        what = "_files -/";
      } else {
        // A single blank as the action makes zsh show the value name as a message and offer no
        // matches.
        what = " ";
      }
      action = ":" + o.valueName + ":" + what;
    }
    // "=" lets a long option take its value after an equals sign or as the next word; "+" lets a
    // short one take it attached or as the next word.
    const std::string tail = o.valueName.empty() ? "" : "=";
    const std::string shortTail = o.valueName.empty() ? "" : "+";
    if (o.shortName != 0) {
      const std::string s = std::string("-") + o.shortName;
      // The braces stay outside the quotes so that zsh expands them into two specifications, one
      // for each spelling. The list in parentheses stops either from being offered once one of
      // them is on the line.
      specs += "    " + singleQuoted("(" + s + " --" + o.longName + ")") + "{" + s + shortTail +
               ",--" + o.longName + tail + "}" + singleQuoted(description + action) + " \\\n";
    } else {
      specs += "    " + singleQuoted("--" + o.longName + tail + description + action) + " \\\n";
    }
  }
  // compinit looks for "#compdef" on the first line, so nothing may come before it. Each
  // specification ends in a line continuation, which is why the file rule has to close the
  // _arguments call.
  return "#compdef chromasyn\n"
         "# zsh completion for chromasyn, made by `chromasyn --completion zsh`.\n"
         "\n"
         "# The names of a data-folder listing ($1: langs, themes, schemes), with the --data-dir "
         "of\n"
         "# the command line, and files ending in $2.\n"
         "_chromasyn_names() {\n"
         "  local -a data names\n"
         "  local i\n"
         "  for ((i = 2; i < CURRENT; i++)); do\n"
         "    case $words[i] in\n"
         "      (--data-dir=*) data=($words[i]) ;;\n"
         "      (--data-dir) data=(--data-dir $words[i+1]) ;;\n"
         "    esac\n"
         "  done\n"
         "  names=(${(f)\"$(_call_program names $words[1] $data --list-$1 2>/dev/null | " +
         std::string(kListedNames) +
         ")\"})\n"
         "  _alternative \"names:name:compadd -a names\" \"files:file:_files -g '*$2'\"\n"
         "}\n"
         "\n"
         "_arguments -s -S \\\n" +
         specs + "    '*:file:_files'\n";
}

std::string fishScript(const std::vector<OptionInfo>& options) {
  std::string out =
      "# fish completion for chromasyn, made by `chromasyn --completion fish`.\n"
      "\n"
      "# The names of a data-folder listing (langs, themes, schemes), with the --data-dir of the\n"
      "# command line.\n"
      "function __chromasyn_names\n"
      "    set -l words (commandline -opc)\n"
      "    set -l data\n"
      "    for i in (seq 2 (count $words))\n"
      "        switch $words[$i]\n"
      "            case '--data-dir=*'\n"
      "                set data $words[$i]\n"
      "            case --data-dir\n"
      "                set data --data-dir $words[(math $i + 1)]\n"
      "        end\n"
      "    end\n"
      "    $words[1] $data --list-$argv[1] 2>/dev/null | " +
      std::string(kListedNames) +
      "\n"
      "end\n"
      "\n"
      "complete -c chromasyn -f -a '(__fish_complete_path (commandline -ct))'\n";
  for (const OptionInfo& o : options) {
    std::string line = "complete -c chromasyn";
    if (o.shortName != 0) line += std::string(" -s ") + o.shortName;
    line += " -l " + o.longName;
    if (!o.valueName.empty()) {
      if (!o.choices.empty()) {
        line += " -x -a " + singleQuoted(joined(o.choices));
      } else if (!listingFor(o).empty()) {
        // The single quotes keep fish from running the substitutions when the script is loaded;
        // they run at each completion instead.
        line += " -x -a " + singleQuoted("(__chromasyn_names " + listingFor(o) +
                                         ") (__fish_complete_suffix " + fileSuffixFor(o) + ")");
      } else if (o.valueName == "FILE") {
        // The general rule above turns file completion off with -f; -F brings it back for this
        // value, and -r makes the value required.
        line += " -r -F";
      } else if (o.valueName == "DIR") {
        line += " -x -a '(__fish_complete_directories)'";
      } else {
        // -x stands for -r and -f together: a value is required, and no files are offered for it.
        line += " -x";
      }
    }
    out += line + " -d " + singleQuoted(o.help) + "\n";
  }
  return out;
}

}  // namespace

std::string completionScript(const std::string& shell) {
  const std::vector<OptionInfo> options = optionList();
  if (shell == "bash") return bashScript(options);
  if (shell == "zsh") return zshScript(options);
  if (shell == "fish") return fishScript(options);
  return {};
}

}  // namespace chromasyn::cli
