// Sample: D with nesting comments and wysiwyg strings.
module demo;

import std.stdio;

/+ outer /+ nested +/ still comment +/
@safe struct Point
{
    int x, y;
}

void main()
{
    auto path = `C:\temp\new`;
    auto raw = r"C:\temp\raw";
    auto text = "tab\tend";
    char c = '\'';
    ulong big = 1_000_000UL;
    auto hex = 0xFF;
    double ratio = 1.5e-3;
    int importance = 3; // keyword prefix: importance
    writeln(path, raw, text, c, big, hex, ratio, importance, Point(1, 2));
}
