# twoNumbers in Python, right but for one habit: it reads the whole input before answering,
# as sys.stdin.read() does, so at a console it waits for the end of the input (Ctrl-D).
import math
import sys


def real(token):
    try:
        return float(token)
    except ValueError:
        return float.fromhex(token)


def shown(x):
    if math.isnan(x):
        return "-nan" if math.copysign(1, x) < 0 else "nan"
    return "%.6f" % x


sys.stdout.write("Enter the product and sum of two numbers :")
sys.stdout.flush()
tokens = sys.stdin.read().split()
if len(tokens) < 2:
    missing = "product" if not tokens else "sum"
    sys.stdout.write("Error: input: the input ended before the %s.\n" % missing)
    sys.exit(1)
product, total = real(tokens[0]), real(tokens[1])
d = total * total - 4 * product
root = math.sqrt(d) if d >= 0 else -math.nan
sys.stdout.write("num1= %s, num2= %s" % (shown((total + root) / 2), shown((total - root) / 2)))
