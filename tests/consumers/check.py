#!/usr/bin/env python3
"""Hands every format's documents to the programs people open them with.

Converts a corpus into each of the ten formats, with line numbers off and on, and checks each
document with its consumer: tidy, onsgmls against the DTD and an HTML parser for HTML 4.0, tidy
and an HTML parser for HTML 3.2, xmllint against the DTD for XHTML 1.1, xmllint for XML, unrtf for
RTF, pdflatex + pdftotext for LaTeX, pdftex + pdftotext for plain TeX, and an SGR stripper for the
terminal formats. Each document is read in the encoding it declares; terminal documents, which
carry the input's bytes, in the input's. Prints one line per format with the files checked and
the failures; each failure names the file, the format, the first differing line and the
consumer's own message. Exit status 1 when anything failed.

Usage: check.py --chromasyn BIN --out DIR [--jobs N] FILE...
"""
import argparse
import concurrent.futures
import html.parser
import os
import re
import subprocess
import sys
import time
import unicodedata
import xml.etree.ElementTree as ET

FORMATS = ["html", "xhtml", "rtf", "latex", "tex", "xml", "ansi", "xterm256", "truecolor",
           "html32"]
SUFFIX = {"html": ".html", "xhtml": ".xhtml", "rtf": ".rtf", "latex": ".tex", "tex": ".tex",
          "xml": ".xml", "ansi": ".ansi", "xterm256": ".html", "truecolor": ".ansi",
          "html32": ".html"}


def source_lines(raw):
    """The text the documents must show: tabs expanded to stops of 4 (counted in bytes, as the
    converter does), each line right-trimmed, no line after the last line end."""
    text = raw.split(b"\0", 1)[0]
    lines = text.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    out = []
    for b in lines:
        s = b.decode("latin-1").expandtabs(4).rstrip(" \t\r")
        out.append(s.encode("latin-1"))
    return out


def source_encoding(raw):
    """The encoding the tool names for an input: UTF-8 when it is valid UTF-8, else ISO 8859-1."""
    try:
        raw.decode("utf-8")
        return "utf-8"
    except UnicodeDecodeError:
        return "latin-1"


def declared_encoding(doc, fallback):
    """The charset an HTML document's meta element declares, else `fallback`."""
    head = open(doc, "rb").read(4096).decode("latin-1")
    m = re.search(r"charset=([A-Za-z0-9._-]+)", head)
    return m.group(1) if m else fallback


def first_difference(expected, actual):
    for i, (e, a) in enumerate(zip(expected, actual)):
        if e != a:
            return f"line {i + 1}: expected {e!r}, got {a!r}"
    if len(expected) != len(actual):
        return f"{len(expected)} lines expected, {len(actual)} shown"
    return None


def strip_numbers(lines, numbered):
    if not numbered:
        return lines
    return [re.sub(r"^ *\d+( |$)", "", l, count=1) for l in lines]


