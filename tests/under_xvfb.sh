#!/usr/bin/env bash
# Runs a test program on a fresh Xvfb screen with Qt's X11 platform.
# Usage: under_xvfb.sh <program> [arguments...]
set -euo pipefail
for tool in xvfb-run xauth; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 77; }
done
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" env QT_QPA_PLATFORM=xcb "$@"
