# Creates up to 50,000 empty files named after argv[1] in its working directory, and says how
# many it made.
import os
import sys

made = 0
for i in range(50000):
    try:
        os.close(os.open(sys.argv[1] + "-%d" % i, os.O_WRONLY | os.O_CREAT, 0o644))
    except OSError:
        break
    made += 1
print("created", made, flush=True)
