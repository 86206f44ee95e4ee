# twoNumbers in Python: the two numbers whose product and sum are typed, the larger first.
# Python prints a value that is not a number as "nan", an infinity as "inf".
import math
import os
import sys


def tokens():
    # The white-space-delimited tokens of stdin, each as soon as it is whole.
    pending = b""
    while True:
        chunk = os.read(0, 4096)
        words = (pending + chunk).split()
        if chunk and words and not chunk[-1:].isspace():
            pending = words.pop()
        else:
            pending = b""
        yield from words
        if not chunk:
            return


sys.stdout.write("Enter the product and sum of two numbers :")
sys.stdout.flush()
read = tokens()
product = float(next(read))
total = float(next(read))
d = total * total - 4 * product
root = math.sqrt(d) if d >= 0 else math.nan
sys.stdout.write("num1= %.6f, num2= %.6f" % ((total + root) / 2, (total - root) / 2))
