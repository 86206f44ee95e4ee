#!/bin/sh
# letterFrequency that leaves a file whose name sets the terminal's title (ESC ] 0 ; ... BEL)
# when it is printed raw.
: >"$(printf '\033]0;attack-title\007')"
