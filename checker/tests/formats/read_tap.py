"""Reads a TAP 13 stream as a harness does, strictly, and prints what it found.

read_tap.py FILE: the version line, the plan (first or last), test points numbered from 1 in
order, each optionally followed by a YAML diagnostics block indented by two spaces between
"  ---" and "  ...", comments, and nothing else. Prints "plan 1..N", then a line per test
point: "ok"/"not ok", its number, its description (escapes read back), "SKIP reason" when it
has that directive, and for a block its status and message; or what is wrong, with status 1.
"""
import re
import sys

import yaml

POINT = re.compile(r"^(not )?ok\b(?: (\d+))?(?: -)?((?:[^\\#]|\\[\\#])*)(?:# (SKIP|TODO)\S*(?: (.*))?)?$")


def unescape(text):
    return re.sub(r"\\([\\#])", r"\1", text).strip()


def main():
    lines = open(sys.argv[1], encoding="utf-8", newline="\n").read().split("\n")
    if lines[-1] != "":
        sys.exit("the stream does not end with a line feed")
    lines.pop()
    if not lines or lines[0] != "TAP version 13":
        sys.exit("no version line")
    plan = None
    points = []
    i = 1
    while i < len(lines):
        line = lines[i]
        i += 1
        if re.fullmatch(r"1\.\.(\d+)", line):
            if plan is not None or (points and i - 1 != len(lines) - 1):
                sys.exit(f"line {i}: a plan in the middle")
            plan = int(line[3:])
        elif line.startswith("#"):
            continue
        elif (m := POINT.match(line)) is not None:
            number = int(m.group(2)) if m.group(2) else len(points) + 1
            if number != len(points) + 1:
                sys.exit(f"line {i}: test point {number} out of order")
            point = ["not ok" if m.group(1) else "ok", str(number), unescape(m.group(3))]
            if m.group(4):
                point.append(f"{m.group(4)} {m.group(5) or ''}".strip())
            if i < len(lines) and lines[i] == "  ---":
                end = lines.index("  ...", i)
                block = lines[i + 1:end]
                if any(not b.startswith("  ") for b in block):
                    sys.exit(f"line {i + 1}: a YAML line not indented")
                diagnostics = yaml.safe_load("\n".join(b[2:] for b in block))
                point.append(f"status={diagnostics['status']}")
                point.append(f"message={diagnostics['message']!r}")
                i = end + 1
            points.append(point)
        else:
            sys.exit(f"line {i}: not TAP: {line!r}")
    if plan != len(points):
        sys.exit(f"plan {plan}, {len(points)} test points")
    print(f"plan 1..{plan}")
    for point in points:
        print(" ".join(point))


main()
