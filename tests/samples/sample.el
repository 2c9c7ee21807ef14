;;; todo-counter.el --- Count TODO markers in a buffer  -*- lexical-binding: t; -*-

;; Copyright (C) 2025 Example Author
;; Keywords: convenience, tools
;; Package-Requires: ((emacs "29.1"))

;;; Commentary:

;; Counts TODO, FIXME and XXX markers and shows them in the mode line.
;; A "string" or an 'apostrophe in a comment is still comment text.

;;; Code:

(require 'cl-lib)
(eval-when-compile (require 'subr-x))

(defgroup todo-counter nil
  "Count TODO markers."
  :group 'tools
  :prefix "todo-counter-")

(defcustom todo-counter-keywords '("TODO" "FIXME" "XXX")
  "Markers to count.
Each is matched as a whole word; \"TODO:\" counts, \"TODOS\" does not."
  :type '(repeat string)
  :group 'todo-counter)

(defvar-local todo-counter--count 0
  "Number of markers found in the current buffer.")

(defconst todo-counter--max #x7FFF "Counts above this read as many.")
(defconst todo-counter--ratio 1.5e3)
(defconst todo-counter--mask #b1010)

(defun todo-counter--regexp ()
  "Return a regexp matching any of `todo-counter-keywords'."
  (concat "\\<" (regexp-opt todo-counter-keywords t) "\\>"))

(defun todo-counter-count (&optional buffer)
  "Count markers in BUFFER (default: the current one)."
  (interactive)
  (with-current-buffer (or buffer (current-buffer))
    (save-excursion
      (goto-char (point-min))
      (let ((count 0)
            (re (todo-counter--regexp)))
        (while (re-search-forward re nil t)
          (cl-incf count))
        (setq todo-counter--count (min count todo-counter--max))
        (when (called-interactively-p 'interactive)
          (message "%d marker%s" count (if (= count 1) "" "s")))
        count))))

;; Characters: ?a is 97, ?\" is a quote, ?\( an open paren, ?\C-c a control key.
(defvar todo-counter-chars (list ?a ?\" ?\( ?\) ?\C-c ?\M-x ?\\ ?\s ?\n))

;; letrec-like and definitely are plain symbols with keyword prefixes.
(defun todo-counter--describe (n)
  (let ((letrec-like (* n 2))
        (definitely (> n -3)))
    (pcase n
      (0 "none")
      ((pred (< todo-counter--max)) "many")
      (_ (format "%d (%s) %S" n letrec-like definitely)))))

(defun todo-counter--mode-line ()
  (propertize (format " TODO:%d" todo-counter--count)
              'face (if (> todo-counter--count 0) 'warning 'success)
              'help-echo "mouse-1: recount"))

;;;###autoload
(define-minor-mode todo-counter-mode
  "Show the number of TODO markers in the mode line."
  :lighter (:eval (todo-counter--mode-line))
  (if todo-counter-mode
      (progn
        (todo-counter-count)
        (add-hook 'after-save-hook #'todo-counter-count nil t))
    (remove-hook 'after-save-hook #'todo-counter-count t)))

(with-eval-after-load 'org
  (define-key org-mode-map (kbd "C-c t") #'todo-counter-count))

(provide 'todo-counter)
;;; todo-counter.el ends here
