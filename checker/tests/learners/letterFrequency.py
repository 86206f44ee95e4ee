# letterFrequency in Python, as a learner might write it: each word of input.txt and how many
# times the letter a stands in it, written to output.txt. The words are padded with "%10s",
# which in Python counts characters, not bytes.
import sys

out = open("output.txt", "w", encoding="utf-8", errors="surrogateescape")
try:
    text = open("input.txt", encoding="utf-8", errors="surrogateescape").read()
except OSError:
    sys.stdout.write("Error.")
    sys.exit(255)
out.write("   word       frequency of a\n")
for word in text.split():
    out.write("%10s\t\t%d\n" % (word, word.count("a")))
out.close()
