#!/usr/bin/env bash
# Speed and memory of ombrelay-record on the built-in show.
#   bench/record.sh [BUILD_DIR]          (default: build/)
# 1. CPU: a 60-virtual-second run into a GIF must take at most 0.1 s of
#    processor time (user + system) per virtual second, start-up included.
# 2. Memory: a 3600-virtual-second --state run must keep its resident set
#    flat, within 10 % from the first virtual minute to the last. Two views:
#    the peak of a 60 s run against the peak of a 3600 s run (peaks only grow,
#    so a growing run shows as a higher peak), and VmRSS sampled from /proc
#    while the long run goes. The run's virtual time is uniform work, so wall
#    time stands for it once the program has started: samples are kept from
#    the start-up time (that of a --ms 0 run) plus a sixtieth of the rest,
#    and compared with the first one kept.
# 3. Failures: a beat of 1 ms that fails at every beat for 2000 virtual
#    seconds (2 million failures) must keep its peak resident set within 10 %
#    of a 60-second run's, print at most 10,001 lines and keep its JSON under
#    5 MB: the first 10,000 failures are listed, the rest counted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${OMBRELAY_BUILD_DIR:-$root/build}}
recorder=$build/tools/ombrelay-record
[ -x "$recorder" ] || { echo "no $recorder; build first" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "user+system seconds", "peak KB" and "wall seconds" of one run.
measure() {
    /usr/bin/time -f "%U %S %M %e" -o "$work/time" "$recorder" "$@" 2>/dev/null >/dev/null
    awk '{ printf "%.2f %d %.3f\n", $1 + $2, $3, $4 }' "$work/time"
}

status=0

read -r startup_cpu _ startup_wall < <(measure --ms 0 --gif "$work/empty.gif")
read -r gif_cpu _ _ < <(measure --ms 60000 --gif "$work/show.gif")
per_second=$(awk -v c="$gif_cpu" 'BEGIN { printf "%.4f", c / 60 }')
echo "GIF of 60 virtual s: ${gif_cpu} s CPU (start-up alone ${startup_cpu} s)," \
     "${per_second} s per virtual s (limit 0.1), $(stat -c %s "$work/show.gif") bytes"
awk -v p="$per_second" 'BEGIN { exit !(p <= 0.1) }' || { echo "  FAIL: too slow"; status=1; }

read -r _ peak_minute _ < <(measure --ms 60000 --state "$work/minute.json")
read -r hour_cpu peak_hour _ < <(measure --ms 3600000 --state "$work/hour.json")
growth=$(awk -v a="$peak_minute" -v b="$peak_hour" 'BEGIN { printf "%.1f", (b - a) * 100 / a }')
echo "--state peak RSS: 60 virtual s ${peak_minute} KB, 3600 virtual s ${peak_hour} KB" \
     "(${growth} %; the hour took ${hour_cpu} s CPU)"
awk -v g="$growth" 'BEGIN { exit !(g <= 10) }' || { echo "  FAIL: peak grows"; status=1; }

started=$EPOCHREALTIME
"$recorder" --ms 3600000 --state "$work/sampled.json" 2>/dev/null &
pid=$!
: >"$work/samples"
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || true
    [ -n "$rss" ] && echo "$EPOCHREALTIME $rss" >>"$work/samples"
    sleep 0.01
done
wait "$pid"
awk -v started="$started" -v startup="$startup_wall" '
    { at[NR] = $1 - started; rss[NR] = $2 }
    END {
        total = at[NR]
        from = startup + (total - startup) / 60
        kept = 0
        for (i = 1; i <= NR; ++i) if (at[i] >= from) {
            if (!kept++) { first = low = high = rss[i] }
            if (rss[i] < low) low = rss[i]
            if (rss[i] > high) high = rss[i]
        }
        if (kept < 10) { print "  too few samples (" kept ")"; exit 1 }
        spread = (high - first) * 100 / first
        printf "VmRSS sampled %d times from the first virtual minute to the last: %d KB at the first, range %d..%d KB (%+.1f %%)\n",
               kept, first, low, high, spread
        exit !(spread <= 10 && (first - low) * 100 / first <= 10)
    }' "$work/samples" || { echo "  FAIL: resident memory is not flat"; status=1; }

printf 'all clear\nvorn\npict x\n' >"$work/failing.txt"
failing() {
    /usr/bin/time -f "%U %S %M %e" -o "$work/time" "$recorder" "$work/failing.txt" \
        --at 0:tempo=1 --ms "$1" --state "$work/failing.json" 2>"$work/failing.err" >/dev/null
    awk '{ printf "%.2f %d %.3f\n", $1 + $2, $3, $4 }' "$work/time"
}
read -r _ peak_short _ < <(failing 60000)
read -r long_cpu peak_long _ < <(failing 2000000)
lines=$(wc -l <"$work/failing.err")
json=$(stat -c %s "$work/failing.json")
growth=$(awk -v a="$peak_short" -v b="$peak_long" 'BEGIN { printf "%.1f", (b - a) * 100 / a }')
echo "failing 1 ms beat: peak RSS 60 virtual s ${peak_short} KB, 2000 virtual s ${peak_long} KB" \
     "(${growth} %; ${long_cpu} s CPU), ${lines} lines on standard error, ${json} bytes of JSON"
awk -v g="$growth" 'BEGIN { exit !(g <= 10) }' || { echo "  FAIL: peak grows"; status=1; }
[ "$lines" -le 10001 ] || { echo "  FAIL: too many lines"; status=1; }
[ "$json" -le 5000000 ] || { echo "  FAIL: JSON too large"; status=1; }

exit $status
