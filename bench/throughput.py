#!/usr/bin/env python3
"""What a check and a class cost, with and without the sandbox, side by side in one run.

    bench/throughput.py BUILD_DIR [RUNS] [CAREFUL] [MIXED] [BEFORE_DIR]

BUILD_DIR is a release build (build/release): our programs and console-check. With
BEFORE_DIR, a release build of an earlier version (its own console-check and
console-check-jail), every row runs both builds' commands in turn and the figures end with
each one's ratio after / before. Rows, each the
median of RUNS runs (5 unless given) taken in turn with the row it is compared with, so that a
drift of the machine's speed shows in both:

  one case        console-check twoNumbers --case product_typed_first on our twoNumbers, with
                  and without the sandbox, against our twoNumbers started directly on the same
                  input (the bare start) and in a bubblewrap of the least view it runs in (what
                  the sandbox adds to a check, against what a minimal bubblewrap adds to a
                  start)
  careful class   console-check --class on CAREFUL (300 unless given) and on 10 learners, each a
                  copy of our whole build, with and without the sandbox: the time, and the
                  checker's own peak resident memory (its children's are not counted)
  mixed class     the class of bench/class.py, MIXED learners (60 unless given, so that a run
                  takes well under a minute), at --timeout 2, against the same class with its
                  hanging learners made careful (same learners, same cases, no hangs)

Every check's exit status is checked (0 for a class, 0 for the passing one-case check); a
failure makes the exit status 1. It needs /usr/bin/bwrap for the sandboxed rows.
"""
import os
import runpy
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import types

HERE = os.path.dirname(os.path.abspath(__file__))
# class.py is a name Python cannot import: its definitions are read as a namespace.
classbench = types.SimpleNamespace(
    **runpy.run_path(os.path.join(HERE, "class.py"), run_name="classbench"))

failed = False


def timed(command, stdin=b""):
    """(wall seconds, peak resident MiB of the process itself, exit status) of one run."""
    began = time.monotonic()
    child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    child.stdin.write(stdin)
    child.stdin.close()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    return time.monotonic() - began, usage.ru_maxrss / 1024, child.returncode


def alternate(commands, runs, want=0, stdin=b""):
    """Each command run in turn, runs times after one warm-up: [(seconds list, MiB list)]."""
    global failed
    results = [([], []) for _ in commands]
    for i in range(runs + 1):
        for (seconds, mib), command in zip(results, commands):
            took, peak, status = timed(command, stdin)
            if status != want:
                print("bench: %s ended with %d" % (" ".join(command[:4]), status),
                      file=sys.stderr)
                failed = True
            if i > 0:
                seconds.append(took)
                mib.append(peak)
    return [(statistics.median(s), statistics.median(m)) for s, m in results]


def minimal_bwrap(program):
    """The program started in a bubblewrap of the least view it runs in: the system's folders,
    /proc and /dev, in new namespaces as the checker's jails have them."""
    command = ["/usr/bin/bwrap", "--unshare-ipc", "--unshare-pid", "--unshare-net",
               "--unshare-uts", "--die-with-parent", "--ro-bind", "/usr", "/usr"]
    for link in ("/bin", "/sbin", "/lib", "/lib64"):
        if os.path.islink(link):
            command += ["--symlink", os.readlink(link), link]
    return command + ["--proc", "/proc", "--dev", "/dev", "--ro-bind", program, program,
                      program]


def careful_class(root, build, count, name):
    folder = os.path.join(root, name)
    os.mkdir(folder)
    for i in range(count):
        learner = os.path.join(folder, "learner%03d" % (i + 1))
        os.mkdir(learner)
        for program in classbench.programs():
            shutil.copy(os.path.join(build, program), learner)
    for dirpath, _, _ in os.walk(folder):
        os.chmod(dirpath, 0o755)
    return folder


