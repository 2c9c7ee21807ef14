#!/usr/bin/env python3
"""Times the chromasyn CLI against other colourers, the tuned loop and cat, side by side.

Every round runs each command once, in rotating order, so that load on a shared machine hits
all of them alike; the medians and their ratios are what to read. Peak memory comes from
/usr/bin/time -v of one extra run each. After each file and format a line gives chromasyn's
time as a multiple of the tuned loop's (bench/baseline.cpp: the floor of any colourer) and of
cat's (copying the bytes), both from the same rounds.

Usage: bench/compare.py --chromasyn BIN --baseline BIN --corpus DIR [--runs N] [--files a,b]
       [--formats html,xterm256] [--no-peers] [--peer-runs N] [--peer-timeout SECONDS]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Suffix (or file name) -> chromasyn's language, Pygments' lexer, source-highlight's language.
LANGS = {
    ".cpp": ("cpp", "cpp", "cpp"),
    ".c": ("c", "c", "c"),
    ".py": ("python", "python", "python"),
    ".java": ("java", "java", "java"),
    ".sh": ("sh", "bash", "sh"),
    ".sql": ("sql", "sql", "sql"),
    ".js": ("js", "javascript", "javascript"),
    ".pl": ("perl", "perl", "perl"),
}
PEERS = ("pygmentize", "source-highlight")


def commands(args, src, fmt, out):
    """name -> (argv, file its standard output goes to, or None)."""
    lang, pyg_lexer, sh_lang = LANGS[os.path.splitext(src)[1]]
    terminal = fmt != "html"
    cmds = {
        "chromasyn": ([args.chromasyn, "-O", fmt, "-S", lang, "-o", out, src], None),
        "baseline": ([args.baseline, src, out], None),
        "cat": (["cat", src], out),
    }
    if args.pygmentize:
        cmds["pygmentize"] = ([args.pygmentize, "-l", pyg_lexer, "-f",
                               "terminal256" if terminal else "html"] +
                              ([] if terminal else ["-O", "full"]) + ["-o", out, src], None)
    if args.source_highlight:
        cmds["source-highlight"] = ([args.source_highlight, "-s", sh_lang, "-f",
                                     "esc256" if terminal else "html"] +
                                    ([] if terminal else ["--doc"]) + ["-i", src, "-o", out], None)
    return cmds


class PeerFailed(Exception):
    pass


def run_timed(cmd, out, timeout=None):
    """Seconds the command took; None when it ran past `timeout` and was stopped. A peer that
    fails raises PeerFailed; chromasyn, the baseline or cat failing stops the script."""
    argv, stdout_path = cmd
    # Every command writes a new file, as converting a tree does. Replacing the last run's file
    # would time the disk instead: ext4 writes a file's data out at once when it replaces another
    # by rename or was truncated to nothing (auto_da_alloc), about 20 ms per 14 MB here.
    if os.path.exists(out):
        os.remove(out)
    stdout = open(stdout_path, "wb") if stdout_path else subprocess.DEVNULL
    start = time.perf_counter()
    try:
        subprocess.run(argv, check=True, stdout=stdout, stderr=subprocess.DEVNULL,
                       timeout=timeout)
    except subprocess.TimeoutExpired:
        return None
    except subprocess.CalledProcessError:
        if timeout is None:
            raise
        raise PeerFailed()
    finally:
        if stdout_path:
            stdout.close()
    return time.perf_counter() - start


def peak_rss_kib(argv):
    r = subprocess.run(["/usr/bin/time", "-v"] + argv, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True, check=True)
    for line in r.stderr.splitlines():
        if "Maximum resident set size" in line:
            return int(line.split(":")[1])
    return -1


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--chromasyn", required=True)
    ap.add_argument("--baseline", required=True)
    ap.add_argument("--corpus", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--files", default="cpp-1m.cpp,cpp-4m.cpp,cpp-16m.cpp,c-4m.c,python-4m.py,"
                                        "java-4m.java,shell-4m.sh,sql-4m.sql,js-4m.js,perl-4m.pl,"
                                        "bundle-4m.js,oneline-4m.c,runs-4m.c")
    ap.add_argument("--formats", default="html,xterm256")
    ap.add_argument("--no-peers", action="store_true")
    # The peers need seconds per MB, and some of them far longer on a single long line.
    ap.add_argument("--peer-runs", type=int, default=3)
    ap.add_argument("--peer-timeout", type=float, default=60.0)
    args = ap.parse_args()
    args.pygmentize = None if args.no_peers else shutil.which("pygmentize")
    args.source_highlight = None if args.no_peers else shutil.which("source-highlight")

    tmp = tempfile.mkdtemp(prefix="chromasyn-bench-")
    # chromasyn/x below 1 means chromasyn is faster; x/chromasyn is how many times.
    print(f"{'file':14} {'format':9} {'command':17} {'median s':>9} {'MB/s':>8} "
          f"{'peak RSS MiB':>12} {'chromasyn/x':>11} {'x/chromasyn':>11}")
    summary = []
    for name in args.files.split(","):
        src = os.path.join(args.corpus, name)
        if not os.path.exists(src):
            print(f"{name:14} not in the corpus (corpus.sh found no files for it here)")
            continue
        mb = os.path.getsize(src) / 1e6
        for fmt in args.formats.split(","):
            out = os.path.join(tmp, "out")
            cmds = commands(args, src, fmt, out)
            # pygmentize and source-highlight need minutes on the big files: fewer runs there,
            # one only above 5 MB, and none after a run that passed the timeout.
            times = {k: [] for k in cmds}
            stopped = set()
            failed = set()
            order = list(cmds)
            for r in range(args.runs):
                for k in order[r % len(order):] + order[:r % len(order)]:
                    peer = k in PEERS
                    if peer and (k in stopped or r >= args.peer_runs or (mb > 5 and r >= 1)):
                        continue
                    try:
                        t = run_timed(cmds[k], out, args.peer_timeout if peer else None)
                    except PeerFailed:
                        stopped.add(k)
                        failed.add(k)
                        continue
                    if t is None:
                        stopped.add(k)
                    else:
                        times[k].append(t)
            ours = statistics.median(times["chromasyn"])
            for k in order:
                # Peers are not run again under /usr/bin/time: on the big files that is minutes more.
                rss = (f"{peak_rss_kib(cmds[k][0]) / 1024:.1f}" if k in ("chromasyn", "baseline")
                       else "-")
                if k in failed:
                    print(f"{name:14} {fmt:9} {k:17} {'failed':>9} (exit status not 0)")
                    continue
                if not times[k]:
                    # Stopped: the timeout is a lower bound of its time.
                    ratio = ours / args.peer_timeout
                    print(f"{name:14} {fmt:9} {k:17} {'>' + format(args.peer_timeout, '.0f'):>9} "
                          f"{'<' + format(mb / args.peer_timeout, '.2f'):>8} {rss:>12} "
                          f"{'<' + format(ratio, '.4f'):>11} {'>' + format(1 / ratio, '.0f'):>11}")
                    continue
                med_k = statistics.median(times[k])
                ratio = ours / med_k
                print(f"{name:14} {fmt:9} {k:17} {med_k:9.3f} {mb / med_k:8.1f} {rss:>12} "
                      f"{ratio:11.3f} {1 / ratio:11.1f}")
            floor = ours / statistics.median(times["baseline"])
            copy = ours / statistics.median(times["cat"])
            print(f"{name:14} {fmt:9} chromasyn = {floor:.2f} x the tuned loop, {copy:.2f} x cat")
            summary.append((name, fmt, floor, copy))
            sys.stdout.flush()
    if summary:
        print()
        print("chromasyn against the tuned loop (bench/baseline.cpp) and cat, medians of one run:")
        for name, fmt, floor, copy in summary:
            print(f"  {name:14} {fmt:9} {floor:6.2f} x loop {copy:7.2f} x cat")
    shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
