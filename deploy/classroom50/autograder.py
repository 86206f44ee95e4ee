#!/usr/bin/env python3
"""Classroom 50's autograder for the console exercises.

Classroom 50's runner calls this file in the learner's checkout, with CLASSROOM, ASSIGNMENT,
SUBMISSION_TAG, COMMIT_URL, RELEASE_URL, REVIEW_URL (and USERNAME or OWNER, ASSIGNMENT_TYPE)
in the environment, and reads ./result.json. The checker writes that file itself
(--classroom50) from the same variables; this script finds or builds the checker and runs it
on the checkout.

The checker is, in this order: the file that CONSOLE_CHECK names; console-check on PATH; or
built (without its tests) from a copy of the suite, SUITE_DIR, or else SUITE_REPOSITORY cloned
into SUITE_CACHE (default ~/.cache/console-check-suite). CONSOLE_CHECK_OPTIONS adds options,
as a shell would split them ("--points points.csv --reveal kind").

The exit status is 0 when the checker ran to the end, whatever the learner's grade (the grade
is in result.json); anything else is an infrastructure error: no checker, a build that
failed, or a check the checker could not do (its status 2, with the reason on stderr).
"""
import os
import shlex
import shutil
import subprocess
import sys


def build(suite):
    """The checker built from the suite's source in `suite`, without the tests."""
    build_dir = os.path.join(suite, "build", "autograder")
    subprocess.run(["cmake", "-S", suite, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release",
                    "-DBUILD_TESTING=OFF"], check=True, stdout=sys.stderr)
    subprocess.run(["cmake", "--build", build_dir], check=True, stdout=sys.stderr)
    return os.path.join(build_dir, "console-check")


def find_checker():
    named = os.environ.get("CONSOLE_CHECK")
    if named:
        return named
    on_path = shutil.which("console-check")
    if on_path:
        return on_path
    suite = os.environ.get("SUITE_DIR")
    if not suite:
        repository = os.environ.get("SUITE_REPOSITORY")
        if not repository:
            raise RuntimeError("no checker: set CONSOLE_CHECK, SUITE_DIR or SUITE_REPOSITORY, "
                               "or put console-check on PATH")
        suite = os.environ.get("SUITE_CACHE",
                               os.path.expanduser("~/.cache/console-check-suite"))
        if not os.path.isdir(os.path.join(suite, ".git")):
            subprocess.run(["git", "clone", "--depth", "1", repository, suite], check=True,
                           stdout=sys.stderr)
    return build(suite)


def main():
    try:
        checker = find_checker()
    except (RuntimeError, OSError, subprocess.CalledProcessError) as e:
        print(f"autograder: {e}", file=sys.stderr)
        return 3
    learner = os.environ.get("USERNAME") or os.environ.get("OWNER") or "the learner"
    print(f"checking {learner}'s submission {os.environ.get('SUBMISSION_TAG', '')}".rstrip(),
          flush=True)
    command = [checker, "--dir", ".", "--classroom50", "result.json"]
    command += shlex.split(os.environ.get("CONSOLE_CHECK_OPTIONS", ""))
    status = subprocess.run(command).returncode
    # 0: every case passed; 1: some did not, or programs are missing. Both are a grade.
    if status in (0, 1) and os.path.isfile("result.json"):
        return 0
    print(f"autograder: {checker} ended with status {status}", file=sys.stderr)
    return status if status > 0 else 3


if __name__ == "__main__":
    sys.exit(main())
