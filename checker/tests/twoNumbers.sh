#!/bin/sh
# twoNumbers in sh and awk, as a learner might write it: right on every defined case, and on
# the end of the input, but for the one fault named by $1 (none without an argument). The
# checker's own tests run it as a candidate.
fault=${1-}
awk -v fault="$fault" '
function shown(x) {
    if (fault == "truncates") x = int(x * 1e6) / 1e6
    return sprintf(fault == "two_decimals" ? "%.2f" : "%.6f", x)
}
function answer(product, sum,    d, line) {
    d = sum * sum - 4 * product
    line = (fault == "upper_case" ? "NUM1= " : "num1= ") shown((sum + sqrt(d)) / 2)
    if (fault == "stops_early") { printf "%s", line; exit 1 }
    line = line ", num2= " shown((sum - sqrt(d)) / 2)
    if (fault == "trailing_newline") line = line "\n"
    if (fault == "trailing_blank") line = line " "
    if (fault == "stderr") { printf "%s", line > "/dev/stderr"; return }
    printf "%s", line
}
BEGIN {
    prompt = "Enter the product and sum of two numbers :"
    if (fault != "no_prompt") printf "%s", prompt
    if (fault == "prompt_twice") printf "%s", prompt
    fflush()
}
{
    for (i = 1; i <= NF; i++) {
        value[++n] = $i * 1
        if (n == 2 && fault != "reads_to_end") { answer(value[1], value[2]); exit }
    }
}
END {
    if (fault == "reads_to_end" && n >= 2) { answer(value[1], value[2]); exit }
    if (n >= 2) exit
    end = fault == "crlf" ? ".\r\n" : fault == "no_final_newline" ? "." : fault == "blank_before_newline" ? ". \n" : ".\n"
    printf "Error: input: the input ended before the %s%s", n == 0 ? "product" : "sum", end
    exit 1
}'
status=$?
case $fault in
    exit_255) exit 255 ;;
    hangs) exec sleep 60 ;;
    crashes) kill -SEGV $$ ;;
    floods) exec yes ;;
    raw_bytes) printf '\000\033\377' ;;
esac
exit $status
