# twoNumbers in Python, as a learner might write it: right on every defined case. With the
# argument "print" it ends its line with print(), which adds a line feed; with "exit_1" it ends
# with status 1.
import math
import sys


def real(token):
    # The forms C's "%lf" reads, hexadecimal ones included.
    try:
        return float(token)
    except ValueError:
        return float.fromhex(token)


def shown(x):
    # C prints the sign of a value that is not a number: the square root of a negative is -nan.
    if math.isnan(x):
        return "-nan" if math.copysign(1, x) < 0 else "nan"
    return "%.6f" % x


sys.stdout.write("Enter the product and sum of two numbers :")
sys.stdout.flush()
# Reads no further than the line with the second number: at a console nothing more comes.
tokens = []
while len(tokens) < 2:
    line = sys.stdin.readline()
    if not line:
        break
    tokens += line.split()
product, total = real(tokens[0]), real(tokens[1])
d = total * total - 4 * product
root = math.sqrt(d) if d >= 0 else -math.nan
line = "num1= %s, num2= %s" % (shown((total + root) / 2), shown((total - root) / 2))
if sys.argv[1:] == ["print"]:
    print(line)
else:
    sys.stdout.write(line)
if sys.argv[1:] == ["exit_1"]:
    sys.exit(1)
