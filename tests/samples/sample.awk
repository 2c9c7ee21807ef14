#!/usr/bin/awk -f
# Sample: fields, patterns and built-ins.
BEGIN { FS = ","; total = 0 }

/^"/ { quoted++ }

$3 > 1.5e2 {
    total += $3
    names[NR] = toupper($1)
    printf "%s: %d \"# not a comment\"\n", $1, $NF
}

END {
    for (i in names) print i, names[i]
    printf_count = length(names)  # keyword prefix: printf_count
    print "total:", total, printf_count, 0x10
}
