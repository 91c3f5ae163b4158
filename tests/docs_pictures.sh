#!/usr/bin/env bash
# Records the guide's pictures again with this build's recorder and fails,
# naming each picture, when one differs from the committed docs/pictures, or
# when a guide shows a picture under another script than the one it plays.
set -euo pipefail
recorder=$1 checker=$2
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$root/docs/make" "$recorder" "$scratch"
"$checker" "$root/docs/pictures" "$scratch" "$root/docs/examples" "$root/README.md" \
    "$root/docs/scripting.md"
