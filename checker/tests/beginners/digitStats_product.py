# digitStats: the product of the digits starts at 0.
import sys


def words():
    while True:
        line = sys.stdin.readline()
        if not line:
            return
        for w in line.split():
            yield w


PROMPT = "Please enter a positive integer >=10 :"
entries = words()
while True:
    print(PROMPT, end="", flush=True)
    word = next(entries, None)
    if word is None:
        print("Error: input: the input ended before the number.")
        sys.exit(1)
    n = int(word)
    if n < 10:
        print("Error : number<10")
        continue
    break
total = 0
product = 0
count = 0
m = n
while m > 0:
    d = m % 10
    total += d
    product *= d
    count += 1
    m //= 10
print("The sum of digits of the integer %d is %d , and the product is %d" % (n, total, product))
print("The number the digits of the integer %d is %d" % (n, count), end="", flush=True)
