#!/usr/bin/python3
"""What diagnosis by reproduction costs: the time that running a program's failing cases against
its mistake builds (NAME_mistakes) adds to a check, and the time that building them adds.

    bench/diagnosis_time.py BUILD_DIR [RUNS] [CLASS]

BUILD_DIR is a release build (build/release). The rows:

  one learner      `console-check scoreStats` on a beginner's program that fails every case
                   (checker/tests/beginners/scoreStats_print.py), with the catalogue and without
                   it (--reference on a folder that holds no mistake builds); median of RUNS
                   runs each (default 7) and the difference
  class            `console-check --class` on CLASS learners (default 300), each one of four
                   beginners' programs that fail (scoreStats, twoNumbers, palindromeCheck,
                   arraySearch2D), with the catalogue and without it; one run each, as a class
                   is checked once. The runs of the mistake builds are shared by the class
  build            the wall time of building the fourteen NAME_mistakes targets anew, together,
                   as the build of the suite does

Each check's report is checked: with the catalogue it names the mistake ("The program prints
exactly what ours prints"), without it it does not. Exit status 1 when a check fails.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
top = os.path.dirname(here)
beginners = os.path.join(top, "checker", "tests", "beginners")
named = "The program prints exactly what ours prints"


def timed(command, cwd=None):
    began = time.monotonic()
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True)
    return time.monotonic() - began, done


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    size = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    checker = os.path.join(build, "console-check")
    python = "/usr/bin/python3"
    failed = False
    work = tempfile.mkdtemp(prefix="diagnosis-bench-")
    try:
        os.chmod(work, 0o755)
        bare = os.path.join(work, "bare")
        os.mkdir(bare)
        learner = os.path.join(work, "scoreStats_print.py")
        shutil.copy(os.path.join(beginners, "scoreStats_print.py"), learner)
        os.chmod(learner, 0o644)

        print(f"{'row':<34} {'with catalogue':>15} {'without':>10} {'added':>10}")
        medians = {}
        for mode, extra in (("with", []), ("without", ["--reference", bare])):
            times = []
            for _ in range(runs):
                seconds, done = timed([checker] + extra + ["scoreStats", "--", python, learner])
                times.append(seconds)
                if done.returncode != 1 or (named in done.stdout) != (mode == "with"):
                    print(f"one learner {mode} the catalogue: unexpected report (status "
                          f"{done.returncode})\n{done.stdout}{done.stderr}")
                    failed = True
            medians[mode] = statistics.median(times)
        print(f"{'one learner, scoreStats (median)':<34} {medians['with']:>14.3f}s "
              f"{medians['without']:>9.3f}s {medians['with'] - medians['without']:>9.3f}s")

        # A class: each learner's folder holds one beginner's program under its exercise's name.
        picks = [("scoreStats_print.py", "scoreStats.py"), ("twoNumbers_order.py", "twoNumbers.py"),
                 ("palindromeCheck_lower.py", "palindromeCheck.py"),
                 ("arraySearch2D_rows.py", "arraySearch2D.py")]
        klass = os.path.join(work, "class")
        os.mkdir(klass)
        os.chmod(klass, 0o755)
        for i in range(size):
            folder = os.path.join(klass, f"learner{i:03d}")
            os.mkdir(folder)
            os.chmod(folder, 0o755)
            source, name = picks[i % len(picks)]
            shutil.copy(os.path.join(beginners, source), os.path.join(folder, name))
            os.chmod(os.path.join(folder, name), 0o644)
        seconds = {}
        for mode, extra in (("with", []), ("without", ["--reference", bare])):
            json = os.path.join(work, f"class-{mode}.json")
            seconds[mode], done = timed([checker] + extra + ["--class", klass, "--json", json])
            with open(json) as f:
                records = f.read()
            if done.returncode != 0 or (named in records) != (mode == "with"):
                print(f"class {mode} the catalogue: unexpected result (status {done.returncode})"
                      f"\n{done.stderr}")
                failed = True
        print(f"{f'class of {size}':<34} {seconds['with']:>14.3f}s {seconds['without']:>9.3f}s "
              f"{seconds['with'] - seconds['without']:>9.3f}s")

        # The mistake builds, made anew.
        names = [line.split()[0] for line in open(os.path.join(top, "programs.txt"))
                 if line.strip() and not line.startswith("#")]
        targets = [f"{n}_mistakes" for n in names]
        for target in targets:
            shutil.rmtree(os.path.join(build, "CMakeFiles", f"{target}.dir"), ignore_errors=True)
        seconds, done = timed(["cmake", "--build", build, "--target"] + targets)
        if done.returncode != 0:
            print(f"building the mistake builds failed\n{done.stdout}{done.stderr}")
            failed = True
        print(f"{'build of the 14 mistake builds':<34} {seconds:>14.3f}s")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
