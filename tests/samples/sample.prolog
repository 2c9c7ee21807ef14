%% Route planning over a small rail network, with a DCG for the commands.
:- module(routes, [route/3, parse_command/2]).
:- use_module(library(lists)).
:- use_module(library(dcg/basics)).
:- dynamic visited/1.
:- set_prolog_flag(double_quotes, codes).

/* Facts: link(From, To, Minutes).
   A 'quoted atom' or "string" inside this comment is just text. */
link(amsterdam, utrecht, 27).
link(utrecht, 'Den Bosch', 29).
link('Den Bosch', eindhoven, 20).
link(utrecht, arnhem, 35).
link(arnhem, 'Köln Hbf', 124).

connected(A, B, T) :- link(A, B, T).
connected(A, B, T) :- link(B, A, T).

%% route(+From, +To, -Path-Minutes) is nondet.
route(From, To, Path-Minutes) :-
    route_(From, To, [From], Rev, 0, Minutes),
    reverse(Rev, Path).

route_(To, To, Visited, Visited, T, T) :- !.
route_(From, To, Seen, Path, T0, T) :-
    connected(From, Next, Step),
    \+ memberchk(Next, Seen),
    T1 is T0 + Step,
    T1 =< 600,
    route_(Next, To, [Next|Seen], Path, T1, T).

fastest(From, To, Best) :-
    findall(M-P, route(From, To, P-M), Routes),
    msort(Routes, [Best|_]).

%% Character codes: 0'a is 97, 0' (space) is 32, 0'\n is 10, 0'' is a quote.
is_separator(0' ).
is_separator(0',).
is_separator(0'\n).
is_quote(0'').
is_quote(0'").

%% Numbers in other forms.
constants([0xFF, 0o17, 0b1010, 16'ff, 1_000_000, 2.5e-3, -7]).

%% The command language: "from amsterdam to eindhoven".
parse_command(Codes, route(From, To)) :-
    phrase(command(From, To), Codes).

command(From, To) -->
    blanks, "from", blanks, place(From),
    blanks, "to", blanks, place(To), blanks.

place(Atom) --> string_without(` \t`, Codes), { Codes \== [], atom_codes(Atom, Codes) }.

%% Escapes in quoted text, and a doubled quote.
greeting(Name) :-
    format('Hello, ~w!~n', [Name]),
    format("Tab\there, backslash \\, and it''s fine~n"),
    writeln('it''s a \'quoted\' atom').

%% Names that start with keywords stay plain: isolate, modulo, format_route.
isolate(X, [X]).
modulo(X, Y, Z) :- Z is X mod Y.
format_route(Path) :- atomic_list_concat(Path, ' -> ', Text), writeln(Text).

:- initialization(main, main).
main :-
    (   fastest(amsterdam, eindhoven, M-P)
    ->  format("~w minutes via ~w~n", [M, P])
    ;   writeln('no route')
    ),
    halt.
