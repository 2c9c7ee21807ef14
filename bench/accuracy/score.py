#!/usr/bin/env python3
"""Compares chromasyn's colouring of the accuracy corpus with Pygments', character by character.

Every file of WORK/manifest.tsv (written by corpus.py) is converted by the chromasyn tool (HTML
fragment, tabs kept) and lexed by the Pygments lexer its row names. Both readings are reduced to
one category per character: comment, string, number, keyword, directive, operator or plain.
Whitespace is not scored. Per language the script prints:

  agreement  share of characters both readings put in the same category, counting the
             defensible pairs of MAPPING below as agreement
  comment F1, string F1
             F1 of chromasyn's comment (string) characters against Pygments'
  inverted   lines on which more than half of the characters are code in one reading and
             string or comment in the other: what a user sees when a string or comment runs on

--details LANGUAGE lists that language's inverted lines and its most frequent disagreements.

Usage: bench/accuracy/score.py --chromasyn BIN --data-dir DIR --work DIR [--details LANGUAGE]
                               [--only LANGUAGE,...]
"""
import argparse
import collections
import html
import multiprocessing
import os
import re
import signal
import string
import subprocess

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Generic, Keyword, Literal, Name, Number, Operator
from pygments.token import Punctuation, String, Error

# chromasyn's run classes.
OURS = {"std": "plain", "str": "string", "dstr": "string", "esc": "escape", "num": "number",
        "slc": "comment", "com": "comment", "dir": "directive", "sym": "operator",
        # the diff classes with colours of their own
        "added": "keyword", "removed": "keyword", "hunk": "keyword"}

# Pygments' token types, most specific first; what is not listed counts as plain (Text, Name,
# Whitespace, Other, Generic.Output, Literal.Scalar.Plain of YAML and the like).
THEIRS = [
    (Error, "error"),
    (Comment.Preproc, "directive"), (Comment.PreprocFile, "directive"),
    (Comment, "comment"),
    (String.Regex, "regex"), (String.Symbol, "symbol"),
    (String.Atom, "symbol"),  # Prolog's atoms: names, not text
    (String.Escape, "escape"),  # string text inside a string, code outside one
    (String.Doc, "doc"),
    (String.Other, "qstring"), (String.Interpol, "interp"), (String, "string"),
    (Number.Attribute, "name"),  # Handlebars' block helpers (#if, /each), not numbers
    (Number, "number"), (Literal.Date, "number"),
    (Operator.Word, "opword"), (Operator, "operator"), (Punctuation, "punct"),
    (Keyword, "keyword"),
    (Generic.Heading, "markup"), (Generic.Subheading, "markup"), (Generic.Emph, "markup"),
    (Generic.Strong, "markup"), (Generic.Inserted, "markup"), (Generic.Deleted, "markup"),
    (Name.Builtin, "name"), (Name.Class, "name"), (Name.Function, "name"),
    (Name.Decorator, "name"), (Name.Variable, "name"), (Name.Attribute, "name"),
    (Name.Tag, "name"), (Name.Constant, "name"), (Name.Namespace, "name"),
    (Name.Label, "name"), (Name.Entity, "name"), (Name.Exception, "name"),
    (Name.Property, "name"), (Name.Other, "name"),
]

# What each of Pygments' categories counts as when the pair is not defensible.
BASE = {"doc": "string", "qstring": "string", "regex": "string",
        "bare": "plain", "codeescape": "plain", "link": "string",
        "interp": "keyword", "symbol": "keyword", "markup": "keyword",
        "opword": "operator", "punct": "operator", "name": "plain"}

