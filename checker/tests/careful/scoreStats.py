# scoreStats in Python: the average of the grades in scores.txt, the grades, and how many lie
# above the average. Python prints a value that is not a number as "nan".
import math
import sys

with open("scores.txt", "rb") as f:
    tokens = f.read().split()
grades = [float(t) for t in tokens[:30]]
average = sum(grades) / len(grades) if grades else math.nan
out = "Average = %.1f \n" % average
out += "\nThe grades are: " + "".join("%.1f " % g for g in grades)
out += "\n\nNumber of grades above the average = %d" % sum(g > average for g in grades)
sys.stdout.write(out)
