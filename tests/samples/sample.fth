\ Sample: a small word-frequency counter and some arithmetic helpers.
\ Backslash comments run to the end of the line; "quotes" here are text.

( A parenthesis comment may span
  several lines, holding "quotes" and \ backslashes. )

decimal

: square ( n -- n*n )  dup * ;
: cube   ( n -- n^3 )  dup square * ;
: average ( a b -- avg)  + 2/ ;

\ Numbers: decimal, hexadecimal, binary, characters and doubles.
variable counter   0 counter !
42 constant answer
$FF constant mask
%1010 constant pattern
#255 constant also-decimal
'A' constant letter-a
-17 value offset
1234567. 2constant big-double
3.5e0 fconstant ratio

: bump ( -- )  1 counter +! ;
: show ( -- )  ." Counter is " counter @ . cr ;

\ Strings end at the next quote; a quote inside a word is part of it.
: greet ( -- )
    ." Hello, world!" cr
    s" a (parenthesised) string" type cr
    c" counted" count type cr ;

: check ( n -- )
    dup 0< if
        abort" negative values are not allowed"
    then
    dup 100 > if ." big" else ." small" then cr drop ;

\ Control flow.
: countdown ( n -- )
    begin dup 0> while dup . 1- repeat drop cr ;

: sum-to ( n -- sum )
    0 swap 1+ 1 ?do i + loop ;

: classify ( c -- )
    case
        [char] a of ." vowel a" endof
        [char] e of ." vowel e" endof
        ." something else"
    endcase cr ;

\ Words that merely contain keyword names are words of their own.
: ifdup ( n -- n n | 0 )  ?dup ;
: do-it ( -- )  bump show ;
: 2square ( a b -- a^2 b^2 )  square swap square swap ;
: then-what ( -- )  ." nothing" ;

create table  1 , 2 , 3 , 5 , 8 ,
: table@ ( i -- n )  cells table + @ ;

defer action
' show is action

: mask-byte ( n -- n' )  mask and ;
: .hex ( n -- )  base @ swap hex . base ! ;

: main
    5 square .  3 cube .  answer . cr
    10 countdown
    100 sum-to . cr
    [char] e classify
    -5 ['] check catch if drop ." caught" cr then
    greet ;

main
