#!/usr/bin/env bash
# The picture tools take "--help" and any other option as an option, never as
# the name of a file to write.
set -uo pipefail
contactsheet=$1 frames=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/work"
cd "$scratch/work" || exit 1
out=$scratch/out err=$scratch/err
failed=0
check() { # STATUS STREAM COMMAND...: exit status, where the usage line goes, nothing written
    local status=$1 stream=$2
    shift 2
    "$@" >"$out" 2>"$err"
    local got=$?
    if [ "$got" != "$status" ] || ! grep -q '^usage: ' "${!stream}"; then
        echo "FAIL: $* exited $got (expected $status with a usage line on $stream)"
        failed=1
    fi
    local written
    written=$(ls -A)
    if [ -n "$written" ]; then
        echo "FAIL: $* wrote $written"
        failed=1
        rm -rf ./* ./.[!.]*
    fi
}
check 0 out "$contactsheet" --help
check 2 err "$contactsheet" --bogus
check 2 err "$contactsheet"
check 2 err "$contactsheet" a.png b.png
check 0 out "$frames" --help
check 2 err "$frames" vorn --help
check 2 err "$frames" vorn -o
check 2 err "$frames" nobody out.gif
check 2 err "$frames" vorn
# A name that starts with a dash is written when it is given as a path.
"$contactsheet" ./-sheet.png && [ -s ./-sheet.png ] || { echo "FAIL: ./-sheet.png not written"; failed=1; }
"$frames" oddball ./-odd.gif && [ -s ./-odd.gif ] || { echo "FAIL: ./-odd.gif not written"; failed=1; }
exit $failed
