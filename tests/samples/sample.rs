//! Sample: lifetimes, raw strings and nested comments.
use std::collections::HashMap;

/* outer /* nested */ still comment */
#[derive(Debug, Clone)]
struct Parser<'a> {
    input: &'a str,
    pos: usize,
}

impl<'a> Parser<'a> {
    fn new(input: &'a str) -> Self {
        Parser { input, pos: 0 }
    }
}

fn main() {
    let path = r"C:\temp\new";
    let text = "tab\tend";
    let c = 'x';
    let quote = '\'';
    let big = 1_000_000u64;
    let mask = 0xFF_u8;
    let ratio = 2.5e-3_f64;
    let mut map: HashMap<&str, i32> = HashMap::new();
    let selfish = 1; // keyword prefix: selfish
    map.insert("a", selfish);
    println!("{} {} {} {} {} {} {}", path, text, c, quote, big, mask, ratio);
}
