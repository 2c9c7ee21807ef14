REBOL [
    Title: "Corner shop price list"
    Date: 17-Mar-2024
    Version: 1.2.3
    File: %prices.reb
    Author: "nobody"
    Purpose: {Prints a price list and mails it. A {brace} string
    runs over lines and holds "quotes".}
]

; A semicolon starts a comment; "quotes" and {braces} here are text.

shop-name: "Corner ^"fresh^" shop^/"
tab-text: "one^(tab)two^(41)"
home: http://example.org/shop
contact: help@example.org
logo: %images/logo.png
spaces: %"my documents/notes.txt"
id: #A-1234
data: #{DEADBEEF 0102}
colour: 255.128.0
opening: 8:30
closing: 18:45:30
sale-date: 1-Jan-2025
price: $12.50
discount: 15%
ratio: 1.5e-3
answer: 42
negative: -7

prices: [
    "apples"    $2.50
    "pears"     $3.00
    "cherries"  $12.75
]

item-total: func [
    "Returns the price of count items."
    name [string!] "The item"
    count [integer!]
    /discounted "Take the discount off"
    /local unit
][
    unit: select prices name
    if none? unit [return none]
    either discounted [
        unit * count * (100% - discount)
    ][
        unit * count
    ]
]

print-list: does [
    foreach [name unit] prices [
        print rejoin [name ": " mold unit]
    ]
]

; Words, get-words, lit-words and refinements.
total: 0
foreach name ['apples 'pears] [
    total: total + item-total/discounted to-string name 3
]
print ["Total:" :total]
probe type? :item-total

html: rejoin [<b> shop-name </b> <br/>]
if all [total > $10 opening < now/time] [
    print-list
]

; Keywords inside longer names stay plain.
iffy: true
function-count: 3
print-list-later: none

comment {
    A comment block: the word "comment" takes the string after it.
}
