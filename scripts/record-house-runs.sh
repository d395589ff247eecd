#!/usr/bin/env bash
# Records the race server's house runs into server/seed (or the folder
# given), each race driven by the real race scene headless.
#
#   scripts/record-house-runs.sh PLANS_DIR [BUILD_DIR] [SEED_DIR]
#       the ladder: every rung of every board from a folder of input plans
#       named <pool>-w<W>-t<T>-<k>.plan (k = 1, the holding line, up to the
#       best plan found; 4 to 8 a board, the rungs the server seeds), into
#       <pool>-w<W>-t<T>-<k>.txt
#   scripts/record-house-runs.sh --bot [BUILD_DIR] [SEED_DIR]
#       one bot run a board, as rung 1
#
# Pools: "nitro" (game mode "") and "x". A seed file holds the time text on
# line 1 and the run text on line 2. Every run is checked as the server
# checks an upload (skidlark-server check-run), and a board's rung times
# must fall strictly from rung 1 up. A board that fails in any way keeps
# its old files; the script says why and exits non-zero at the end.
# JOBS (default 8) boards are recorded at once; NITRO (default 3) boosts
# are held in the nitro pool.
set -euo pipefail
cd "$(dirname "$0")/.."

plans=""
if [[ ${1:-} == --bot ]]; then
  shift
elif [[ -n ${1:-} && -d ${1:-} ]]; then
  plans=$(cd "$1" && pwd)
  shift
else
  echo "usage: $0 PLANS_DIR [BUILD_DIR] [SEED_DIR] | $0 --bot [BUILD_DIR] [SEED_DIR]" >&2
  exit 2
fi
build=${1:-build}
seed=${2:-server/seed}
game="$build/bin/skidlark"
checker="$build/bin/skidlark-server"
for tool in "$game" "$checker"; do
  [[ -x $tool ]] || { echo "no $tool: build the game and the server first" >&2; exit 1; }
done
mkdir -p "$seed"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export game checker seed plans work NITRO=${NITRO:-3}

# Records one board into $work/<board>/ and, when every rung holds, puts
# its files in the seed folder in place of the board's old ones.
record_board() {
  local pool=$1 world=$2 track=$3
  local board="$pool-w$world-t$track"
  local out="$work/$board"
  mkdir -p "$out"
  local mode=(--mode x)
  [[ $pool == nitro ]] && mode=(--nitro "$NITRO")
  local rungs=()
  if [[ -n $plans ]]; then
    local k=1
    while [[ -f $plans/$board-$k.plan ]]; do
      rungs+=("$k")
      k=$((k + 1))
    done
    if ((${#rungs[@]} < 4 || ${#rungs[@]} > 8)); then
      echo "$board: ${#rungs[@]} plans numbered from 1 in $plans, a ladder takes 4 to 8" >&2
      return 1
    fi
  else
    rungs=(1)
  fi
  local last="" times=()
  for k in "${rungs[@]}"; do
    local inputs=()
    [[ -n $plans ]] && inputs=(--inputs "$plans/$board-$k.plan")
    local result
    if ! result=$("$game" race --world "$world" --track "$track" "${mode[@]}" "${inputs[@]}" \
        --out "$out/run-$k.txt" --json); then
      echo "$board rung $k: the race failed ($result)" >&2
      return 1
    fi
    local time
    time=$(sed -n 's/.*"time":"\([0-9][0-9]\.[0-9][0-9]\)".*/\1/p' <<<"$result")
    if [[ $result != *'"finished":true'* || -z $time ]]; then
      echo "$board rung $k: not finished ($result)" >&2
      return 1
    fi
    local verdict
    if ! verdict=$("$checker" check-run "$pool" "$time" "$out/run-$k.txt"); then
      echo "$board rung $k ($time): the run check says $verdict" >&2
      return 1
    fi
    # Time texts have a fixed width, so they compare as text.
    if [[ -n $last && ! $time < $last ]]; then
      echo "$board rung $k: $time is not faster than rung $((k - 1))'s $last" >&2
      return 1
    fi
    last=$time
    times+=("$time")
    { printf '%s\n' "$time"; cat "$out/run-$k.txt"; } > "$out/$board-$k.txt"
  done
  for k in "${rungs[@]}"; do
    mv "$out/$board-$k.txt" "$seed/$board-$k.txt"
  done
  # What the new ladder does not hold any more: the single-run name, and
  # rungs above its top.
  rm -f "$seed/$board.txt"
  for ((k = ${#rungs[@]} + 1; k <= 8; k++)); do
    rm -f "$seed/$board-$k.txt"
  done
  echo "$board: ${times[*]}"
}
export -f record_board

failed=0
for world in 1 2 3 4 5; do
  for track in 1 2 3 4 5 6 7 8 9; do
    for pool in nitro x; do
      echo "$pool $world $track"
    done
  done
done | xargs -P "${JOBS:-8}" -n 3 bash -c 'record_board "$@"' _ || failed=1
exit $failed
