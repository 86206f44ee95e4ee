#!/usr/bin/env python3
"""What a run of a candidate costs through the checker, with and without the sandbox, against
the floor of starting the same program directly, side by side in one run on every core.

    bench/sandbox.py BUILD_DIR [RUNS]

BUILD_DIR is a release build (build/release): our programs and console-check. The candidate is
our own twoNumbers. Rows, each as runs per second on all cores and as the median time of one run
(from its start to its end; for the checker, to its verdict, as its JSON records it), with both
figures also against the floor's:

  floor             twoNumbers started directly (posix_spawn) with one dialogue's input
  bwrap per run     the same, each run in a new bubblewrap, as a sandbox made per case would be
  checker, bare     console-check --no-sandbox --all --dir on our whole build (every program's
                    cases, 542 runs), repeated until RUNS runs
  checker, sandbox  the same in the sandbox

and then the time of one `console-check --all --dir` on our whole build, with and without the
sandbox. The checker's rows hold its fixed costs too (its start, one sandbox started per
worker); the median run is the cost of one run once the workers have started.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
program = os.path.join(build, "twoNumbers")
checker = os.path.join(build, "console-check")
work = tempfile.mkdtemp(prefix="bench-sandbox-")


def floor_row(command):
    """(runs per second, median ms per run) of command started runs times."""
    out = subprocess.run([os.path.join(work, "spawn_floor"), str(runs),
                          os.path.join(work, "input"), "--", *command],
                         capture_output=True, text=True, check=True).stdout.split()
    return int(out[0]) / float(out[1]), float(out[2])


def checker_row(extra):
    """The checker on our whole build, again until runs runs: (runs/s, median ms per run)."""
    folder = build
    done, seconds, each = 0, 0.0, []
    while done < runs:
        report = os.path.join(work, "out.json")
        began = time.monotonic()
        subprocess.run([checker, *extra, "--all", "--json", report, "--dir", folder],
                       capture_output=True, cwd=work)
        seconds += time.monotonic() - began
        records = json.load(open(report))
        done += len(records)
        each += [r["seconds"] * 1000 for r in records]
    return done / seconds, statistics.median(each)


def whole_build(extra):
    began = time.monotonic()
    subprocess.run([checker, *extra, "--all", "--dir", build], capture_output=True, cwd=work)
    return time.monotonic() - began


def main():
    subprocess.run(["g++", "-std=c++20", "-O2", "-pthread", "-o",
                    os.path.join(work, "spawn_floor"), os.path.join(here, "spawn_floor.cpp")],
                   check=True)
    with open(os.path.join(work, "input"), "w") as f:
        f.write("6 5\n")
    os.chmod(work, 0o755)
    bwrap = ["/usr/bin/bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc",
             "--unshare-all", "--die-with-parent", "--new-session", "--", program]
    rows = [("floor", *floor_row([program])), ("bwrap per run", *floor_row(bwrap)),
            ("checker, bare", *checker_row(["--no-sandbox"])),
            ("checker, sandbox", *checker_row([]))]
    rate0, ms0 = rows[0][1], rows[0][2]
    print(f"{os.cpu_count()} cores, {runs} runs a row")
    print(f"{'row':<18}{'runs/s':>8}{'x floor':>9}{'ms/run':>9}{'x floor':>9}")
    for name, rate, ms in rows:
        print(f"{name:<18}{rate:>8.0f}{rate0 / rate:>9.2f}{ms:>9.2f}{ms / ms0:>9.2f}")
    print(f"--all --dir of our build: {whole_build(['--no-sandbox']):.2f} s without the "
          f"sandbox, {whole_build([]):.2f} s with it")


try:
    main()
finally:
    shutil.rmtree(work)
