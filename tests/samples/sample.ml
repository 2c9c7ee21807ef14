(* Sample: nested comments, type variables and characters. *)
(* outer (* nested *) still comment *)
type 'a tree = Leaf | Node of 'a tree * 'a * 'a tree

let rec size : 'a tree -> int = function
  | Leaf -> 0
  | Node (l, _, r) -> size l + 1 + size r

let () =
  let c = 'x' and q = '\'' in
  let text = "tab\tend (* not a comment *)" in
  let big = 1_000_000 and hex = 0xFFL and f = 1.5e-3 in
  let matched = size Leaf in (* keyword prefix: matched *)
  Printf.printf "%c %c %s %d %Ld %f %d\n" c q text big hex f matched
