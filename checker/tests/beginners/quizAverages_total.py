# quizAverages: the total is set to 0 once, before the first student, not for each one.
import sys

try:
    f = open("grades.txt")
except OSError:
    sys.stdout.write("Error in opening grades.txt")
    sys.exit(1)
items = f.read().split()
ids = []
grades = []
at = 0
for s in range(5):
    ids.append(int(items[at]))
    grades.append([float(x) for x in items[at + 1:at + 6]])
    at += 6
averages = []
total = 0.0
for s in range(5):
    for q in range(5):
        total += grades[s][q]
    averages.append(total / 5)
print("  ID\t    Quiz Average")
for s in range(5):
    print("%d\t\t%.1f" % (ids[s], averages[s]))
