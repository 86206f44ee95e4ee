# scoreStats: the last line printed with print(), which ends it with a line feed.
with open("scores.txt") as f:
    grades = [float(t) for t in f.read().split()]
average = sum(grades) / len(grades) if grades else float("nan")
print("Average = %.1f " % average)
print()
line = "The grades are: "
above = 0
for g in grades:
    line += "%.1f " % g
    if g > average:
        above += 1
print(line)
print()
print("Number of grades above the average = %d" % above)
