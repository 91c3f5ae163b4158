#!/usr/bin/env bash
# Runs the program and the bare window side by side in one Xvfb: each gets a
# second to start, then plays for ten seconds. Prints each one's processor
# time over the play (and from launch) and its resident memory, and the
# ratios. Fails when the program needs more than 1.3x the processor time or
# 1.2x the resident memory of the bare window.
# Usage: window_cpu.sh <ombrelay> <ombrelay-bare-window> [seconds] [rounds]
set -euo pipefail

program=$1 bare=$2 seconds=${3:-10} rounds=${4:-3}
for tool in xvfb-run xauth; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 77; }
done
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# Inside the X session; prints "<round> <phase> <name> <cpu ns> <ticks> <VmHWM> <VmRSS>".
# schedstat gives nanoseconds per live thread; utime+stime (clock ticks) also
# count threads that have ended.
session='
    seconds=$1 rounds=$2
    figures() { # round phase pid name
        local stat ns hwm rss
        stat=$(cat /proc/$3/stat)
        set -- "$1" "$2" "$3" "$4" ${stat##*) }
        ns=$(cat /proc/$3/task/*/schedstat 2>/dev/null | awk "{ s += \$1 } END { print s + 0 }")
        hwm=$(awk "/^VmHWM:/ { print \$2 }" /proc/$3/status)
        rss=$(awk "/^VmRSS:/ { print \$2 }" /proc/$3/status)
        echo "$1 $2 $4 $ns $(( ${16} + ${17} )) $hwm $rss"
    }
    export QT_QPA_PLATFORM=xcb
    for round in $(seq "$rounds"); do
        "$3" & program=$!
        "$4" 700 110 & bare=$!
        sleep 1
        figures $round start $program ombrelay
        figures $round start $bare bare
        sleep "$seconds"
        for pid in $program $bare; do
            kill -0 $pid 2>/dev/null || { echo "a window ended early" >&2; exit 1; }
        done
        figures $round end $program ombrelay
        figures $round end $bare bare
        kill $program $bare
        wait $program $bare 2>/dev/null || true
    done
'
result=$(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    bash -c "$session" session "$seconds" "$rounds" "$program" "$bare")

awk -v hz="$(getconf CLK_TCK)" -v seconds="$seconds" -v rounds="$rounds" '
    $2 == "start" { startNs[$1, $3] = $4 }
    $2 == "end" {
        play[$3] += ($4 - startNs[$1, $3]) / 1e9
        total[$3] += $5 / hz
        if ($6 > hwm[$3]) hwm[$3] = $6
        if ($7 > rss[$3]) rss[$3] = $7
    }
    END {
        printf "%d rounds of %d s each\n", rounds, seconds
        printf "%-10s %14s %16s %11s %11s\n", "", "cpu s (play)", "cpu s (launch)", "VmHWM KiB", "VmRSS KiB"
        split("ombrelay bare", names, " ")
        for (i = 1; i <= 2; ++i)
            printf "%-10s %14.3f %16.2f %11d %11d\n", names[i], play[names[i]], total[names[i]],
                hwm[names[i]], rss[names[i]]
        cpuRatio = play["ombrelay"] / play["bare"]
        launchRatio = total["ombrelay"] / total["bare"]
        hwmRatio = hwm["ombrelay"] / hwm["bare"]; rssRatio = rss["ombrelay"] / rss["bare"]
        printf "cpu ratio over the play %.2f (limit 1.30); from launch %.2f\n", cpuRatio, launchRatio
        printf "peak resident ratio %.2f, resident ratio %.2f (limit 1.20)\n", hwmRatio, rssRatio
        failed = cpuRatio > 1.3 || hwmRatio > 1.2 || rssRatio > 1.2
        print failed ? "FAIL" : "ok"
        exit failed
    }' <<<"$result"
