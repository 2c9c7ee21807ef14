// Sample: raw strings, runes and goroutines.
package main

import (
	"fmt"
	"strings"
)

/* A block comment with "quotes" */
type Counter struct {
	mu    chan struct{}
	count int64
}

func main() {
	pattern := `\d+\.\d*`
	text := "tab\tend \"quoted\""
	r := '\n'
	hex := 0xFF_FF
	imag := 2.5i
	rangeLimit := 10 // keyword prefix: rangeLimit
	go func() { fmt.Println(strings.ToUpper(text), pattern, r, hex, imag, rangeLimit) }()
	var c Counter
	_ = c
}
