#!/usr/bin/env python3
"""What grading a class costs: `console-check --class` on a generated class, twice, with the
time per learner and whether the two gradebooks are the same bytes.

    bench/class.py BUILD_DIR [LEARNERS] [HTML_PNG]

BUILD_DIR is a release build (build/release): our programs and console-check. LEARNERS (300
unless given) folders are made in a temporary directory, in turn:

  careful    a copy of our whole build: every program, every case passes
  planted    copies of our build, but twoNumbers and letterFrequency are the shell candidates
             of checker/tests with one fault each, carried in the learner's own folder
             (faults/), which the sandbox shows, and palindromeCheck is missing
  crash      copies of our build, but digitStats crashes (SIGSEGV) and coneMeasures prints
             without end
  hang       copies of our build, but scoreStats never ends and evenSum2D is a directory

Each learner is a row of the gradebook. The timeout is 2 s, so that the hanging learners'
cases, which wait it out, do not hide the cost of the rest. With HTML_PNG, the class page of
the first run is also drawn into that PNG by bench/class_screenshot.sh.
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(HERE)


def programs():
    names = []
    with open(os.path.join(TOP, "programs.txt")) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                names.append(line.split()[0])
    return names


def script(path, text):
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, 0o755)


def make_class(root, build, count):
    names = programs()
    learners = os.path.join(root, "class")
    os.mkdir(learners)
    kinds = ["careful", "planted", "crash", "hang"]
    for i in range(count):
        kind = kinds[i % len(kinds)]
        folder = os.path.join(learners, "learner%03d-%s" % (i + 1, kind))
        os.mkdir(folder)
        for name in names:
            shutil.copy(os.path.join(build, name), folder)
        if kind == "planted":
            faults = os.path.join(folder, "faults")
            os.mkdir(faults)
            for name in ("twoNumbers.sh", "letterFrequency.sh"):
                shutil.copy(os.path.join(TOP, "checker", "tests", name), faults)
            script(os.path.join(folder, "twoNumbers"),
                   "#!/bin/sh\nexec /bin/sh %s/twoNumbers.sh two_decimals\n" % faults)
            script(os.path.join(folder, "letterFrequency"),
                   "#!/bin/sh\nexec /bin/sh %s/letterFrequency.sh appends\n" % faults)
            os.remove(os.path.join(folder, "palindromeCheck"))
        elif kind == "crash":
            script(os.path.join(folder, "digitStats"), "#!/bin/sh\nkill -SEGV $$\n")
            script(os.path.join(folder, "coneMeasures"), "#!/bin/sh\nyes\n")
        elif kind == "hang":
            script(os.path.join(folder, "scoreStats"), "#!/bin/sh\nexec sleep 1000\n")
            os.remove(os.path.join(folder, "evenSum2D"))
            os.mkdir(os.path.join(folder, "evenSum2D"))
    for dirpath, dirnames, filenames in os.walk(root):
        os.chmod(dirpath, 0o755)
    return learners


def grade(checker, learners, out):
    began = time.monotonic()
    result = subprocess.run([checker, "--class", learners, "--timeout", "2",
                             "--gradebook", out + ".csv", "--html", out + ".html"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    seconds = time.monotonic() - began
    if result.returncode != 0:
        sys.exit("console-check --class ended with %d:\n%s" %
                 (result.returncode, result.stderr.decode(errors="replace")))
    with open(out + ".csv", "rb") as f:
        return seconds, f.read()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    png = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    checker = os.path.join(build, "console-check")
    root = tempfile.mkdtemp(prefix="class-bench-")
    try:
        os.chmod(root, 0o755)
        learners = make_class(root, build, count)
        first, book1 = grade(checker, learners, os.path.join(root, "first"))
        second, book2 = grade(checker, learners, os.path.join(root, "second"))
        rows = book1.count(b"\n") - 1
        print("learners: %d (gradebook rows: %d), cores: %d" % (count, rows, os.cpu_count()))
        for label, seconds in (("first run", first), ("second run", second)):
            print("%-11s %7.1f s in all, %6.3f s per learner" % (label, seconds, seconds / count))
        print("the two gradebooks are %s" % ("the same bytes" if book1 == book2 else "DIFFERENT"))
        if png:
            subprocess.run([os.path.join(HERE, "class_screenshot.sh"),
                            os.path.join(root, "first.html"), png], check=True)
            print("class page drawn into", png)
        return 0 if book1 == book2 and rows == count else 1
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
