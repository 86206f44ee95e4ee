#!/usr/bin/env python3
"""What a run of a candidate costs through the checker, with and without the sandbox, against
the floor of starting the same program directly, all measured side by side in one run on
every core.

    bench/sandbox.py BUILD_DIR [RUNS]

BUILD_DIR holds our own build and console-check (build/release). The candidate is our own
twoNumbers on one of its dialogues. Rows, each as runs per second on all cores and as its cost
per run against the floor's:

  floor            the program started directly (posix_spawn), RUNS times
  bwrap per run    the program started in a new bubblewrap each time, as a sandbox per case
                   would start it (read-only root, new namespaces)
  checker, bare    console-check --no-sandbox --all --dir on a folder holding only
                   twoNumbers, repeated until RUNS runs; runs counted from its report
  checker, sandbox the same with the sandbox
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
cores = os.cpu_count() or 1
program = os.path.join(build, "twoNumbers")
checker = os.path.join(build, "console-check")
stdin = b"6 5\n"


def spawn_many(argv, count):
    """Starts argv count times, cores at a time, each with stdin from a pipe; seconds."""
    def one(_):
        r, w = os.pipe()
        null = os.open(os.devnull, os.O_WRONLY)
        actions = [(os.POSIX_SPAWN_DUP2, r, 0), (os.POSIX_SPAWN_DUP2, null, 1),
                   (os.POSIX_SPAWN_DUP2, null, 2), (os.POSIX_SPAWN_CLOSE, w)]
        pid = os.posix_spawn(argv[0], argv, {"PATH": "/usr/bin:/bin"}, file_actions=actions)
        os.close(r)
        os.write(w, stdin)
        os.close(w)
        os.close(null)
        os.waitpid(pid, 0)
    began = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(cores) as pool:
        list(pool.map(one, range(count)))
    return time.monotonic() - began


def checker_runs(extra, folder):
    """Runs the checker on the folder until at least `runs` cases ran; (cases, seconds)."""
    cases, seconds = 0, 0.0
    while cases < runs:
        began = time.monotonic()
        out = subprocess.run([checker, *extra, "--all", "--dir", folder], capture_output=True,
                             text=True, cwd=tempfile.gettempdir()).stdout
        seconds += time.monotonic() - began
        found = re.search(r"twoNumbers: (\d+) of (\d+) cases pass", out)
        if not found:
            sys.exit("the checker's report has no summary line:\n" + out)
        cases += int(found.group(2))
    return cases, seconds


def main():
    bwrap = ["/usr/bin/bwrap", "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc",
             "--unshare-all", "--die-with-parent", "--new-session", "--", program]
    folder = tempfile.mkdtemp(prefix="bench-sandbox-")
    os.chmod(folder, 0o755)
    shutil.copy(program, folder)
    try:
        floor = spawn_many([program], runs)
        rows = [("floor", runs, floor)]
        if os.access(bwrap[0], os.X_OK):
            rows.append(("bwrap per run", runs, spawn_many(bwrap, runs)))
        rows.append(("checker, bare", *checker_runs(["--no-sandbox"], folder)))
        rows.append(("checker, sandbox", *checker_runs([], folder)))
    finally:
        shutil.rmtree(folder)
    per_floor = floor / runs
    print(f"{cores} cores, {runs} runs a row")
    print(f"{'row':<18}{'runs/s':>10}{'cost per run / floor':>24}")
    for name, count, seconds in rows:
        print(f"{name:<18}{count / seconds:>10.0f}{(seconds / count) / per_floor:>24.2f}")


main()
