#!/usr/bin/env python3
"""Fetches the accuracy corpus that bench/accuracy/corpus.txt describes.

Debian packages are fetched with `apt-get download` and unpacked with `dpkg-deb -x`, never
installed; npm packages with `npm pack`. Both are kept under WORK/packages, so a second run
fetches nothing. The chosen files are copied to WORK/files/LANGUAGE/ and listed in
WORK/manifest.tsv (language, Pygments lexer, file, origin), which score.py reads.

Usage: bench/accuracy/corpus.py --table corpus.txt --work DIR
"""
import argparse
import fnmatch
import io
import os
import shutil
import subprocess
import sys
import tarfile
import zipfile

MIN_SIZE = 2 * 1024
MAX_SIZE = 256 * 1024


def read_table(path):
    rows = []
    for number, text in enumerate(open(path, encoding="utf-8"), 1):
        text = text.strip()
        if not text or text.startswith("#"):
            continue
        fields = text.split()
        if len(fields) not in (4, 5):
            sys.exit(f"{path}:{number}: expected LANGUAGE PACKAGE GLOB LEXER [COUNT]")
        language, package, pattern, lexer = fields[:4]
        count = int(fields[4]) if len(fields) == 5 else 3
        rows.append((language, package, pattern, lexer, count))
    return rows


def unpacked(package, work):
    """Folder holding the unpacked package, fetching it first when needed."""
    kind, _, name = package.partition(":")
    folder = os.path.join(work, "packages", package.replace("/", "_").replace(":", "-"))
    if os.path.isdir(folder):
        return folder
    scratch = folder + ".tmp"
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    if kind == "deb":
        # apt-get warns on stderr when it downloads as root into a folder of root's.
        subprocess.run(["apt-get", "download", name], cwd=scratch, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        debs = [f for f in os.listdir(scratch) if f.endswith(".deb")]
        subprocess.run(["dpkg-deb", "-x", debs[0], "root"], cwd=scratch, check=True)
        os.remove(os.path.join(scratch, debs[0]))
    elif kind == "npm":
        out = subprocess.run(["npm", "pack", "--silent", name], cwd=scratch, check=True,
                             stdout=subprocess.PIPE, text=True).stdout.split()
        os.makedirs(os.path.join(scratch, "root"))
        with tarfile.open(os.path.join(scratch, out[-1])) as tar:
            # Regular files with relative names only: a package is outside input.
            safe = [m for m in tar if m.isfile() and not os.path.isabs(m.name)
                    and ".." not in m.name.split("/")]
            tar.extractall(os.path.join(scratch, "root"), members=safe)
        os.remove(os.path.join(scratch, out[-1]))
    else:
        sys.exit(f"unknown package kind: {package}")
    os.rename(os.path.join(scratch, "root"), folder)
    shutil.rmtree(scratch)
    return folder


def walk(folder):
    for top, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(top, name)
            if os.path.isfile(path) and not os.path.islink(path):
                yield os.path.relpath(path, folder), os.path.getsize(path), path


def members(archive, inner):
    """(name, size, bytes reader) of the archive's members that match `inner`."""
    if archive.endswith((".jar", ".zip")):
        with zipfile.ZipFile(archive) as z:
            for info in z.infolist():
                if not info.is_dir() and fnmatch.fnmatchcase(info.filename, inner):
                    yield info.filename, info.file_size, (lambda i=info: z.read(i))
    else:
        with tarfile.open(archive) as tar:
            for info in tar:
                if info.isfile() and fnmatch.fnmatchcase(info.name, inner):
                    yield info.name, info.size, (lambda i=info: tar.extractfile(i).read())


def candidates(folder, pattern):
    """Sorted (name, size, reader) of the files that `pattern` names inside `folder`."""
    outer, _, inner = pattern.partition("!")
    found = []
    for rel, size, path in walk(folder):
        if not fnmatch.fnmatchcase(rel, outer):
            continue
        if inner:
            # Readers of a tar stream must run while it is open: take the bytes now.
            found.extend((f"{rel}!{name}", n, (lambda d=read(): d))
                         for name, n, read in members(path, inner) if n <= MAX_SIZE)
        elif size <= MAX_SIZE:
            found.append((rel, size, (lambda p=path: open(p, "rb").read())))
    return sorted(found, key=lambda f: f[0])


def choose(found, count):
    """`count` files of real size spread over `found`; the largest small ones when too few."""
    large = [f for f in found if f[1] >= MIN_SIZE]
    if len(large) < count:
        small = sorted((f for f in found if f[1] < MIN_SIZE), key=lambda f: -f[1])
        large = sorted(large + small[: count - len(large)], key=lambda f: f[0])
    return spread(large, count)


def spread(items, count):
    """`count` items spread evenly over `items`, first and last included."""
    if len(items) <= count:
        return items
    if count == 1:
        return [items[len(items) // 2]]
    return [items[round(i * (len(items) - 1) / (count - 1))] for i in range(count)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--table", required=True)
    ap.add_argument("--work", required=True)
    args = ap.parse_args()
    work = os.path.abspath(args.work)
    files_dir = os.path.join(work, "files")
    shutil.rmtree(files_dir, ignore_errors=True)
    manifest = []
    for language, package, pattern, lexer, count in read_table(args.table):
        try:
            folder = unpacked(package, work)
        except (subprocess.CalledProcessError, OSError) as error:
            print(f"corpus: {package}: {error}", file=sys.stderr)
            continue
        chosen = choose(candidates(folder, pattern), count)
        if not chosen:
            print(f"corpus: {package}: nothing matches {pattern}", file=sys.stderr)
        for name, _, read in chosen:
            dest_dir = os.path.join(files_dir, language)
            os.makedirs(dest_dir, exist_ok=True)
            dest = os.path.join(dest_dir, name.replace("/", "_").replace("!", "_")[-100:])
            with open(dest, "wb") as out:
                out.write(read())
            manifest.append((language, lexer, os.path.relpath(dest, work), f"{package} {name}"))
    with open(os.path.join(work, "manifest.tsv"), "w", encoding="utf-8") as out:
        for row in manifest:
            out.write("\t".join(row) + "\n")
    print(f"corpus: {len(manifest)} files in {work}/files")


if __name__ == "__main__":
    main()
