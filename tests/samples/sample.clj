;; Sample: namespaces, keywords and character literals.
(ns demo.core
  (:require [clojure.string :as str]))

(defn greet
  "Greets someone; a ; inside a string is no comment."
  [name]
  (let [quote-char \"
        text (str "Hello, " name "!\n")
        big 1000000N
        ratio 22/7
        hex 0xFF]
    (println text quote-char big ratio hex)))

(def defaults {:name "world" :count -3 :letfn-like 1.5e-3})
(greet (:name defaults))
