# letterFrequency: one tab between the word and its count.
BEGIN {
    printf "" > "output.txt"
    if ((getline line < "input.txt") < 0) { printf "Error."; exit 255 }
    print "   word       frequency of a" > "output.txt"
    do {
        n = split(line, words, /[ \t\r\n\v\f]+/)
        for (i = 1; i <= n; i++) {
            if (words[i] == "") continue
            w = words[i]
            c = gsub(/a/, "a", w)
            printf "%10s\t%d\n", words[i], c > "output.txt"
        }
    } while ((getline line < "input.txt") > 0)
}
