# Reads a TAP stream with Perl's TAP::Parser, as prove does, and prints the counts and, for
# each test that did not pass, its number, YAML message and mistakes, as tap_parser.js prints
# them (JSON, every character past ASCII escaped); a parse error ends it with status 1.
# perl read_tap.pl FILE
use strict;
use warnings;
use Encode qw(decode);
use JSON::PP;
use TAP::Parser;

open(my $in, '<:raw', $ARGV[0]) or die "cannot read $ARGV[0]";
my $tap = do { local $/; <$in> };
my $parser = TAP::Parser->new({ tap => $tap });
my $json = JSON::PP->new->ascii->allow_nonref;
# The parser's texts are bytes; the file is UTF-8.
sub text { my ($bytes) = @_; return defined $bytes ? decode('UTF-8', $bytes) : undef; }
my (@lines, $last);
while (my $result = $parser->next) {
    if ($result->is_test) {
        $last = $result;
    } elsif ($result->is_yaml && defined $last && !$last->is_ok) {
        my $data = $result->data;
        my @mistakes = map { text($_) } @{ $data->{mistakes} // [] };
        push @lines, $last->number . ' ' . $json->encode(text($data->{message})) . ' '
          . $json->encode(\@mistakes);
    }
}
my @errors = $parser->parse_errors;
if (@errors) { print STDERR "$_\n" for @errors; exit 1; }
printf "tests %d passed %d failed %d skipped %d ok %d\n", scalar $parser->tests_run,
  scalar($parser->passed) - scalar($parser->skipped), scalar $parser->failed,
  scalar $parser->skipped, $parser->has_problems ? 0 : 1;
print "$_\n" for @lines;
