#!/usr/bin/env bash
# What learning a track pays: race_optimise on every track (the no-nitro
# mode, and the nitro mode unless --x-only), ten tracks at once, then one
# table and its summary. With OUT_DIR, every board's ladder of house-run plans
# goes there (<pool>-w<W>-t<T>-<k>.plan and <pool>-w<W>-t<T>.times).
#
#   bash bench/race/optimise.sh [BUILD_DIR] [OUT_DIR] [--x-only]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-}"
nitro="--nitro"
[[ "${3:-}" == "--x-only" ]] && nitro=""
opt="$build/bin/race_optimise"
[[ -x "$opt" ]] || { echo "no $opt: build it first" >&2; exit 1; }
[[ -n "$out" ]] && mkdir -p "$out"

echo "command: bash bench/race/optimise.sh $*"
began=$(date +%s)
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
export opt nitro out
for world in 1 2 3 4 5; do
  for track in 1 2 3 4 5 6 7 8 9; do
    echo "$world $track"
  done
done | xargs -P 10 -L 1 sh -c '
  "$opt" --world "$0" --track "$1" $nitro ${out:+--plans-out "$out"} || echo "FAILED $0 $1" >&2' \
  | grep '^ROW' > "$rows"
took=$(( $(date +%s) - began ))
# The raw figures stay beside the plans, one line a board.
[[ -n "$out" ]] && cp "$rows" "$out/optimise.rows"

awk -v took="$took" '
  {
    mode = $2; key = $3 "-" $4; k = mode SUBSEP key
    for (i = 5; i <= NF; ++i) { split($i, kv, "="); val[k, kv[1]] = kv[2] }
    seen[mode] = 1
  }
  function table(mode,   w, t, key, k, h) {
    printf "\n%s mode (gains in %% of the time held on; g-6/g+6: every lift shifted; jit: each lift off by its own -6..+6, mean of 24;\n", mode == "x" ? "No-nitro" : "Nitro"
    printf "ctrl: the same search with 1-2 frame lifts; chaos: sd of the finish under 24 single one-frame lifts; wall: %% of frames on a wall)\n"
    printf "%-5s %6s %6s %6s %6s %6s %6s %6s %6s %6s %5s %5s %5s %5s %s\n", "track", "hold", "best", "gain", "g-6", "g+6", "jit",
      "ctrl", "cjit", "chaos", "wallH", "wallB", "lifts", "rungs", mode == "nitro" ? "boost  trouble" : "trouble"
    for (w = 1; w <= 5; ++w) for (t = 1; t <= 9; ++t) {
      key = w "-" t; k = mode SUBSEP key
      if (!((k, "hold") in val)) { printf "%-5s missing\n", key; continue }
      printf "%-5s %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %5.1f %5.1f %5d %3d%s", key,
        val[k, "hold"], val[k, "best"], val[k, "gain"], val[k, "gm6"], val[k, "gp6"], val[k, "jit"],
        val[k, "cgain"], val[k, "cjit"], val[k, "chaos"], val[k, "wallhold"], val[k, "wallbest"],
        val[k, "lifts"], val[k, "rungs"], val[k, "even"] ? "  " : " u"
      if (mode == "nitro") printf " %6.2f", val[k, "boostgain"]
      printf "  %s\n", (val[k, "troubled"] + 0 > 0) ? val[k, "troubled"] " races (hold " val[k, "holdrescue"] ", best " val[k, "bestrescue"] ")" : "none"
    }
  }
  function summary(mode,   w, t, k, n, j, jits, c5, c1, beat, i, tmp, order, holdOf, worst, sumjit) {
    n = 0
    for (w = 1; w <= 5; ++w) for (t = 1; t <= 9; ++t) {
      k = mode SUBSEP (w "-" t)
      if (!((k, "hold") in val)) continue
      jits[++n] = val[k, "jit"] + 0; keyOf[n] = w "-" t; holdOf[n] = val[k, "hold"] + 0
      if (val[k, "chaos"] + 0 <= 0.5) ++c5
      if (val[k, "chaos"] + 0 <= 1) ++c1
      if (val[k, "jit"] + 0 > val[k, "cjit"] + 0) ++beat
      if (val[k, "troubled"] + 0 > 0) ++trouble
      if (val[k, "even"] + 0 == 0) ++uneven
      if (mode == "nitro") { bg[n] = val[k, "boostgain"] + 0; if (bg[n] >= 3) ++boost3 }
      wallB[n] = val[k, "wallbest"] + 0; if (wallB[n] <= 2) ++wall2
    }
    if (n == 0) return
    for (i = 1; i <= n; ++i) order[i] = jits[i]
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (order[j] < order[i]) { tmp = order[i]; order[i] = order[j]; order[j] = tmp }
    printf "\n%s summary over %d tracks:\n", mode == "x" ? "No-nitro" : "Nitro", n
    printf "  jittered gain: min %.2f %%, median %.2f %%; above the control search on %d tracks\n", order[1], (n % 2 ? order[(n + 1) / 2] : (order[n / 2] + order[n / 2 + 1]) / 2), beat + 0
    printf "  chaos <= 0.5 %%: %d tracks, <= 1 %%: %d tracks; best plan on a wall <= 2 %% of the race: %d tracks\n", c5 + 0, c1 + 0, wall2 + 0
    if (mode == "nitro") {
      for (i = 1; i <= n; ++i) order[i] = bg[i]
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (order[j] < order[i]) { tmp = order[i]; order[i] = order[j]; order[j] = tmp }
      printf "  best boost placement (every boost shifted -6/+6) against the first chance: min %.2f %%, median %.2f %%, >= 3 %% on %d tracks\n", order[1], order[int((n + 1) / 2)], boost3 + 0
    }
    # The five slowest tracks held on, and world 5.
    for (i = 1; i <= n; ++i) idx[i] = i
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (holdOf[idx[j]] > holdOf[idx[i]]) { tmp = idx[i]; idx[i] = idx[j]; idx[j] = tmp }
    printf "  five slowest tracks (held on): "
    for (i = 1; i <= 5 && i <= n; ++i) printf "%s %.2f s jit %.2f %%%s", keyOf[idx[i]], holdOf[idx[i]], jits[idx[i]], i < 5 ? "; " : "\n"
    printf "  world 5: "
    for (i = 1; i <= n; ++i) if (substr(keyOf[i], 1, 1) == "5") printf "%s jit %.2f %%  ", keyOf[i], jits[i]
    printf "\n  tracks with a rescued or unfinished race: %d; ladders with fewer than 4 rungs or uneven steps (u): %d\n", trouble + 0, uneven + 0
    trouble = 0; uneven = 0; boost3 = 0; wall2 = 0
  }
  END {
    if ("x" in seen) { table("x") }
    if ("nitro" in seen) { table("nitro") }
    if ("x" in seen) { summary("x") }
    if ("nitro" in seen) { summary("nitro") }
    printf "\nwall-clock time: %d s (%d min %d s), 10 tracks at once\n", took, took / 60, took % 60
  }' "$rows"
