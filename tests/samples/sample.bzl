"""Rules and macros for the wordcount build.

A docstring may hold "quotes", 'apostrophes' and a # hash.
"""

load("@bazel_skylib//lib:paths.bzl", "paths")
load("//tools:defs.bzl", _cc_opts = "COPTS")

VERSION = "1.4.2"
COPTS = _cc_opts + ["-Wall", "-Wextra"]  # comment after code
WINDOWS_SEP = "\\"
PATTERN = r"\d+\.\d+"          # a raw string keeps its backslashes
NOT_RAW = "tab\there"
PORTS = [8080, 0x1F90, 0o17]
RATIO = 0.5
define_count = len(COPTS)      # keyword prefixes inside names stay plain

def _wordcount_impl(ctx):
    """Runs the counter over every source file."""
    out = ctx.actions.declare_file(ctx.label.name + ".counts")
    args = ctx.actions.args()
    args.add("--output", out)
    args.add_all(ctx.files.srcs)
    ctx.actions.run(
        inputs = ctx.files.srcs,
        outputs = [out],
        executable = ctx.executable._tool,
        arguments = [args],
        mnemonic = "WordCount",
        progress_message = "Counting words in %s" % ctx.label,
    )
    return [DefaultInfo(files = depset([out]))]

wordcount = rule(
    implementation = _wordcount_impl,
    attrs = {
        "srcs": attr.label_list(allow_files = [".txt", ".md"]),
        "_tool": attr.label(
            default = Label("//src:wordcount"),
            executable = True,
            cfg = "exec",
        ),
    },
    doc = '''Counts the words of its sources.

Multi-line with 'single' triple quotes.''',
)

def wordcount_test(name, srcs, expected = None, **kwargs):
    if not srcs:
        fail("wordcount_test %s needs sources" % name)
    for src in srcs:
        if src.endswith(".bin"):
            continue
    native.sh_test(
        name = name,
        srcs = ["//tools:compare.sh"],
        data = srcs + ([expected] if expected else []),
        **kwargs
    )

cc_library(
    name = "count",
    srcs = glob(["src/*.c"], exclude = ["src/main.c"]),
    hdrs = glob(["include/**/*.h"]),
    copts = COPTS + select({
        "@platforms//os:windows": ["/DWIN32"],
        "//conditions:default": [],
    }),
    visibility = ["//visibility:public"],
)

cc_binary(
    name = "wordcount",
    srcs = ["src/main.c"],
    deps = [":count"],
)

filegroup(
    name = "docs",
    srcs = glob(["doc/*.md"]) + ["README.md"],
)
