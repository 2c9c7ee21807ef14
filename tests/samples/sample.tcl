#!/usr/bin/env tclsh
# Sample: procedures, variables and substitution.
proc greet {name {times 2}} {
    set text "Hello, $name! # not a comment\n"
    for {set i 0} {$i < $times} {incr i} {
        puts -nonewline $text
    }
    return [string length $text]
}

set hex 0x1F; # a comment after a semicolon
set ratio 1.5e-3
array set config {debug 1}
set procedure_count [greet "world"] ;# keyword prefix: procedure_count
puts "size [string length "a b"] done"
puts "$hex $ratio $config(debug) ${procedure_count}"
