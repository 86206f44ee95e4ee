# polygonArea in Python: the area of a polygon from its corners, by the trapezoid sum over its
# edges. Python prints an infinite area as "inf".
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


def say(text):
    sys.stdout.write(text)
    sys.stdout.flush()


read = tokens()
say("Enter number of distince corners for polygon: ")
count = int(next(read))
if count <= 2:
    say("Error Number of corners.")
    sys.exit(255)
x, y = [], []
for corner in range(1, count + 1):
    say("Enter the x and Y coordinates of corner#%d: " % corner)
    x.append(float(next(read)))
    y.append(float(next(read)))
x.append(x[0])
y.append(y[0])
total = 0.0
for i in range(1, count + 1):
    total += (x[i] + x[i - 1]) * (y[i] - y[i - 1])
say("\nPolygon Area = %f sqr meters" % (abs(total) / 2.0))
