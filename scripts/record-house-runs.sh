#!/usr/bin/env bash
# Records the house runs of the race server: one bot run per board (45 tracks
# in both game modes, nitro used in the nitro mode), each driven by the real
# race scene headless, into server/seed (or the folder given) in the seed
# file format: the time text on line 1, the run text on line 2.
#
#   scripts/record-house-runs.sh [BUILD_DIR] [SEED_DIR]
#
# A board whose race the bot does not finish keeps its old file, and the
# script says so and exits non-zero at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
seed=${2:-server/seed}
game="$build/bin/skidlark"
[[ -x "$game" ]] || { echo "no $game: build the game first" >&2; exit 1; }
mkdir -p "$seed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for world in 1 2 3 4 5; do
  for track in 1 2 3 4 5 6 7 8 9; do
    for pool in nitro x; do
      mode=()
      [[ $pool == x ]] && mode=(--mode x)
      result=$("$game" race --world "$world" --track "$track" "${mode[@]}" --nitro 3 \
        --out "$work/run.txt" --json)
      time=$(sed -n 's/.*"time":"\([0-9][0-9]\.[0-9][0-9]\)".*/\1/p' <<<"$result")
      if [[ $result != *'"finished":true'* || -z $time ]]; then
        echo "world $world track $track $pool: not finished ($result)" >&2
        failed=1
        continue
      fi
      file="$seed/$pool-w$world-t$track.txt"
      { printf '%s\n' "$time"; cat "$work/run.txt"; } > "$file.new"
      mv "$file.new" "$file"
      echo "world $world track $track $pool: $time"
    done
  done
done
exit $failed
