# quizAverages: one tab between the ID and the average.
BEGIN {
    if ((getline line < "grades.txt") < 0) { printf "Error in opening grades.txt"; exit 1 }
    text = line
    while ((getline line < "grades.txt") > 0) text = text "\n" line
    n = split(text, items, /[ \t\r\n]+/)
    k = 1
    if (items[1] == "") k = 2
    print "  ID\t    Quiz Average"
    for (s = 0; s < 5; s++) {
        id = items[k++] + 0
        sum = 0
        for (q = 0; q < 5; q++) sum += items[k++]
        printf "%d\t%.1f\n", id, sum / 5
    }
}
