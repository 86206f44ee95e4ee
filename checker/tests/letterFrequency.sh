#!/bin/sh
# letterFrequency in sh and awk, as a learner might write it: right on every defined case but
# for the one fault named by $1 (none without an argument). The checker's own tests run it
# as a candidate.
fault=${1-}
if [ ! -e input.txt ]; then
    # Created or emptied first, as fopen with "w" does; whether that worked is not tested.
    [ "$fault" = keeps_output ] || (: >output.txt) 2>/dev/null
    printf 'Error.'
    [ "$fault" = returns_1 ] && exit 1
    exit 255
fi
[ "$fault" = appends ] || : >output.txt
# Words are split at the white space that "%s" skips.
awk -F '[ \t\n\v\f\r]+' -v fault="$fault" '
BEGIN { printf "   word       frequency of a\n" }
{
    for (i = 1; i <= NF; i++) {
        if ($i == "") continue
        word = $i
        format = "%10s\t\t%d\n"
        if (fault == "left_aligned") format = "%-10s\t\t%d\n"
        if (fault == "wide_field") format = "%12s\t\t%d\n"
        printf format, $i, gsub(/a/, "a", word)
    }
}' input.txt >>output.txt
