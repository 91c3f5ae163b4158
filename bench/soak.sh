#!/usr/bin/env bash
# bench/soak.sh [MINUTES]: runs the real program under Xvfb through two
# phases of MINUTES each (default 10), driving it with xdotool like a user:
#   show: the built-in text parsed, the tempo bar at 1 ms;
#   fail: "all clear", "vorn", "xpos q" parsed, so vorn fails at every beat;
#         the open report is dismissed every few seconds and the next beat
#         opens a new one.
# Passes when the program stays up, no more than one report is ever open
# (windows titled "Ombrelay", less the main window) and the resident memory
# of each phase stays within 10 % of its value after the phase's first minute.
# Builds with scripts/configure; $OMBRELAY_BUILD_DIR picks the build folder.
set -euo pipefail
minutes=${1:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${OMBRELAY_BUILD_DIR:-$root/build}

"$root/scripts/setup"
if ! command -v xdotool >/dev/null; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends xdotool
fi
"$root/scripts/configure"

work=$(mktemp -d "${TMPDIR:-/tmp}/ombrelay-soak.XXXXXX")
display=99
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/xdg-runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$build/ombrelay" >"$work/program.log" 2>&1 &
program=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ombrelay$' | head -1)
echo "soak: display $DISPLAY, program $program, window $main, log in $work"

fail() {
    echo "soak: FAILED: $*"
    exit 1
}
alive() { kill -0 "$program" 2>/dev/null || fail "the program ended"; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$program/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$program/stat"; }
windows() { xdotool search --onlyvisible --name '^Ombrelay$' 2>/dev/null || true; }
reports() { windows | grep -vx "$main" || true; }
# Clicks at a point of the main window's client area.
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; }
screenshot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$work/$1.png"; }

# Runs one phase for the given minutes, sampling every second; dismisses a
# report every `dismiss` seconds when that is non-zero.
phase() {
    local name=$1 dismiss=$2
    local start=$SECONDS base=0 low=0 high=0 most=0 seen=0 dismissed=0 since=0 shot=0 cpu0 sample n
    cpu0=$(cpu_ticks)
    while [ $((SECONDS - start)) -lt $((minutes * 60)) ]; do
        sleep 1
        alive
        n=$(reports | wc -l)
        [ "$n" -gt "$most" ] && most=$n
        [ "$n" -gt 1 ] && fail "$name: $n reports open at once"
        [ "$n" -eq 1 ] && seen=$((seen + 1))
        sample=$(rss_kb)
        if [ $((SECONDS - start)) -ge 60 ]; then
            if [ "$base" -eq 0 ]; then base=$sample low=$sample high=$sample; fi
            [ "$sample" -lt "$low" ] && low=$sample
            [ "$sample" -gt "$high" ] && high=$sample
        fi
        since=$((since + 1))
        if [ "$dismiss" -gt 0 ] && [ "$n" -eq 1 ] && [ "$since" -ge "$dismiss" ]; then
            xdotool windowfocus "$(reports | head -1)" key Return 2>/dev/null || true
            dismissed=$((dismissed + 1)) since=0
        fi
        [ "$shot" -eq 0 ] && [ $((SECONDS - start)) -ge 30 ] && screenshot "$name" && shot=1
    done
    local cpu=$((($(cpu_ticks) - cpu0) / $(getconf CLK_TCK)))
    local spread_low=$(((base - low) * 1000 / base)) spread_high=$(((high - base) * 1000 / base))
    printf 'soak: %s: %d min, RSS after 1 min %d kB, later %d..%d kB (-%d.%d%% / +%d.%d%%),' \
        "$name" "$minutes" "$base" "$low" "$high" $((spread_low / 10)) $((spread_low % 10)) \
        $((spread_high / 10)) $((spread_high % 10))
    printf ' at most %d report(s) open, a report open in %d of the samples, %d dismissed, %d s of CPU\n' \
        "$most" "$seen" "$dismissed" "$cpu"
    [ "$dismiss" -eq 0 ] || [ "$seen" -gt 0 ] || fail "$name: no report ever opened"
    [ "$spread_low" -le 100 ] && [ "$spread_high" -le 100 ] || fail "$name: memory moved more than 10 %"
}

# The editor holds the built-in text and has the focus: parse it, then put
# the tempo bar (two tabs on from the editor) at its minimum.
sleep 2
click 432 388
click 430 100
xdotool key Tab Tab Home
phase show 0

click 430 100
xdotool key ctrl+a BackSpace
for line in "all clear" "vorn" "xpos q"; do
    xdotool type --delay 20 "$line"
    xdotool key Return
done
click 432 388
phase fail 5

alive
echo "soak: passed; screenshots in $work"
