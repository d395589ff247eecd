#!/usr/bin/env bash
# How much letting go of the throttle pays: every track in the no-nitro mode,
# driven by the bot holding on, then under each lift rule of a grid (the bot
# lets go while faster than SPEED and sliding more than SLIDE degrees off the
# line to its next checkpoint, or within NEAR of a checkpoint where the road
# bends by more than BEND degrees). Prints, per track, the time held on, the
# best rule's time and the gain, then the best single rule over all tracks.
#
#   bash bench/race/throttle_gain.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/bin/skidlark"
[[ -x "$game" ]] || { echo "no $game: build the game first" >&2; exit 1; }

rules=(hold)
for speed in 100 130 160 190 220; do
  for slide in 30 45 60 80 180; do
    for near in "0,180" "250,60" "250,90" "400,45" "400,60" "600,45"; do
      [[ $slide == 180 && $near == "0,180" ]] && continue
      rules+=("$speed,$slide,$near")
    done
  done
done

jobs=()
for rule in "${rules[@]}"; do
  for world in 1 2 3 4 5; do
    for track in 1 2 3 4 5 6 7 8 9; do
      jobs+=("$rule $world $track")
    done
  done
done
echo "${#rules[@]} rules x 45 tracks = ${#jobs[@]} races" >&2

# One line per race: rule world track finished time.
export game
printf '%s\n' "${jobs[@]}" | xargs -P "$(nproc)" -L 1 sh -c '
  lift=""; [ "$0" = hold ] || lift="--lift $0"
  out=$("$game" race --world "$1" --track "$2" --mode x --json $lift 2>/dev/null || true)
  finished=0; case $out in *"\"finished\":true"*) finished=1;; esac
  time=$(printf "%s" "$out" | sed -n "s/.*\"time\":\"\([0-9.]*\)\".*/\1/p")
  echo "$0 $1 $2 $finished ${time:-60.00}"' \
| awk '
  { t = $4 ? $5 : 60; key = $2 "-" $3; time[$1, key] = t; total[$1] += t; tracks[key] = 1; rule[$1] = 1 }
  END {
    printf "%-6s %8s %8s %7s  %s\n", "track", "held", "best", "gain", "rule (speed,slide,near,bend)"
    n = 0
    for (w = 1; w <= 5; ++w) for (k = 1; k <= 9; ++k) {
      key = w "-" k; held = time["hold", key]; best = held; which = "hold"
      for (r in rule) if (time[r, key] < best) { best = time[r, key]; which = r }
      gain = (held - best) / held * 100; sum += gain; ++n
      if (gain > top) top = gain
      printf "%-6s %8.2f %8.2f %6.1f%%  %s\n", key, held, best, gain, which
    }
    bestRule = "hold"
    for (r in rule) if (total[r] < total[bestRule]) bestRule = r
    printf "\nbest rule per track: mean gain %.2f %%, largest %.2f %%\n", sum / n, top
    printf "best single rule over all tracks: %s, %.2f s against %.2f s held on (%+.2f %%)\n",
      bestRule, total[bestRule], total["hold"], (total["hold"] - total[bestRule]) / total["hold"] * 100
  }'
