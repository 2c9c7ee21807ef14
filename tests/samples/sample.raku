#!/usr/bin/env raku
# Sample: a small library of books with a grammar for ISBNs.
# A hash starts a comment; "quotes" and 'apostrophes' here are text.

=begin pod
=head1 Library

A Pod block: "quotes", 'apostrophes' and # hashes are all documentation.

=end pod

use v6.d;

constant MAX-BOOKS = 1_000;
constant MASK = 0xFF_00;
constant FLAGS = 0b1010;
constant RATIO = 1.5e-3;
constant HEX = :16<FF>;
my $third = 1/3;

class Book {
    has Str $.title is required;
    has Str @.authors;
    has Int $.year = 2024;
    has $!loans = 0;

    method lend() {
        $!loans++;
        self
    }

    method describe(--> Str) {
        "“$!title” by @!authors.join(', ') ($!year)"
    }
}

grammar ISBN {
    token TOP    { <prefix> '-' <digits> }
    token prefix { 97 <[89]> }
    token digits { \d ** 10 }
}

sub is-valid-isbn(Str $isbn --> Bool) {
    so ISBN.parse($isbn)
}

my @books = Book.new(title => 'Dune', authors => <Frank Herbert>, year => 1965),
            Book.new(title => "Don't Panic", authors => ['Neil Gaiman']);
my %by-title = @books.map({ .title => $_ });

# Strings: escapes, interpolation and the corner-bracket quotes.
my $greeting = "Hello, %by-title<Dune>.title()!\n\tWelcome.";
my $single = 'It\'s $not interpolated';
my $corner = 「C:\tools\new ‘raw’ "text"」;

my $report = q:to/END/;
    Books on loan: "several"
    It's a heredoc; a # is no comment here.
    END

for @books -> $book {
    given $book.year {
        when * < 1970 { say "{$book.title}: a classic" }
        default       { say $book.describe }
    }
}

if 'Dune' ~~ /^ D \w+ $/ {
    say "matched: $/";
}
my $clean = $greeting.subst(/\s+/, ' ', :g);
$_ = "a-b-c"; s/'-'/_/;
my @words = "one two three".split(' ');

# Keywords inside longer names stay plain.
my $iffy = True;
my $class-name = 'x';
my $don't = 3;
sub returned-value { 42 }

say @words.elems, ' ', %by-title.keys.sort.join(','), ' ', MAX-BOOKS div 10;
say is-valid-isbn('978-0441013593');

=finish
Everything after that line is documentation, "even" this.