# The mapping table: (chromasyn, Pygments) pairs that are two defensible readings of the same
# characters and count as agreement, besides the categories that are equal.
MAPPING = {
    ("operator", "punct"): "punctuation is an operator to both",
    ("plain", "punct"): "punctuation left uncoloured",
    ("operator", "plain"): "a punctuation character coloured as a symbol (checked per character)",
    ("operator", "keyword"): "punctuation Pygments calls a keyword (Tcl's brackets; per character)",
    ("keyword", "punct"): "the sigil of a name (.class, :hover, @media, $x) coloured with the "
                          "name (per character)",
    ("keyword", "operator"): "the same for a sigil Pygments calls an operator (-option)",
    ("keyword", "plain"): "a key (a name before = or :) or a capitalised name (a type or class: "
                          "String, List) given a keyword class by one reading only (per name); "
                          "in a makefile also the function or variable a $( ) names",
    ("plain", "keyword"): "the same, the other way round (a type name in an annotation)",
    ("number", "keyword"): "the unit of a number (1.5rem, 50%) read as part of it (per letter)",
    ("operator", "name"): "a punctuation character Pygments calls a name (TeX braces; per character)",
    ("string", "directive"): "a quoted part of a directive line (#include \"x.h\", DOCTYPE) as a string",
    ("keyword", "name"): "a builtin, type, attribute, tag, key or variable given a keyword class",
    ("plain", "name"): "a function, class or variable name left plain",
    ("keyword", "opword"): "a word operator (and, not, instanceof) as a keyword",
    ("keyword", "directive"): "a preprocessor-like line or attribute given a keyword class",
    ("directive", "keyword"): "a keyword-led declaration line read as a directive",
    ("keyword", "regex"): "a regular-expression literal given a keyword class",
    ("keyword", "symbol"): "a symbol literal (:name) given a keyword class",
    ("keyword", "qstring"): "a quote-like literal (qw(), %w[], q{}) given a keyword class",
    ("string", "qstring"): "a quote-like literal (qw(), %w[], q{}) as a string",
    ("comment", "doc"): "a documentation comment or docstring as a comment",
    ("escape", "name"): "a character reference (&lt;) as an escape, or as an entity name",
    ("plain", "codeescape"): "an escaped character outside a string (\\$ in shell code) left plain",
    ("keyword", "codeescape"): "the same coloured as an escape",
    ("operator", "codeescape"): "the same coloured as a symbol",
    ("string", "regex"): "a regular-expression literal as a string",
    ("string", "symbol"): "a symbol literal as a string",
    ("string", "instring"): "interpolated code or a variable inside a string kept as string",
    ("code", "instring"): "interpolated code read as code: agreement where it agrees with the code "
                          "Pygments reads there (per character)",
    ("string", "interp"): "the ${ } of an interpolation kept as string",
    ("keyword", "interp"): "a parameter expansion (${x}) given a keyword class",
    ("keyword", "instring"): "a variable inside a string given a keyword class",
    ("keyword", "markup"): "markup (headings, emphasis, added lines) as a keyword class",
    ("string", "markup"): "markup (code, quotes) as a string",
    ("comment", "markup"): "markup (block quotes) as a comment",
    ("directive", "comment"): "a compiler directive in comment brackets ({$mode}) as a directive",
    ("comment", "directive"): "a directive that is a comment to the compiler (#! line, pragma)",
}
# Pairs that are two readings only in some languages (by Pygments lexer).
LEXER_MAPPING = {
    ("plain", "bare"): "an unquoted argument or value of a configuration line (a path, a name, "
                       "a message) that Pygments calls a string: text to us",
    ("keyword", "bare"): "the same argument given a keyword class (a known value: On, yes, a "
                         "unit type)",
    ("number", "bare"): "the same argument read as a number (a port, a size)",
    ("operator", "bare"): "punctuation inside the same argument (the / of a path, the : of "
                          "host:port)",
    ("comment", "plain"): "the prose of a literate program, which the compiler skips",
    ("operator", "comment"): "the bird track (>) that marks a line of a literate program as "
                             "code",
    ("operator", "directive"): "a template tag's delimiters ({{ }}, {% %}), which Pygments "
                               "calls preprocessor and we call symbols",
    ("string", "name"): "a field name of the PO header entry (Project-Id-Version:), text of a "
                        "string to gettext, a name to Pygments",
    ("keyword", "link"): "a reStructuredText reference (`title`_) given a keyword class, as "
                         "Markdown's links are",
}
LEXER_PAIRS = {
    "bare": ("apacheconf", "nginx", "ini", "properties", "docker", "cmake"),
    ("comment", "plain"): ("literate-haskell",),
    ("operator", "comment"): ("literate-haskell",),
    ("operator", "directive"): ("html+django", "html+twig", "django", "html+handlebars",
                                "handlebars"),
    ("keyword", "link"): ("rst",),
    ("string", "name"): ("po",),
}
# Besides: the arguments of a directive line (#define NAME 1, !insertmacro NAME) coloured with
# the directive, which Pygments leaves in their own colours after the directive's keyword; and
# an escape outside a string (a ${variable} coloured as an escape) counts as a keyword class,
# inside a string as string text.


