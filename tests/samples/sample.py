#!/usr/bin/env python3
"""Sample module docstring with a "quote" and it's apostrophe."""
import re
from dataclasses import dataclass

PATTERN = re.compile(r"\d+\.\d*")


@dataclass(frozen=True)
class Item:
    name: str
    price: float = 0.0


def total(items: list[Item]) -> float:
    '''Sum the prices; a # inside a docstring is no comment.'''
    classification = "tab\tand newline\n"  # keyword prefix: classification
    big = 1_000_000
    mask = 0xFF_FF
    imaginary = 3.5e-2j
    return sum(i.price for i in items if i is not None) + big + mask + len(classification) + imaginary.real


if __name__ == "__main__":
    print(total([Item("a", 1.5), Item('b')]), PATTERN.pattern)
