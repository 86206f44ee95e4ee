# letterFrequency: output.txt opened to append to.
import sys

out = open("output.txt", "ab")
try:
    text = open("input.txt", "rb").read()
except OSError:
    out.close()
    sys.stdout.write("Error.")
    sys.exit(255)
out.write(b"   word       frequency of a\n")
for word in text.split():
    out.write(b"%10s\t\t%d\n" % (word, word.count(b"a")))
out.close()
