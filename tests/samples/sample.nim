# Sample: a small inventory with a table, an iterator and a template.
## A doc comment: "quotes" and 'apostrophes' are comment text.

#[ A block comment
   #[ that nests ]#
   and ends here. ]#

##[ A doc block
    over two lines. ]##

import std/[tables, strutils, sequtils]
from std/math import sqrt

type
  Category = enum
    cTools = "tools", cFood = "food", cToys = "toys"
  Item = object
    name: string
    price: float
    count: int32
    category: Category
  Inventory = ref object
    items: Table[string, Item]

const
  MaxItems = 1_000
  Mask = 0xFF'u8
  Flags = 0b1010
  Big = 1_000_000'i64
  Ratio = 1.5e-3
  Letter = 'A'
  Newline = '\n'
  Quote = '\''

proc newInventory(): Inventory =
  result = Inventory(items: initTable[string, Item]())

proc add(inv: Inventory, item: Item) {.raises: [ValueError].} =
  if inv.items.len >= MaxItems:
    raise newException(ValueError, "inventory full: " & $inv.items.len)
  inv.items[item.name] = item

proc total(inv: Inventory): float =
  for item in inv.items.values:
    result += item.price * item.count.float

iterator byCategory(inv: Inventory, c: Category): Item =
  for item in inv.items.values:
    if item.category == c:
      yield item

template withCount(n: int, body: untyped) =
  for i in 0 ..< n:
    body

func describe(item: Item): string {.inline.} =
  ## Strings: escapes, raw strings and long strings.
  result = "\"" & item.name & "\"\t" & formatFloat(item.price, ffDecimal, 2)

let windowsPath = r"C:\tools\new"
let doubledQuote = r"say ""hi"""
let poem = """A long string
may hold "quotes" and run over lines"""
let hashInString = "a # is no comment here"

var inv = newInventory()
inv.add(Item(name: "hammer", price: 12.5, count: 3, category: cTools))
inv.add Item(name: "apple", price: 0.25, count: 40, category: cFood)

withCount(2):
  echo "total: ", inv.total

for item in inv.byCategory(cFood):
  echo item.describe

case inv.items.len
of 0: echo "empty"
of 1..9: echo "a few"
else: echo "many"

# Keywords inside longer names stay plain.
let iffy = true
let procedureName = "x" # a comment after code
var `type` = 3
when defined(release):
  discard sqrt(2.0)
