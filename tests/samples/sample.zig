// Sample: Zig with builtins, errors and line strings.
const std = @import("std");

const Error = error{ OutOfMemory, Invalid };

pub fn main() !void {
    const text = "tab\tend \"quoted\"";
    const block =
        \\C:\temp\raw "quoted" // not a comment
        \\second line
    ;
    const c: u8 = '\'';
    const big: u64 = 1_000_000;
    const hex = 0xFF;
    const ratio: f64 = 1.5e-3;
    var constant_count: usize = 0; // keyword prefix: constant_count
    constant_count += 1;
    std.debug.print("{s} {s} {c} {d} {d} {d} {d}\n", .{ text, block, c, big, hex, ratio, constant_count });
}
