;;; Sample: functions, keywords and nested block comments.
#| outer #| nested |# still comment |#
(defpackage :demo (:use :cl))
(in-package :demo)

(defun greet (name &optional (times 1))
  "Greets NAME; a ; in a string is no comment."
  (let ((quote-char #\")
        (big 1000000)
        (ratio 22/7)
        (hex #xFF)
        (letter-count (length name)))
    (dotimes (i times)
      (format t "~a ~a ~a ~a ~a ~a~%" name quote-char big ratio hex letter-count))))

(greet "world" :times -3)