# Pairs of MAPPING that count only for some characters: punctuation, or a name of the kind
# named_words marks; ("number", "keyword") only for the letters of a unit.
PUNCTUATION_PAIRS = {("operator", "plain"), ("operator", "name"), ("operator", "keyword"),
                     ("keyword", "punct"), ("keyword", "operator")}
NAME_PAIRS = {("keyword", "plain"), ("plain", "keyword")}
TEXT = ("string", "comment")
PUNCTUATION = set(string.punctuation)


# What Pygments reads inside an interpolation (and inside TeX math) is "instring:" followed by its
# own category there: string text to a reading that keeps the string whole, code to one that
# reads the code.
INSTRING = "instring:"


def base(theirs):
    """The category a Pygments category counts as when the pair is not defensible."""
    return "string" if theirs.startswith(INSTRING) else BASE.get(theirs, theirs)


def category(tokentype):
    for parent, name in THEIRS:
        if tokentype in parent:
            return name
    return "plain"


SIGILS = ("$", "@", "#", "%", "{")
MATH = ("$", "$$", "\\(", "\\)", "\\[", "\\]")


# Constructs that Pygments 2.14 does not know, read as their language's reference defines them
# before scoring: comments (unless Pygments reads their start as string text), numbers (unless
# it reads them as string or comment text), and Markdown's fenced blocks indented by one to
# three blanks (CommonMark 4.5), code kept as string text. The lines they touch are counted
# apart, as "corrected". What Pygments reads after such a construct is left as it is.
CORRECTIONS = {
    "cmake": (re.compile(r"#\[(=*)\[.*?\]\1\]", re.S), "comment",
              "bracket comments #[[ ]] and #[==[ ]==] (CMake 3.0): the first line only"),
    "scss": (re.compile(r"//[^\n]*"), "comment",
             "// comments inside a rule block: operators and names to Pygments"),
    "jsp": (re.compile(r"<%--.*?--%>", re.S), "comment",
            "JSP comments <%-- --%>: a scriptlet to Pygments"),
    "html+handlebars": (re.compile(r"\{\{~?!--.*?--~?\}\}|\{\{~?!.*?\}\}", re.S), "comment",
                        "{{! }} and {{!-- --}} comments over several lines: only one-line "
                        "comments to Pygments"),
    "nsis": (re.compile(r"/\*.*?\*/", re.S), "comment",
             "/* */ comments over several lines: an error to Pygments, then code"),
    "rst": (re.compile(r"^[ \t]*\.\.[ \t]+(?![\[_|])(?![\w.+:-]+::)[^\n]*$", re.M), "comment",
            "explicit markup that is no directive, target, footnote or substitution (.. name: "
            "text): a comment by the rST reference, a directive-like line to Pygments"),
    "postscript": (re.compile(r"(?<![\w#.])[0-9]+#[0-9A-Za-z]+"), "number",
                   "radix numbers 16#FFFE (PLRM 3.2.2): names to Pygments"),
    "terraform": (re.compile(r"(?<![\w.])[0-9]+(?:\.[0-9]+(?:[eE][-+]?[0-9]+)?|[eE][-+]?[0-9]+)"
                             r"(?![\w.])"), "number",
                  "fractional and exponent numbers (3.5, 1e3): names or errors to Pygments"),
    "markdown": (re.compile(r"^( {1,3})(`{3,}|~{3,})[^\n]*\n.*?^ {0,3}\2[ \t]*$", re.S | re.M),
                 "string", "fenced code blocks indented by 1 to 3 blanks: text to Pygments"),
    "perl": (re.compile(r"<<~?'(\w+)'(?!;)[^\n]*\n(?P<body>.*?^[ \t]*\1)$", re.S | re.M), "string",
             "heredocs <<'NAME' with code after the terminator on their line: the opener a "
             "string and the body code to Pygments"),
    "ruby": (re.compile(r"%[iI](?:\[[^\]]*\]|\([^)]*\)|\{[^}]*\}|<[^>]*>|\|[^|]*\|)"), "string",
             "symbol arrays %i[...] and %I[...] (Ruby 2.0): operators and names to Pygments"),
}
# Interpolations that Pygments 2.14 reads as string text, by lexer: code up to the closing brace
# (with strings and braces of its own) by the language's reference. Where Pygments reads the start
# of one as string text, its characters count as inside an interpolation (INSTRING), the lines
# touched as "corrected".
_CODE = r"(?:[^{}\"\n]|\"(?:[^\"\\\n]|\\.)*+\"|\{[^{}\n]*+\})*+\}"
# Tcl's command substitutions, with brackets of their own two levels deep.
_WORD = r"(?:[^\[\]\"\n]|\"(?:[^\"\\\n]|\\.)*+\")"
_COMMAND = r"(?:" + _WORD + r"|\[(?:" + _WORD + r"|\[" + _WORD + r"*+\])*+\])*+\]"
INTERPOLATIONS = {
    "groovy": (re.compile(r"\$\{" + _CODE), "GString interpolations ${...}"),
    "ruby": (re.compile(r"#\{" + _CODE), "#{...} inside heredocs"),
    "raku": (re.compile(r"(?<!\\)\{" + _CODE), "closures {...} inside double-quoted strings"),
    "terraform": (re.compile(r"(?<![$%])[$%]\{" + _CODE),
                  "${...} and %{...} inside strings and heredocs ($${ and %%{ are text)"),
    "tcl": (re.compile(r"(?<!\\)\[" + _COMMAND), "command substitutions [...] inside \"...\""),
}
STRINGLIKE = ("string", "doc", "qstring", "regex")
PROTECTED = {"comment": STRINGLIKE, "number": STRINGLIKE + ("comment",), "string": ()}
QUOTES = ("'", '"')
REFERENCE = re.compile(r"`[^`]+`__?$")


