# palindromeCheck: the word compared in lower case.
import sys

print("Enter a word with no more than 10 character: ", end="", flush=True)
word = None
while word is None:
    line = sys.stdin.readline()
    if line == "":
        print("Error: input: the input ended before the word.")
        sys.exit(1)
    parts = line.split()
    if parts:
        word = parts[0]
low = word.lower()
if low == low[::-1]:
    print("The word %s is a palindrome" % word, end="")
else:
    print("The word %s is not a palindrome" % word, end="")
