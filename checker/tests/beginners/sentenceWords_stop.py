# sentenceWords: the full stop taken as a delimiter too.
import re
import sys

print("Enter a string of maximum length 80 characters: ", flush=True)
line = sys.stdin.readline()
if line == "":
    print("Error: input: the input ended before the sentence.")
    sys.exit(1)
if line.endswith("\n"):
    line = line[:-1]
words = [w for w in re.split(r"[ ,;:?!.]+", line) if w != ""]
out = "\nThe words of the sentence are: \n"
for w in words:
    out += w + "\n"
out += "\nYour sentence has %d words\n" % len(words)
out += "The sentence without punctuation characters is: \n"
out += " " + "".join(w + " " for w in words) + "\n"
sys.stdout.write(out)
