" wordcount.vim: count the words of the buffer or a range.
" Maintainer: Anna Beispiel <anna@example.org>
" A comment may hold "quotes", 'apostrophes' and if/endif.

if exists('g:loaded_wordcount') || &compatible
  finish
endif
let g:loaded_wordcount = 1

let s:save_cpo = &cpo
set cpo&vim

" Options, with their defaults.
let g:wordcount_ignore = get(g:, 'wordcount_ignore', ['the', 'a', 'an'])
let s:pattern = '\<\k\+\>'        " a literal string keeps its backslashes
let s:message = "Words: %d\tLines: %d\n"
let s:quote = 'it''s fine'
let s:double = "say \"hi\""
let s:letter_count = 0            " keyword prefixes in names stay plain
let s:hex = 0x1F + 0b101 + 017 + 3.14

function! wordcount#Count(first, last) abort
  " Count the words of every line; an indented comment is still one.
  let l:words = 0
  for l:lnum in range(a:first, a:last)
    let l:line = getline(l:lnum)
    if empty(l:line) | continue | endif
    let l:words += len(split(l:line, s:pattern))
  endfor
  return l:words
endfunction

function! s:Report() range
  let l:count = wordcount#Count(a:firstline, a:lastline)
  echomsg printf(s:message, l:count, a:lastline - a:firstline + 1)
  if l:count > 1000
    echohl WarningMsg | echo "That's a lot of words" | echohl None
  elseif l:count == 0
    echoerr 'No words here'
  endif
endfunction

command! -range=% WordCount <line1>,<line2>call s:Report()
nnoremap <silent> <Leader>wc :WordCount<CR>
xnoremap <silent> <Leader>wc :WordCount<CR>
inoremap <buffer> <C-w><C-c> <Esc>:WordCount<CR>a

augroup wordcount
  autocmd!
  autocmd BufWritePost *.txt,*.md call s:Report()
  autocmd FileType markdown setlocal spell textwidth=80
augroup END

let s:parts = [
      \"second line",
      \ 'first',
      \ 'second',
      \ ]
let $WORDCOUNT_HOME = expand('<sfile>:p:h')
let @a = "register text"
let &l:statusline = '%f %y words: %{wordcount#Count(1, line("$"))}'

try
  call wordcount#Count(1, 0)
catch /^Vim\%((\a\+)\)\=:E/
  echo v:exception
finally
  let &cpo = s:save_cpo
  unlet s:save_cpo
endtry

" A string with a lone " quote below must not run on:
echo "unterminated
echo 'next line is fine'

vim9script
# A vim9 comment.
def g:Words(text: string): number
  var parts: list<string> = split(text)
  return len(parts)   # trailing vim9 comment
enddef
