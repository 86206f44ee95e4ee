# partialSumList: one blank after each sum, where two are asked for.
import sys


def words():
    while True:
        line = sys.stdin.readline()
        if not line:
            return
        for w in line.split():
            yield w


entries = words()
print("Enter the array size: ", end="", flush=True)
size = int(next(entries))
values = []
for i in range(size):
    print("Enter Element#%d of the array :" % (i + 1), end="", flush=True)
    values.append(int(next(entries)))
out = "\nThe array pf partial sums is :\n"
total = 0
for v in values:
    total += v
    out += "%d " % total
print(out, end="", flush=True)
