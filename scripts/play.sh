#!/usr/bin/env bash
# Builds the game and its race server, starts the server on its embedded
# SQLite database, and plays: in a window where a display exists, otherwise
# headless for a few seconds, writing a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"

data=${SKIDLARK_DATA_DIR:-"$HOME/.local/share/skidlark"}
mkdir -p "$data"
port=${SKIDLARK_PORT:-8080}

server_pid=""
if [[ -x build/bin/skidlark-server ]]; then
  build/bin/skidlark-server --listen "127.0.0.1:$port" --db "sqlite:$data/server.db" \
    >"$data/server.log" 2>&1 &
  server_pid=$!
  trap '[[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    curl -fs "http://127.0.0.1:$port/healthz" >/dev/null 2>&1 && break
    sleep 0.1
  done
fi

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  build/bin/skidlark --data-dir "$data" --server "http://127.0.0.1:$port/"
else
  shot="$data/screenshot.png"
  echo "No display found: running the game headless for 5 seconds."
  build/bin/skidlark --headless --frames 300 --screenshot "$shot" --data-dir "$data" \
    --server "http://127.0.0.1:$port/"
  echo "Screenshot written to $shot"
fi
