#!/usr/bin/env bash
# Starts the real program under Xvfb, lets the scene play about a second,
# dumps the screen and checks the stage on it.
# Usage: window_screenshot.sh <ombrelay> <xwd_to_png> <stage_shot_check> <out-dir>
set -euo pipefail

program=$1 converter=$2 checker=$3 out=$4
for tool in xvfb-run xauth xwd; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 77; }
done
mkdir -p "$out"
rm -f "$out/screen.xwd" "$out/screen.png"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$out/xdg-runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Inside the X session: start, wait, dump, end the program.
session='
    QT_QPA_PLATFORM=xcb "$1" &
    pid=$!
    sleep 1.2
    # Right for one window: xwd dumps a second window of ours that stands
    # over this one as black, though the screen shows it (report_box_screen).
    xwd -root -silent > "$2"
    alive=0
    kill -0 "$pid" 2>/dev/null && alive=1
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ "$alive" = 1 ] || { echo "the program ended before the screenshot" >&2; exit 1; }
'
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    bash -c "$session" session "$program" "$out/screen.xwd"

"$converter" "$out/screen.xwd" "$out/screen.png"
echo "screenshot: $out/screen.png"
# Without a window manager the window's client area lands where it asked to be.
"$checker" "$out/screen.png" 190 110
