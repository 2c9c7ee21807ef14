#!/usr/bin/perl
# Sample: sigils, heredocs and POD.
use strict;
use warnings;

my @items = qw(apple banana);
my %price = (apple => 1.25, banana => 0x10);
my $last = $#items;
my $sep = $";
my $text = <<"EOT";
Items: @items and "quotes" with it's apostrophe
EOT
my $format_count = scalar(@items); # keyword prefix: format_count
my @words = split /"/, $text if $text =~ /'(\w+)'/;
my $pattern = '^\d+$'; my $msg = qq{Can't {nested} stop} . " it's";
print "Total: $price{apple}\n", 'single $not', $last, $sep, $text, $format_count;

__END__

=head1 NAME

sample - a "POD" section with it's own text

=cut
