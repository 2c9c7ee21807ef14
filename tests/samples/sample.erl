%% Sample: a module with pattern matching and characters.
-module(sample).
-export([start/0, count/1]).
-define(LIMIT, 16#FF).

start() ->
    Quote = $",
    Tab = $\t,
    Text = "tab\tend \"quoted\" % not a comment",
    Atom = 'quoted atom',
    endless_loop(?LIMIT, [Quote, Tab, Text, Atom, 2.5e-3]).

count(List) when is_list(List) ->
    length(List);
count(_) ->
    0.

endless_loop(0, Acc) -> Acc; % keyword prefix: endless_loop
endless_loop(N, Acc) -> endless_loop(N - 1, Acc).
