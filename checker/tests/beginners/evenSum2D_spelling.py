# evenSum2D: the text's typo "elemnts" corrected.
import sys


def words():
    while True:
        line = sys.stdin.readline()
        if not line:
            return
        for w in line.split():
            yield w


entries = words()
print("Enter the intger element of a 3*4 2D-array:", flush=True)
total = 0
for i in range(12):
    v = int(next(entries))
    if v % 2 == 0:
        total += v
print("\nThe sum of the even array elements = %d" % total, end="", flush=True)