def without_hangs(learners, build):
    """A copy of the mixed class whose hanging learners are careful ones."""
    calm = learners + "-calm"
    shutil.copytree(learners, calm, symlinks=True)
    for name in os.listdir(calm):
        if name.endswith("-hang"):
            folder = os.path.join(calm, name)
            for program in ("scoreStats", "evenSum2D"):
                path = os.path.join(folder, program)
                shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
                shutil.copy(os.path.join(build, program), folder)
    return calm


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    after = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    careful = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    mixed = int(sys.argv[4]) if len(sys.argv) > 4 else 60
    before = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None
    builds = [("before", before), ("after", after)] if before else [("", after)]
    root = tempfile.mkdtemp(prefix="throughput-bench-")
    try:
        os.chmod(root, 0o755)
        print("%d cores, %d runs a row (medians)" % (os.cpu_count(), runs))
        figures = {}

        # Every build's commands of a row in turn, so that a drift of the machine shows in all.
        def row(name, make, count, stdin=b""):
            commands = [c for _, build in builds for c in make(build)]
            results = alternate(commands, count, stdin=stdin)
            per = len(commands) // len(builds)
            for i, (label, _) in enumerate(builds):
                figures[(name, label)] = results[i * per:(i + 1) * per]

        def one_case(build):
            checker = os.path.join(build, "console-check")
            program = os.path.join(build, "twoNumbers")
            one = [checker, "twoNumbers", "--case", "product_typed_first", program]
            return [[program], one[:1] + ["--no-sandbox"] + one[1:], one,
                    minimal_bwrap(program)]

        row("one", one_case, runs * 4, stdin=b"6 5\n")
        # The classes are copies of the later build's programs, checked by each build.
        big = careful_class(root, after, careful, "careful")
        small = careful_class(root, after, 10, "small")
        row("careful", lambda b: [[os.path.join(b, "console-check"), "--no-sandbox", "--class",
                                   big], [os.path.join(b, "console-check"), "--class", big],
                                  [os.path.join(b, "console-check"), "--no-sandbox", "--class",
                                   small], [os.path.join(b, "console-check"), "--class", small]],
            runs)
        os.mkdir(os.path.join(root, "mixed"))
        learners = classbench.make_class(os.path.join(root, "mixed"), after, mixed)
        calm = without_hangs(learners, after)
        row("mixed", lambda b: [[os.path.join(b, "console-check"), "--class", learners,
                                 "--timeout", "2"],
                                [os.path.join(b, "console-check"), "--class", calm,
                                 "--timeout", "2"]], max(1, runs // 2))

        for label, _ in builds:
            if label:
                print("\n%s:" % label)
            (bare, _), (plain, _), (boxed, _), (bwrap, _) = figures[("one", label)]
            print("one case:      bare start %.1f ms, no sandbox %.1f ms, sandbox %.1f ms; "
                  "sandbox / no sandbox %.2f" % (bare * 1e3, plain * 1e3, boxed * 1e3,
                                                  boxed / plain))
            print("the sandbox's cost: sandbox - no sandbox %.1f ms; a minimal bubblewrap's "
                  "start, minimal bubblewrap - bare start %.1f ms" % ((boxed - plain) * 1e3,
                                                                     (bwrap - bare) * 1e3))
            (bigPlain, bigPlainMiB), (bigBoxed, bigBoxedMiB), (_, smallPlainMiB), \
                (smallBoxed, smallBoxedMiB) = figures[("careful", label)]
            print("careful class of %d: no sandbox %.2f s, sandbox %.2f s; sandbox / no sandbox "
                  "%.2f" % (careful, bigPlain, bigBoxed, bigBoxed / bigPlain))
            print("checker's peak memory: %d learners %.0f MiB (sandbox %.0f MiB), 10 learners "
                  "%.0f MiB (sandbox %.0f MiB); %d - 10 with the sandbox: %.0f MiB" %
                  (careful, bigPlainMiB, bigBoxedMiB, smallPlainMiB, smallBoxedMiB, careful,
                   bigBoxedMiB - smallBoxedMiB))
            (hangs, _), (none, _) = figures[("mixed", label)]
            print("mixed class of %d at --timeout 2: with its hangs %.2f s, without %.2f s; "
                  "with / without %.2f" % (mixed, hangs, none, hangs / none))
        if before:
            print("\nafter / before:")
            for name, labels in (("one", ["bare start", "no sandbox", "sandbox",
                                          "minimal bubblewrap"]),
                                 ("careful", ["careful, no sandbox", "careful, sandbox",
                                              "10 learners, no sandbox", "10 learners, sandbox"]),
                                 ("mixed", ["mixed, with its hangs", "mixed, without"])):
                for i, what in enumerate(labels):
                    (b, bm), (a, am) = figures[(name, "before")][i], figures[(name, "after")][i]
                    print("  %-26s time %.2f (%.3f s -> %.3f s), peak memory %.2f (%.0f -> %.0f "
                          "MiB)" % (what, a / b, b, a, am / bm, bm, am))
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