class PreText(html.parser.HTMLParser):
    """The text of the first pre element as a browser shows it: entities decoded, tags dropped,
    a line feed right after the start tag ignored."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.depth = 0
        self.done = False
        self.parts = []
        self.just_opened = False

    def handle_starttag(self, tag, attrs):
        if tag == "pre" and not self.done:
            self.depth += 1
            self.just_opened = True

    def handle_endtag(self, tag):
        if tag == "pre" and self.depth:
            self.depth -= 1
            self.done = True

    def handle_data(self, data):
        if self.depth and not self.done:
            if self.just_opened and data.startswith("\n"):
                data = data[1:]
            self.just_opened = False
            self.parts.append(data)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, timeout=120, **kw)


def lines_of(text):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [l.rstrip(" \t\r") for l in lines]


def squash(s):
    """Text compared without blanks and without the glyphs TeX substitutes: curly quotes for
    straight ones and backquotes, a minus sign for a hyphen, a math tilde for a tilde, a
    circumflex accent for a caret. An underscore drawn as a rule has no glyph to extract, so it
    is left out on both sides.

    pdftotext gives an accented letter that TeX built from an accent and a letter as the letter
    and a combining mark, the accented i on a dotless i; such pairs are composed again. A
    character that the fonts lack is shown by its code point, "<U+00F0>", and read back as that
    character. A negated relation ("\u2260") is a slash laid over the relation, which pdftotext
    gives slash first. Superscript digits, the micro sign, the degree sign (a raised ring) and the
    ellipsis are set from math, the copyright sign as a c in a circle that has no text."""
    s = re.sub(r"<U\+([0-9A-F]{4,6})>", lambda m: chr(int(m.group(1), 16)), s)
    s = s.translate(str.maketrans({"\u00b2": "2", "\u00b3": "3", "\u00b9": "1", "\u00b5": "\u03bc",
                                   "\u00b0": "\u25e6", "\u00a9": "c"}))
    s = s.replace("\u2026", "...")
    s = re.sub("\u0338(\\S)", "\\1\u0338", s)
    s = unicodedata.normalize("NFC", re.sub("\u0131(?=[\u0300-\u036f])", "i", s))
    s = re.sub(r"[\u2018\u2019\u201c\u201d`']", "'", s)
    s = s.replace("\u2212", "-").replace("\u223c", "~").replace("\u02dc", "~").replace("_", "")
    s = s.replace("\u02c6", "^")
    return re.sub(r"\s+", "", s)


# The W3C's SGML catalog: the HTML 4.0 DTDs and their SGML declaration.
SGML_CATALOG = "/usr/share/xml/w3c-sgml-lib/schema/dtd/sgml.soc"


def check_html(doc, expected, numbered, fmt, source_enc):
    r = run(["tidy", "-q", "-e", doc])
    if r.returncode >= 2:
        msg = r.stderr.decode(errors="replace").strip().splitlines()
        errors = [m for m in msg if "Error:" in m]
        return "tidy: " + (errors[0] if errors else msg[0] if msg else "exit %d" % r.returncode)
    enc = declared_encoding(doc, "utf-8")
    if fmt == "html":
        # HTML 4.0 against its DTD (HTML 3.2 documents have no document type declaration).
        r = run(["onsgmls", "-s", "-c", SGML_CATALOG, doc],
                env=dict(os.environ, SP_CHARSET_FIXED="1", SP_ENCODING=enc))
        if r.returncode != 0:
            msg = r.stderr.decode(errors="replace").strip().splitlines()
            return "onsgmls: " + (msg[0] if msg else "exit %d" % r.returncode)
    p = PreText()
    p.feed(open(doc, "rb").read().decode(enc, errors="replace"))
    shown = strip_numbers(lines_of("".join(p.parts)), numbered)
    return first_difference(expected, shown)


def check_xhtml(doc, expected, numbered, fmt, source_enc):
    r = run(["xmllint", "--valid", "--nonet", "--noout", doc],
            env=dict(os.environ, XML_CATALOG_FILES="/etc/xml/catalog"))
    if r.returncode != 0:
        return "xmllint: " + r.stderr.decode(errors="replace").strip().splitlines()[0]
    root = ET.parse(doc).getroot()
    pre = root.find(".//{http://www.w3.org/1999/xhtml}pre")
    text = "".join(pre.itertext())
    if text.startswith("\n"):
        text = text[1:]
    return first_difference(expected, strip_numbers(lines_of(text), numbered))


def check_xml(doc, expected, numbered, fmt, source_enc):
    r = run(["xmllint", "--noout", doc])
    if r.returncode != 0:
        return "xmllint: " + r.stderr.decode(errors="replace").strip().splitlines()[0]
    source = ET.parse(doc).getroot().find("source")
    text = "".join(source.itertext())
    if text.startswith("\n"):
        text = text[1:]
    # Control bytes are shown as their Unicode control pictures.
    text = re.sub("[\u2401-\u241f]", lambda m: chr(ord(m.group(0)) - 0x2400), text)
    return first_difference(expected, strip_numbers(lines_of(text), numbered))


def check_rtf(doc, expected, numbered, fmt, source_enc):
    r = run(["unrtf", "--text", "--nopict", doc])
    if r.returncode != 0:
        return "unrtf: " + r.stderr.decode(errors="replace").strip()[:200]
    out = r.stdout.decode("latin-1")
    body = out.split("-----------------\n", 1)[-1]
    # unrtf folds blank runs and leaves out what it cannot map: compare the ASCII text, blanks
    # squeezed, line by line.
    def ascii_text(line):
        return re.sub(r"\s+", " ", re.sub(r"[^\x20-\x7e]", "", line)).strip()

    shown = strip_numbers([ascii_text(l) for l in lines_of(body)], numbered)
    want = [ascii_text(l) for l in expected]
    while shown and shown[-1] == "":
        shown.pop()
    while want and want[-1] == "":
        want.pop()
    return first_difference(want, shown)


def check_tex(doc, expected, numbered, fmt, source_enc):
    work = os.path.dirname(doc)
    engine = ["pdflatex"] if fmt == "latex" else ["pdftex"]
    r = run(engine + ["-halt-on-error", "-interaction=nonstopmode", "-output-directory", work,
                      doc], cwd=work)
    if r.returncode != 0:
        log = r.stdout.decode(errors="replace")
        err = [l for l in log.splitlines() if l.startswith("!")]
        return engine[0] + ": " + (err[0] if err else "exit %d" % r.returncode)
    pdf = os.path.splitext(doc)[0] + ".pdf"
    r = run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"])
    # A page number stands between the last line of a page and the first of the next.
    pages = []
    for page in r.stdout.decode("utf-8", errors="replace").split("\f"):
        lines = page.rstrip().split("\n")
        if lines and re.fullmatch(r"\s*\d+", lines[-1]):
            lines.pop()
        pages.append("\n".join(lines))
    shown = squash("\n".join(pages))
    if numbered:
        return None  # numbers interleave with the text; compiling is the check here
    pos = 0
    for i, line in enumerate(expected):
        want = squash(line)
        if not want:
            continue
        at = shown.find(want, pos)
        if at < 0:
            return f"line {i + 1} not in the PDF: {line!r}"
        pos = at + len(want)
    return None


SGR = re.compile(r"\x1b\[[0-9;]*m")


def terminal_text(line):
    """A source line as terminal output shows it: control characters in caret form, C1 controls
    and the directional embeddings, overrides and isolates as their code points."""
    line = re.sub(r"[\x00-\x08\x0b-\x1f\x7f]", lambda m: "^" + chr(ord(m.group(0)) ^ 0x40), line)
    return re.sub("[\x80-\x9f\u202a-\u202e\u2066-\u2069]",
                  lambda m: "<U+%04X>" % ord(m.group(0)), line)


def check_terminal(doc, expected, numbered, fmt, source_enc):
    # The document carries the input's bytes, so it reads in the input's encoding.
    text = open(doc, "rb").read().decode(source_enc, errors="replace")
    plain = SGR.sub("", text)
    if "\x1b" in plain:
        return "an escape character other than a colour sequence reached the terminal"
    if re.search("[\x80-\x9f\u202a-\u202e\u2066-\u2069]", plain):
        return "a C1 control or a directional control reached the terminal"
    want = [terminal_text(l) for l in expected]
    return first_difference(want, strip_numbers(lines_of(plain), numbered))


def check_tmux(doc, expected, numbered, fmt):
    """The document printed in a real terminal (a tmux pane): what the pane shows must be the
    source text, so no byte of the input moved the cursor, cleared the screen or changed modes."""
    rows = expected[:50]
    if any(len(l) >= 300 for l in rows):
        return None  # the pane would wrap the line; the SGR check covers the text
    want = [terminal_text(l) for l in rows]
    while want and want[-1] == "":
        want.pop()
    head = doc + ".head"
    with open(doc, "rb") as f, open(head, "wb") as h:
        h.write(b"\n".join(f.read().split(b"\n")[:len(rows)]))
    tmux = ["tmux", "-L", "chromasyn-%d" % abs(hash(doc)), "-f", "/dev/null"]
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm-256color")
    shown = []
    try:
        run(tmux + ["-u", "new-session", "-d", "-x", "300", "-y", "60",
                    "cat " + shlex_quote(head) + "; sleep 20"], env=env)
        for _ in range(50):  # until the last line is on screen, at most 5 s
            time.sleep(0.1)
            r = run(tmux + ["capture-pane", "-p"], env=env)
            shown = lines_of(r.stdout.decode("utf-8", errors="replace"))
            while shown and shown[-1] == "":
                shown.pop()
            if shown[-1:] == want[-1:]:
                break
    finally:
        run(tmux + ["kill-server"], env=env)
    problem = first_difference(want, shown)
    return "tmux pane: " + problem if problem else None


def shlex_quote(s):
    return "'" + s.replace("'", "'\\''") + "'"


CHECKS = {"html": check_html, "html32": check_html, "xhtml": check_xhtml, "xml": check_xml,
          "rtf": check_rtf, "latex": check_tex, "tex": check_tex, "ansi": check_terminal,
          "xterm256": check_terminal, "truecolor": check_terminal}


def convert_and_check(args, src, fmt, numbered):
    raw = open(src, "rb").read()
    source_enc = source_encoding(raw)
    expected = [line.decode(source_enc) for line in source_lines(raw)]
    name = os.path.basename(src)
    work = os.path.join(args.out, fmt + ("-numbered" if numbered else ""), name)
    os.makedirs(work, exist_ok=True)
    doc = os.path.join(work, "doc" + SUFFIX[fmt])
    cmd = [args.chromasyn, "-O", fmt, "-o", doc, src]
    if numbered:
        cmd.append("--line-numbers")
    if fmt in ("latex", "tex"):
        # A page holds about 65 columns of typewriter text; longer lines are what wrapping is
        # for. The text is then compared without line breaks (check_tex).
        cmd += ["--wrap", "--line-length=60"]
    r = run(cmd)
    if r.returncode not in (0,):
        return f"chromasyn exit {r.returncode}: {r.stderr.decode(errors='replace').strip()}"
    problem = CHECKS[fmt](doc, expected, numbered, fmt, source_enc)
    if not problem and fmt in ("ansi", "xterm256", "truecolor") and not numbered and args.tmux \
            and src.startswith(args.tmux):
        problem = check_tmux(doc, expected, numbered, fmt)
    return problem


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--chromasyn", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count())
    ap.add_argument("--formats", default=",".join(FORMATS))
    ap.add_argument("--tmux", default="", help="also show terminal documents of files below "
                    "this folder in a tmux pane")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()

    formats = args.formats.split(",")
    jobs = [(src, fmt, numbered) for fmt in formats for numbered in (False, True)
            for src in args.files]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = {pool.submit(convert_and_check, args, *job): job for job in jobs}
        for f in concurrent.futures.as_completed(futures):
            try:
                results[futures[f]] = f.result()
            except Exception as e:  # a consumer that crashed or hung is a failure too
                results[futures[f]] = f"checker error: {e!r}"

    failed = 0
    print(f"{'format':9} {'consumer':22} {'documents':>9} {'failed':>6}")
    consumer = {"html": "tidy + HTML parser", "html32": "tidy + HTML parser",
                "xhtml": "xmllint --valid (DTD)", "xml": "xmllint", "rtf": "unrtf --text",
                "latex": "pdflatex + pdftotext", "tex": "pdftex + pdftotext",
                "ansi": "SGR stripper + tmux", "xterm256": "SGR stripper + tmux",
                "truecolor": "SGR stripper + tmux"}
    for fmt in formats:
        rows = [(job, msg) for job, msg in results.items() if job[1] == fmt]
        bad = [(job, msg) for job, msg in rows if msg]
        failed += len(bad)
        print(f"{fmt:9} {consumer[fmt]:22} {len(rows):9} {len(bad):6}")
        for (src, _, numbered), msg in sorted(bad)[:20]:
            print(f"  FAIL {fmt}{' -l' if numbered else ''} {src}: {msg}")
    total = len(results)
    print(f"consumers: {total - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
