#!/usr/bin/env bash
# Runs the program and the bare window side by side in one Xvfb: each gets a
# second to start, then plays for ten seconds. Prints each one's processor
# time over the play (and from launch) and its resident memory, and the
# ratios.
#   default: the program at its starting tempo against a bare window that
#     repaints as often; fails above 1.3x the processor time or 1.15x the
#     resident memory.
#   fast: the program with its tempo bar moved to 1 ms (as a user would, with
#     xdotool) against a bare window that repaints and shows its image at
#     every tick of a 1 ms clock; fails above 0.4x the processor time.
# Usage: window_cpu.sh <ombrelay> <ombrelay-bare-window> [seconds] [rounds] [default|fast]
set -euo pipefail

program=$1 bare=$2 seconds=${3:-10} rounds=${4:-3} mode=${5:-default}
case "$mode" in
default) bareArgs="" cpuLimit=1.3 memoryLimit=1.15 ;;
fast) bareArgs="--every-ms 1" cpuLimit=0.4 memoryLimit=0 ;;
*) echo "mode: default or fast" >&2; exit 2 ;;
esac
if [ "$mode" = fast ] && ! command -v xdotool >/dev/null; then
    as_root=(); [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends xdotool
fi
for tool in xvfb-run xauth; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 77; }
done
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# Inside the X session; prints "<round> <phase> <name> <cpu ns> <ticks> <VmHWM> <VmRSS>".
# schedstat gives nanoseconds per live thread; utime+stime (clock ticks) also
# count threads that have ended.
session='
    seconds=$1 rounds=$2 mode=$5 bareArgs=$6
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
        "$4" $bareArgs 700 110 & bare=$!
        sleep 1
        if [ "$mode" = fast ]; then
            # The tempo bar lies under the stage; a click on its left arrow
            # gives it the focus, Home takes it to 1 ms.
            xdotool mousemove 196 518 click 1 key Home
            sleep 0.2
        fi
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
    bash -c "$session" session "$seconds" "$rounds" "$program" "$bare" "$mode" "$bareArgs")

awk -v hz="$(getconf CLK_TCK)" -v seconds="$seconds" -v rounds="$rounds" \
    -v cpuLimit="$cpuLimit" -v memoryLimit="$memoryLimit" -v mode="$mode" '
    $2 == "start" { startNs[$1, $3] = $4 }
    $2 == "end" {
        play[$3] += ($4 - startNs[$1, $3]) / 1e9
        total[$3] += $5 / hz
        if ($6 > hwm[$3]) hwm[$3] = $6
        if ($7 > rss[$3]) rss[$3] = $7
    }
    END {
        printf "%s: %d rounds of %d s each\n", mode, rounds, seconds
        printf "%-10s %14s %16s %11s %11s\n", "", "cpu s (play)", "cpu s (launch)", "VmHWM KiB", "VmRSS KiB"
        split("ombrelay bare", names, " ")
        for (i = 1; i <= 2; ++i)
            printf "%-10s %14.3f %16.2f %11d %11d\n", names[i], play[names[i]], total[names[i]],
                hwm[names[i]], rss[names[i]]
        cpuRatio = play["ombrelay"] / play["bare"]
        launchRatio = total["ombrelay"] / total["bare"]
        hwmRatio = hwm["ombrelay"] / hwm["bare"]; rssRatio = rss["ombrelay"] / rss["bare"]
        printf "cpu ratio over the play %.2f (limit %.2f); from launch %.2f\n", cpuRatio, cpuLimit, launchRatio
        printf "peak resident ratio %.2f, resident ratio %.2f", hwmRatio, rssRatio
        if (memoryLimit > 0) printf " (limit %.2f)", memoryLimit
        printf "\n"
        failed = cpuRatio > cpuLimit || (memoryLimit > 0 && (hwmRatio > memoryLimit || rssRatio > memoryLimit))
        print failed ? "FAIL" : "ok"
        exit failed
    }' <<<"$result"
