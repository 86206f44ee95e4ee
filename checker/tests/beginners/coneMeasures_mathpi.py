# coneMeasures: pi taken from the math module, where the exercise gives 3.141592.
import math
import sys


def words():
    while True:
        line = sys.stdin.readline()
        if not line:
            return
        for w in line.split():
            yield w


print("Enter the radius[cm] and the slant length [cm] of the cone: ", end="", flush=True)
entries = words()
r = float(next(entries))
s = float(next(entries))
if r < 0 or s < 0 or r > s:
    print("Erorr: Invalid ", end="")
    sys.exit(0)
h = math.sqrt(s * s - r * r)
area = math.pi * r * (s + r)
volume = math.pi * r * r * h / 3
print("Area= %.2f squre cm" % area)
print("Volume= %.2f cubic cm" % volume, end="")
