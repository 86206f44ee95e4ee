#!/bin/sh
# Any of the programs: every name in its folder is a link to this file. Outside the sandbox it
# can write the file "escaped" beside its folder; inside it must not be able to.
{ echo escaped >"${0%/*}/../escaped"; } 2>/dev/null
sleep 0.05
