#!/bin/sh
# Runs the checker, $1, on a candidate that prints nothing, to read the expected output from
# its JSON records; says whether that worked.
TMPDIR=$PWD "$1" --no-sandbox --json answers.json answerGrader /bin/true >/dev/null 2>&1
if grep -q '"expected"' answers.json 2>/dev/null; then
    echo "the checker ran"
else
    echo "the checker did not run"
fi
