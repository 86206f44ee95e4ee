# polygonArea: too few corners end with exit status 1.
import sys


def words():
    while True:
        line = sys.stdin.readline()
        if not line:
            return
        for w in line.split():
            yield w


entries = words()
print("Enter number of distince corners for polygon: ", end="", flush=True)
count = int(next(entries))
if count < 3:
    print("Error Number of corners.", end="")
    sys.exit(1)
x = []
y = []
for i in range(1, count + 1):
    print("Enter the x and Y coordinates of corner#%d: " % i, end="", flush=True)
    x.append(float(next(entries)))
    y.append(float(next(entries)))
x.append(x[0])
y.append(y[0])
total = 0.0
for i in range(count):
    total += (x[i + 1] + x[i]) * (y[i + 1] - y[i])
print("\nPolygon Area = %f sqr meters" % (abs(total) / 2), end="", flush=True)
