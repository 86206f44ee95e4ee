# twoNumbers: the sum read first, then the product.
import math
import sys


def words():
    while True:
        line = sys.stdin.readline()
        if not line:
            return
        for w in line.split():
            yield w


print("Enter the product and sum of two numbers :", end="", flush=True)
entries = words()
s = float(next(entries))
p = float(next(entries))
d = s * s - 4 * p
r = math.sqrt(d) if d >= 0 else float("nan")
print("num1= %.6f, num2= %.6f" % ((s + r) / 2, (s - r) / 2), end="", flush=True)
