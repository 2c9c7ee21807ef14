;; Sample: procedures, booleans and characters.
#| outer #| nested |# still comment |#
(define (greet name)
  (let ((quote-char #\")
        (text (string-append "Hello, " name "!\n"))
        (big 1000000)
        (ratio 22/7)
        (hex #xFF)
        (defined? #t))
    (display (list text quote-char big ratio hex defined? -3))
    (newline)))

(greet "world")