def pygments_lines(lexer, lexer_name, text):
    """Per line of `text`, the Pygments category of each character."""
    tokens = list(lexer.get_tokens_unprocessed(text))
    kinds = [category(t) for _, t, _ in tokens]
    quote = None  # the quote of a string Pygments gives in pieces ("a, $b, c"), while open
    for i, (_, _, value) in enumerate(tokens):
        if kinds[i] not in ("string", "qstring"):
            continue
        if quote:
            quote = None if value.endswith(quote) else quote
        elif value.startswith(QUOTES):
            quote = None if len(value) > 1 and value.endswith(value[0]) else value[0]
        elif lexer_name in LEXER_PAIRS["bare"]:
            kinds[i] = "bare"
        elif lexer_name in LEXER_PAIRS[("keyword", "link")] and REFERENCE.match(value):
            kinds[i] = "link"
    # An escape between two string tokens is string text; any other is code (\$ in a shell line).
    shown = [i for i, (_, _, value) in enumerate(tokens) if value.strip()]
    for n, i in enumerate(shown):
        if kinds[i] == "escape":
            inside = (0 < n < len(shown) - 1 and kinds[shown[n - 1]] in TEXT + STRINGLIKE
                      and kinds[shown[n + 1]] in TEXT + STRINGLIKE + ("escape",))
            kinds[i] = "string" if inside else "codeescape"
    depth = 0  # open interpolations: what Pygments lexes as code inside a string
    math = False  # inside TeX math, whose content Pygments lexes as names and numbers
    last = "plain"  # the category of the last token that is not white space
    for i, (_, tokentype, value) in enumerate(tokens):
        if tokentype in String.Interpol and (depth > 0 or last in TEXT):
            depth = max(depth + value.count("{") + value.count("(") - value.count("}")
                        - value.count(")"), 0)
        elif tokentype in String.Interpol:
            pass  # outside any string (Crystal's {% macro %} and {{ }}): its content is code
        elif lexer.name == "TeX" and kinds[i] == "string" and value in MATH:
            math = not math
        elif (depth > 0 or math) and kinds[i] not in TEXT:
            kinds[i] = INSTRING + kinds[i]
        if value.strip():
            last = kinds[i]
    # A variable or expansion written straight between two pieces of a string ("$name",
    # "$(dir)", "@items") is inside it.
    i = 0
    while i < len(tokens):
        j = i
        while (j < len(tokens) and kinds[j] not in TEXT and tokens[j][2].strip()
               and "\n" not in tokens[j][2]):
            j += 1
        if (j > i and 0 < i and j < len(tokens) and kinds[i - 1] == "string"
                and kinds[j] == "string" and tokens[i][2].startswith(SIGILS)):
            kinds[i:j] = [k if k.startswith(INSTRING) else INSTRING + k for k in kinds[i:j]]
        i = j + 1
    cats = ["plain"] * len(text)
    for (start, _, value), kind in zip(tokens, kinds):
        cats[start:start + len(value)] = [kind] * len(value)
    corrected = set()
    if lexer_name in CORRECTIONS:
        pattern, kind, _ = CORRECTIONS[lexer_name]
        for match in pattern.finditer(text):
            # A group "body" is the part corrected, the rest of the match its context.
            start, end = match.span("body" if "body" in pattern.groupindex else 0)
            if cats[start] in PROTECTED[kind]:
                continue
            if cats[start:end] != [kind] * (end - start):
                first = text.count("\n", 0, start)
                corrected.update(range(first, first + text.count("\n", start, end) + 1))
            cats[start:end] = [kind] * (end - start)
    if lexer_name in INTERPOLATIONS:
        for match in INTERPOLATIONS[lexer_name][0].finditer(text):
            start, end = match.span()
            if cats[start] != "string":
                continue
            first = text.count("\n", 0, start)
            corrected.update(range(first, first + text.count("\n", start, end) + 1))
            cats[start:end] = [INSTRING + "plain"] * (end - start)
    lines, pos = [], 0
    for line in text.split("\n"):
        lines.append(cats[pos:pos + len(line)])
        pos += len(line) + 1
    return lines, corrected


