# arraySearch2D: the array searched row by row.
import sys


def words():
    while True:
        line = sys.stdin.readline()
        if not line:
            return
        for w in line.split():
            yield w


entries = words()
print("Enter the intger element of a 4*3 int array row-wise:", flush=True)
grid = [[int(next(entries)) for j in range(3)] for i in range(4)]
print("Enter the integer value to search for:", end="", flush=True)
value = int(next(entries))
found = None
for i in range(4):
    for j in range(3):
        if found is None and grid[i][j] == value:
            found = (i, j)
if found is None:
    print("\nThe value %d does not exist in the Array." % value, end="", flush=True)
else:
    print("\nThe value %d exists in the Array at (row %d, column %d)" % (value, found[0], found[1]), end="", flush=True)
