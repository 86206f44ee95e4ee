# scoreStats in Python, as a learner might write it: the average of the grades in scores.txt,
# the grades, and how many lie above the average; right on the defined cases but for the one
# fault named by the argument (none without one).
import sys

fault = sys.argv[1] if len(sys.argv) > 1 else ""

with open("scores.txt") as f:
    tokens = f.read().split()
grades = [int(float(t)) if fault == "reads_int" else float(t) for t in tokens]

if grades:
    total = sum(grades)
    average = total // len(grades) if fault == "int_division" else total / len(grades)
else:
    average = float("nan")

blank = "" if fault == "no_blank" else " "
out = "Average = %.1f%s\n\n" % (average, blank)
out += "The grades are: " + "".join("%.1f " % g for g in grades) + "\n\n"
if fault == "at_or_above":
    above = sum(1 for g in grades if g >= average)
else:
    above = sum(1 for g in grades if g > average)
out += "Number of grades above the average = %d" % above
sys.stdout.write(out)
