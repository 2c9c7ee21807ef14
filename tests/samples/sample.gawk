#!/usr/bin/gawk -f
# Access-log report with gawk's extensions: @include, @namespace, switch,
# typed regexps, arrays of arrays, coprocesses and time functions.
@include "getopt.awk"   # a library from the gawk distribution
@load "filefuncs"

@namespace "report"

BEGIN {
    FPAT = "([^ ]+)|(\"[^\"]+\")|(\\[[^]]+\\])"
    IGNORECASE = 1
    bots = @/(bot|crawler|spider)"?/
    since = mktime("2025 01 01 00 00 00")
    PROCINFO["sorted_in"] = "@val_num_desc"
}

BEGINFILE {
    if (ERRNO != "") {
        printf "skipping %s: %s\n", FILENAME, ERRNO > "/dev/stderr"
        nextfile
    }
}

$9 ~ /^[45]/ { errors[$9][$7]++ }

{
    status = $9 + 0
    switch (status) {
    case 200:
    case 304:
        ok++
        break
    case /^5"?/:
        server++
        break
    default:
        other++
    }
    if ($0 ~ bots) robots++
    bytes += strtonum("0x" substr(sprintf("%x", $10 + 0), 1))
    mask = and(status, 0xFF) + lshift(1, 4) + xor(3, 5)
}

# format_count and casement are plain names; the # inside "a # b" is no comment.
ENDFILE { format_count++; casement = "a # b" }

END {
    for (code in errors)
        for (path in errors[code])
            printf "%s %-40s %d\n", code, path, errors[code][path]
    cmd = "sort -n"
    print ok, server, other |& cmd
    close(cmd, "to")
    cmd |& getline sorted
    close(cmd)
    printf "ok=%d 5xx=%d other=%d robots=%d bytes=%.1e files=%d %s\n",
        ok, server, other, robots, bytes, format_count, casement
    print strftime("%Y-%m-%d", systime()), ARGIND, awk::length(sorted), typeof(bots)
}
