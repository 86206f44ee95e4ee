#!/usr/bin/python3
"""What a learner waits for: the time of one `console-check twoNumbers` (its defined cases) on
three candidates, against the time on our own build, with the sandbox and without it.

    bench/checker_time.py BUILD_DIR [RUNS]

BUILD_DIR is a release build (build/release). The candidates:

  our build        BUILD_DIR/twoNumbers
  careful Python   checker/tests/twoNumbers.py under /usr/bin/python3: passes every case
  reads to end     bench/learners/twoNumbers_reads_to_end.py: right, but reads the whole input
                   before answering, so the two cases whose input stays open (a pipe held open,
                   a terminal) find it waiting for more input

The candidates run in turn, RUNS times each (default 7); a row gives the median of its times
and its ratio against our build's median in the same mode. Each run's status and summary line
are checked: our build and the careful program pass all cases, the other fails exactly the two
cases, the first shown with the ending "waited for more input" (the second, the same
difference, names the first). Exit status 1 when a check fails.
"""
import os
import re
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
top = os.path.dirname(here)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    checker = os.path.join(build, "console-check")
    python = "/usr/bin/python3"
    candidates = [
        ("our build", [os.path.join(build, "twoNumbers")], 0, 0),
        ("careful Python", ["--", python, os.path.join(top, "checker/tests/twoNumbers.py")], 0, 0),
        ("reads to end",
         ["--", python, os.path.join(here, "learners/twoNumbers_reads_to_end.py")], 1, 2),
    ]
    modes = [("sandbox", []), ("no sandbox", ["--no-sandbox"])]
    times = {}
    failed = False
    for _ in range(runs):
        for mode, flags in modes:
            for name, command, status, waiting in candidates:
                start = time.monotonic()
                r = subprocess.run([checker] + flags + ["twoNumbers"] + command,
                                   capture_output=True, text=True, cwd=top)
                times.setdefault((mode, name), []).append(time.monotonic() - start)
                # The program's summary line, wherever the report puts it (the table of
                # mistakes follows it when a case fails).
                summary = re.search(r"^twoNumbers: (\d+) of (\d+) cases pass$", r.stdout,
                                    re.MULTILINE)
                # A failing case is a line of its own; the first of a kind is shown in full,
                # each later one with the same difference as a line that names the first.
                failing = re.findall(r"^  FAIL  ", r.stdout, re.MULTILINE)
                shown = "actual ending:   waited for more input\n" in r.stdout
                if (r.returncode != status or summary is None or
                        int(summary[2]) - int(summary[1]) != waiting or
                        len(failing) != waiting or shown != (waiting > 0)):
                    print("bench: %s, %s: status %d, %r, %d failing" %
                          (name, mode, r.returncode, summary and summary[0], len(failing)),
                          file=sys.stderr)
                    failed = True
    print("console-check twoNumbers (defined cases), median of %d runs" % runs)
    print("%-12s %-16s %9s %9s" % ("mode", "candidate", "seconds", "x ours"))
    for mode, _ in modes:
        ours = statistics.median(times[(mode, "our build")])
        for name, *_ in candidates:
            median = statistics.median(times[(mode, name)])
            print("%-12s %-16s %9.2f %9.2f" % (mode, name, median, median / ours))
    sys.exit(1 if failed else 0)


main()
