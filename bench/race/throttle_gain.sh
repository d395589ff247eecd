#!/usr/bin/env bash
# What the bot's braking and boosting pay, on every track: the time held on
# flat out (--policy dumb, no-nitro mode), the bot's time and its gain; with
# the rows of bench/race/optimise.sh (OUT_DIR/optimise.rows, or its printed
# table), the best plan's
# gain beside it and the bot's share of it (the bot should keep at least two
# thirds). Then the nitro mode: the bot's time with its boosts and what they
# gain over its no-nitro time.
#
#   bash bench/race/throttle_gain.sh [BUILD_DIR] [OPTIMISE_ROWS] [--lift RULE]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/bin/skidlark"
rows="${2:-}"
lift="${3:-} ${4:-}"
[[ -x "$game" ]] || { echo "no $game: build the game first" >&2; exit 1; }
[[ -z "$rows" || -r "$rows" ]] || { echo "cannot read $rows" >&2; exit 1; }
echo "command: bash bench/race/throttle_gain.sh $*"

# One line per race: run world track finished rescues time.
export game lift
for run in hold bot nitro; do
  for world in 1 2 3 4 5; do
    for track in 1 2 3 4 5 6 7 8 9; do
      echo "$run $world $track"
    done
  done
done | xargs -P 8 -L 1 sh -c '
  case $0 in
    hold) args="--mode x --policy dumb";;
    bot) args="--mode x $lift";;
    nitro) args="$lift";;
  esac
  out=$("$game" race --world "$1" --track "$2" --json $args 2>/dev/null || true)
  finished=0; case $out in *"\"finished\":true"*) finished=1;; esac
  rescues=$(printf "%s" "$out" | sed -n "s/.*\"rescues\":\([0-9]*\).*/\1/p")
  time=$(printf "%s" "$out" | sed -n "s/.*\"time\":\"\([0-9.]*\)\".*/\1/p")
  echo "$0 $1 $2 $finished ${rescues:-0} ${time:-60.00}"' \
| { cat; [[ -n "$rows" ]] && awk '
      # Either the raw rows or the printed table (its first table is the no-nitro one).
      $1 == "ROW" && $2 == "x" { for (i = 5; i <= NF; ++i) if ($i ~ /^gain=/) print "opt", $3, $4, substr($i, 6) }
      /^Nitro/ { nitro = 1 }
      !nitro && $1 ~ /^[1-5]-[1-9]$/ && NF > 10 { split($1, wt, "-"); print "opt", wt[1], wt[2], $4 }' "$rows"; true; } \
| awk '
  $1 == "opt" { opt[$2 "-" $3] = $4; have = 1; next }
  { key = $2 "-" $3; t[$1, key] = $6; if (!$4 || $5 > 0) bad[$1, key] = 1 }
  END {
    printf "%-6s %7s %7s %7s %7s %6s %8s %7s  %s\n", "track", "hold", "bot", "gain%", "best%", "share", "nitro", "boost%", "note"
    for (w = 1; w <= 5; ++w) for (k = 1; k <= 9; ++k) {
      key = w "-" k; h = t["hold", key]; b = t["bot", key]; n = t["nitro", key]
      gain = (h - b) / h * 100; boost = (b - n) / b * 100; sum += gain; bsum += boost; ++count
      share = "-"; note = ""
      if (key in opt && opt[key] > 0.05) {
        share = sprintf("%.2f", gain / opt[key]); osum += opt[key]
        if (gain < opt[key] * 2 / 3) note = note " below 2/3"
      }
      if (gain < 0) note = note " slower than holding"
      if (boost < 0) note = note " boosts cost time"
      if (bad["hold", key] || bad["bot", key] || bad["nitro", key]) note = note " unfinished or rescued"
      if (note != "") ++missed
      printf "%-6s %7.2f %7.2f %7.2f %7s %6s %8.2f %7.2f %s\n", key, h, b, gain, (key in opt) ? sprintf("%.2f", opt[key]) : "-", share, n, boost, note
    }
    printf "\nmean gain of the bot over holding %.2f %%", sum / count
    if (have) printf " (best plans %.2f %%)", osum / count
    printf "; boosts %.2f %% over the bot without; tracks with a note: %d\n", bsum / count, missed
  }'