# HTML 4.0 writes a control character (a form feed in a comment) as its picture, U+2400 to
# U+241F and U+2421: the text it stands for is the character.
CONTROL_PICTURES = {0x2400 + c: c for c in range(0x20)} | {0x2421: 0x7F}
SPAN = re.compile(r'<span class="hl (\w+)">|</span>|([^<]+)')


def chromasyn_lines(binary, language, data, data_dir):
    """Per output line, (text, category per character) of chromasyn's HTML fragment."""
    out = subprocess.run([binary, "--data-dir", data_dir, "-S", language, "-f", "-t", "0"],
                         input=data,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
    lines, text, cats, current = [], [], [], "plain"
    for match in SPAN.finditer(out.decode("utf-8", "replace")):
        if match.group(1):
            klass = match.group(1)
            current = OURS.get(klass, "keyword" if klass.startswith("kw") else "plain")
        elif match.group(2) is not None:
            piece = html.unescape(match.group(2)).translate(CONTROL_PICTURES)
            for part_index, part in enumerate(piece.split("\n")):
                if part_index:
                    lines.append(("".join(text), cats))
                    text, cats = [], []
                text.append(part)
                cats.extend([current] * len(part))
        else:
            current = "plain"
    if text and "".join(text):
        lines.append(("".join(text), cats))
    return lines


def agree(ours, theirs, char, named, lexer_name):
    if ours == theirs:
        return True
    if theirs.startswith(INSTRING):
        return ((ours, "instring") in MAPPING
                or agree(ours, theirs[len(INSTRING):], char, named, lexer_name))
    if (ours, theirs) in PUNCTUATION_PAIRS:
        return char in PUNCTUATION
    if (ours, theirs) in NAME_PAIRS:
        return named
    if (ours, theirs) == ("number", "keyword"):
        return char.isalpha() or char == "%"
    if (ours, theirs) in LEXER_MAPPING:
        return lexer_name in LEXER_PAIRS.get("bare" if theirs == "bare" else (ours, theirs), ())
    return (ours, theirs) in MAPPING


def escape_kinds(ours_lines):
    """chromasyn's categories with every escape resolved: string text when a string run stands
    on both sides of it (across line ends), a keyword class otherwise (${var} outside strings)."""
    flat = [(n, i, c) for n, (text, cats) in enumerate(ours_lines)
            for i, c in enumerate(cats) if not text[i].isspace()]
    resolved = [list(cats) for _, cats in ours_lines]
    k = 0
    while k < len(flat):
        if flat[k][2] != "escape":
            k += 1
            continue
        end = k
        while end < len(flat) and flat[end][2] == "escape":
            end += 1
        inside = (k > 0 and flat[k - 1][2] == "string" and end < len(flat)
                  and flat[end][2] == "string")
        for n, i, _ in flat[k:end]:
            resolved[n][i] = "string" if inside else "keyword"
        k = end
    return resolved


WORD = re.compile(r"[A-Za-z_$][\w$]*")
KEY = re.compile(r"([A-Za-z_][\w.-]*)[\"']?\s*[:=](?![=:])")


MAKE_REFERENCE = re.compile(r"(?<=\$[({])[A-Za-z_][\w.-]*+")


def named_words(line, lexer_name):
    """Per character of `line`, whether it belongs to a capitalised name or to a key, or in a
    makefile to the function or variable a $( ) names ($(patsubst ...), $(CFLAGS): a keyword
    class to us, text to Pygments)."""
    marks = [False] * len(line)
    spans = [m.span() for m in WORD.finditer(line) if m.group()[0].isupper()]
    spans += [m.span(1) for m in KEY.finditer(line)]
    if lexer_name == "make":
        spans += [m.span() for m in MAKE_REFERENCE.finditer(line)]
    for start, end in spans:
        marks[start:end] = [True] * (end - start)
    return marks


def score_file(job):
    binary, language, lexer_name, path, data_dir = job
    raw = open(path, "rb").read().replace(b"\r\n", b"\n").replace(b"\r", b"\n")
    text = raw.decode("utf-8", "replace")
    lexer = get_lexer_by_name(lexer_name, stripnl=False, stripall=False, ensurenl=False)
    result = collections.Counter()
    pairs = collections.Counter()
    words = collections.Counter()  # (chromasyn, Pygments, text) of each disagreeing run
    inverted = []
    try:
        ours_lines = chromasyn_lines(binary, language, raw, data_dir)
    except subprocess.CalledProcessError:
        return language, result, pairs, words, inverted  # no such language in this data folder
    theirs_lines, corrected = pygments_lines(lexer, lexer_name, text)
    result["corrected"] += len(corrected)
    resolved = escape_kinds(ours_lines)
    for number, line in enumerate(text.split("\n"), 1):
        trimmed = line.rstrip(" \t")
        if not trimmed.strip():
            continue
        if number > len(ours_lines) or ours_lines[number - 1][0] != trimmed:
            result["mismatched"] += 1
            continue
        ours = ours_lines[number - 1][1]
        kinds = resolved[number - 1]
        theirs = theirs_lines[number - 1]
        directive_at = theirs.index("directive") if "directive" in theirs else len(theirs)
        unread = sum(1 for i, c in enumerate(trimmed) if theirs[i] == "error" and not c.isspace())
        if unread * 4 > len(trimmed.replace(" ", "").replace("\t", "")):
            result["unread"] += 1  # Pygments could not lex most of it: no reading to compare
            continue
        scored = flipped = 0
        run, run_pair = "", None
        named = named_words(trimmed, lexer_name)
        for i, char in enumerate(trimmed):
            if char.isspace() or theirs[i] == "error":
                continue
            # An escape may also agree as an entity name.
            o = kinds[i]
            if (agree(ours[i], theirs[i], char, named[i], lexer_name)
                    or agree(o, theirs[i], char, named[i], lexer_name)
                    or (o == "directive" and i > directive_at and theirs[i] not in TEXT)):
                t = o
            else:
                t = base(theirs[i])
            scored += 1
            result["chars"] += 1
            result["agree"] += o == t
            for kind in TEXT:
                result[kind + "_tp"] += o == kind and t == kind
                result[kind + "_fp"] += o == kind and t != kind
                result[kind + "_fn"] += o != kind and t == kind
            if o != t:
                pairs[(o, theirs[i])] += 1
                run = run + char if run_pair == (o, theirs[i]) else char
                run_pair = (o, theirs[i])
            else:
                run_pair = None
            if run_pair and (i + 1 == len(trimmed) or trimmed[i + 1].isspace()
                             or ours[i + 1] != o or theirs[i + 1] != theirs[i]):
                words[(o, theirs[i], run)] += 1
                run_pair = None
            flipped += (o in TEXT) != (t in TEXT)
        result["lines"] += 1
        if scored and flipped * 2 > scored:
            result["inverted"] += 1
            inverted.append((path, number, trimmed, "".join(c[0] for c in ours),
                             "".join(base(c)[0] for c in theirs[:len(trimmed)])))
    return language, result, pairs, words, inverted


def f1(counts, kind):
    tp, fp, fn = counts[kind + "_tp"], counts[kind + "_fp"], counts[kind + "_fn"]
    return "    -" if tp + fp + fn == 0 else f"{2 * tp / (2 * tp + fp + fn):5.3f}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--chromasyn", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--data-dir", required=True, help="the data folder the tool reads")
    ap.add_argument("--details", default="", help="list the inverted lines of this language")
    ap.add_argument("--only", default="", help="score these languages only (comma-separated)")
    args = ap.parse_args()
    manifest = [line.rstrip("\n").split("\t")
                for line in open(os.path.join(args.work, "manifest.tsv"), encoding="utf-8")]
    only = set(filter(None, args.only.split(",")))
    jobs = [(args.chromasyn, lang, lexer, os.path.join(args.work, path), args.data_dir)
            for lang, lexer, path, _ in manifest if not only or lang in only]
    with multiprocessing.Pool() as pool:
        results = pool.map(score_file, jobs, chunksize=1)
    # The table may go to `head`; the workers, which feed the tool through pipes, must not die
    # of SIGPIPE when it exits early (an unknown language), so only the printing dies of it.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)

    per_language = collections.defaultdict(collections.Counter)
    files = collections.Counter()
    pairs = collections.defaultdict(collections.Counter)
    words = collections.defaultdict(collections.Counter)
    inverted = collections.defaultdict(list)
    for language, counts, file_pairs, file_words, file_inverted in results:
        per_language[language] += counts
        files[language] += bool(counts)
        pairs[language] += file_pairs
        words[language] += file_words
        inverted[language] += file_inverted

    def row(name, c, files):
        return (f"{name:<11} {files:>5} {c['lines']:>7} "
                f"{100 * c['agree'] / max(c['chars'], 1):8.1f}% {f1(c, 'comment'):>10} "
                f"{f1(c, 'string'):>9} {c['inverted']:>8} "
                f"{100 * c['inverted'] / max(c['lines'], 1):5.2f}%")

    print(f"{'language':<11} {'files':>5} {'lines':>7} {'agreement':>9} {'comment F1':>10} "
          f"{'string F1':>9} {'inverted':>8} {'inv %':>6}")
    total = collections.Counter()
    for language in sorted(per_language):
        c = per_language[language]
        if not c["lines"]:
            continue
        total += c
        print(row(language, c, files[language])
              + (f"  ({c['mismatched']} lines differ in text)" if c["mismatched"] else "")
              + (f"  ({c['unread']} lines Pygments cannot lex)" if c["unread"] else "")
              + (f"  ({c['corrected']} lines corrected)" if c["corrected"] else ""))
    print(row("all", total, sum(files.values())))
    if not only:
        langdefs = os.path.join(args.data_dir, "langDefs")
        bundled = sorted(f[:-5] for f in os.listdir(langdefs) if f.endswith(".lang"))
        missing = [name for name in bundled if name not in per_language]
        if missing:
            print("no corpus: " + " ".join(missing))
    if args.details:
        print(f"\nmost frequent disagreements in {args.details} (chromasyn, Pygments):")
        for (o, t), n in pairs[args.details].most_common(12):
            examples = [w for (wo, wt, w), _ in words[args.details].most_common() if (wo, wt) == (o, t)]
            print(f"  {n:7d}  {o:<9} {t:<9} " + "  ".join(examples[:8])[:100])
        print(f"\ninverted lines of {args.details} (categories: first letters, "
              "chromasyn then Pygments):")
        # One entry per run of inverted lines that are at most 3 lines apart: its first line
        # shows where the readings part.
        last = (None, -10)
        for path, number, line, ours, theirs in inverted[args.details]:
            if last[0] != path or number - last[1] > 3:
                print(f"{os.path.basename(path)}:{number}: {line[:120]}\n    {ours[:120]}\n"
                      f"    {theirs[:120]}")
            last = (path, number)


if __name__ == "__main__":
    main()
