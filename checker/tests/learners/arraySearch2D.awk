# arraySearch2D in awk, as a learner might write it: twelve integers read row by row into a
# 4*3 array, then a value searched column by column. Right on the defined cases but for the
# one fault named by -v fault=... (none without it).
BEGIN {
    # Tokens are split at the white space that "%d" skips, \r included.
    if (fault != "keeps_cr") FS = "[ \t\r\v\f]+"
    printf "Enter the intger element of a 4*3 int array row-wise:\n"
    n = 0
}
{
    for (i = 1; i <= NF; i++) {
        if ($i == "") continue
        if (n == 12) { wanted = $i + 0; n++; exit }
        if ($i !~ /^[-+]?[0-9]+$/) {
            printf "Error: input: element %d is not an integer.\n", n + 1
            failed = 1
            exit 1
        }
        grid[int(n / 3), n % 3] = $i + 0
        n++
        if (n == 12) printf "Enter the integer value to search for:"
    }
}
END {
    if (failed) exit 1
    if (fault == "row_by_row") {
        for (r = 0; r < 4 && !found; r++)
            for (c = 0; c < 3 && !found; c++)
                if (grid[r, c] == wanted) { found = 1; fr = r; fc = c }
    } else {
        for (c = 0; c < 3 && !found; c++)
            for (r = 0; r < 4 && !found; r++)
                if (grid[r, c] == wanted) { found = 1; fr = r; fc = c }
    }
    if (found) printf "\nThe value %d exists in the Array at (row %d, column %d)", wanted, fr, fc
    else printf "\nThe value %d does not exist in the Array.", wanted
}
