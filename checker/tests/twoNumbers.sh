#!/bin/sh
# twoNumbers in sh and awk, as a learner might write it: right on every defined case, and on
# the end of the input, but for the one fault named by $1 (none without an argument). The
# checker's own tests run it as a candidate.
fault=${1-}
prompt='Enter the product and sum of two numbers :'
[ "$fault" = no_prompt ] || printf '%s' "$prompt"
[ "$fault" = prompt_twice ] && printf '%s' "$prompt"

# The two numbers, from as many lines as they take, split at the white space that "%lf"
# skips. read takes one line at a time, so nothing after the second number's line is read.
blanks=$(printf ' \t\n\v\f\rx')
IFS=${blanks%x}
set -f
n=0
while [ $n -lt 2 ] && { IFS= read -r line || [ -n "$line" ]; }; do
    for token in $line; do
        # A fixed buffer of 8 bytes, as with scanf("%7s"), keeps 7 bytes of a longer number.
        [ "$fault" = short_buffer ] && token=$(printf '%.7s' "$token")
        n=$((n + 1))
        eval "value$n=\$token"
        [ $n -eq 2 ] && break
    done
done
[ "$fault" = reads_to_end ] && cat >/dev/null
if [ $n -lt 2 ]; then
    case $fault in
        crlf) end='.\r\n' ;;
        no_final_newline) end='.' ;;
        blank_before_newline) end='. \n' ;;
        *) end='.\n' ;;
    esac
    [ $n -eq 0 ] && missing=product || missing=sum
    printf "Error: input: the input ended before the %s$end" "$missing"
    exit 1
fi

awk -v fault="$fault" -v product="${value1-}" -v sum="${value2-}" '
function shown(x) {
    if (fault == "truncates") x = int(x * 1e6) / 1e6
    return sprintf(fault == "two_decimals" ? "%.2f" : "%.6f", x)
}
BEGIN {
    product *= 1
    sum *= 1
    d = sum * sum - 4 * product
    line = (fault == "upper_case" ? "NUM1= " : "num1= ") shown((sum + sqrt(d)) / 2)
    if (fault == "stops_early") { printf "%s", line; exit 1 }
    line = line ", num2= " shown((sum - sqrt(d)) / 2)
    if (fault == "swapped")
        line = "num1= " shown((sum - sqrt(d)) / 2) ", num2= " shown((sum + sqrt(d)) / 2)
    if (fault == "trailing_newline") line = line "\n"
    if (fault == "trailing_blank") line = line " "
    if (fault == "stderr") { printf "%s", line > "/dev/stderr"; exit }
    printf "%s", line
}'
status=$?
case $fault in
    exit_255) exit 255 ;;
    hangs) exec sleep 60 ;;
    reads_on_after_answering) cat >/dev/null ;;
    crashes) kill -SEGV $$ ;;
    floods) exec yes ;;
    raw_bytes) printf '\000\033\377' ;;
esac
exit $status
