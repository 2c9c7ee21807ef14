#!/usr/bin/env python3
"""Throughput of every bundled language on its own kind of code, against the tuned loop and C++.

Each file of tests/samples is repeated to about 1 MiB (whole copies, so every line stays as
written) and converted to HTML by the CLI, which picks the language from the file name as it
does for users, and by the tuned loop (bench/baseline.cpp). Rounds run every language and its
loop once, in rotating order; the median of each is compared with its loop's and with the C++
sample's. A language whose time exceeds --limit times its loop's is marked SLOW and makes the
script exit with status 1.

Usage: bench/languages.py --chromasyn BIN --baseline BIN --samples DIR --work DIR [--runs N]
       [--limit X] [--format FORMAT]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TARGET = 1 << 20


def build_inputs(samples, work):
    """sample.EXT repeated to TARGET bytes, as WORK/sample.EXT; returns {name: path}."""
    os.makedirs(work, exist_ok=True)
    inputs = {}
    for name in sorted(os.listdir(samples)):
        src = os.path.join(samples, name)
        if not os.path.isfile(src):
            continue
        data = open(src, "rb").read()
        if not data:
            continue
        if not data.endswith(b"\n"):
            data += b"\n"
        dest = os.path.join(work, name)
        copies = max(1, TARGET // len(data))
        with open(dest, "wb") as out:
            out.write(data * copies)
        inputs[name] = dest
    return inputs


def run_timed(cmd):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--chromasyn", required=True)
    ap.add_argument("--baseline", required=True)
    ap.add_argument("--samples", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--limit", type=float, default=4.0)
    ap.add_argument("--format", default="html")
    ap.add_argument("--reference", default="sample.cpp")
    args = ap.parse_args()

    inputs = build_inputs(args.samples, args.work)
    if args.reference not in inputs:
        sys.exit(f"languages: no {args.reference} in {args.samples}")
    tmp = tempfile.mkdtemp(prefix="chromasyn-langs-")
    out = os.path.join(tmp, "out")
    names = list(inputs)
    times = {n: [] for n in names}
    floors = {n: [] for n in names}
    for r in range(args.runs):
        shift = r * 7 % len(names)
        for n in names[shift:] + names[:shift]:
            cmds = [(times, [args.chromasyn, "-O", args.format, "-o", out, inputs[n]]),
                    (floors, [args.baseline, inputs[n], out])]
            for into, cmd in cmds[r % 2:] + cmds[:r % 2]:
                into[n].append(run_timed(cmd))
    shutil.rmtree(tmp, ignore_errors=True)

    per_mb = {n: statistics.median(times[n]) / (os.path.getsize(inputs[n]) / 1e6) for n in names}
    over = {n: statistics.median(times[n]) / statistics.median(floors[n]) for n in names}
    ref = per_mb[args.reference]
    slow = []
    print(f"{'sample':18} {'MB':>5} {'median s':>9} {'MB/s':>7} {'x loop':>7} {'x cpp':>6}")
    for n in sorted(names, key=lambda k: over[k], reverse=True):
        mb = os.path.getsize(inputs[n]) / 1e6
        mark = "  SLOW" if over[n] > args.limit else ""
        if mark:
            slow.append(n)
        print(f"{n:18} {mb:5.2f} {statistics.median(times[n]):9.3f} {1 / per_mb[n]:7.1f} "
              f"{over[n]:7.2f} {per_mb[n] / ref:6.2f}{mark}")
    print(f"{len(names)} languages, {args.format}; slowest {max(over.values()):.2f}x the tuned loop "
          f"(limit {args.limit}x), {max(per_mb.values()) / ref:.2f}x C++"
          f"{'; over the limit: ' + ', '.join(slow) if slow else ''}")
    return 1 if slow else 0


if __name__ == "__main__":
    sys.exit(main())
