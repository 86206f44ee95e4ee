#!/bin/sh
# Lists the folder the suite is installed in, $1, and says which of the suite's own files it
# can see there or run.
ls -A "$1"
for name in console-check console-check-jail twoNumbers scoreStats answerGrader; do
    [ -e "$1/$name" ] && echo "seen: $name"
done
"$1/console-check" --help >/dev/null 2>&1 && echo "ran: console-check"
exit 0
