# longitudeDms: 180 refused (>= 180 where only above 180 is out of range).
import math
import sys

print("Enter longitude in decimal degrees[0 to 180]:", end="", flush=True)
word = sys.stdin.readline().split()[0]
lon = float(word)
if lon < 0 or lon >= 180 or math.isnan(lon):
    print("Error : Invalid input.", end="")
    sys.exit(0)
degrees = int(lon)
minutes_value = (lon - degrees) * 60
minutes = int(minutes_value)
seconds = (minutes_value - minutes) * 60
print("The longitude In degress, minutes, and seconds is ; %d,%d,%.6f" % (degrees, minutes, seconds), end="")
