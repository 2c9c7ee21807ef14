// Sample: template literals, regular strings and numbers.
'use strict';

const greet = (name = "world") => `Hello, ${name}!\n`;
const big = 9007199254740993n;
const hex = 0xFF_FF, bin = 0b1010, oct = 0o17;
let ratio = 1.5e-3;
let $el = document.querySelector("#main");
const newValue = 'it\'s "quoted"'; // keyword prefix: newValue
const quoteRe = /"|'|\/\*/g, half = ratio / 2 / 1;

/* A block comment
   with a // inside */
class Counter extends Object {
  static #count = 0;
  async next() {
    await null;
    return ++Counter.count;
  }
}

export default { greet, big, hex, bin, oct, ratio, $el, newValue, Counter };
