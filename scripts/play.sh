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
stop_server() {
  # Runs on every exit: a server that died already is no failure of the game.
  if [[ -n $server_pid ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT

if [[ -x build/bin/skidlark-server ]]; then
  build/bin/skidlark-server --listen "127.0.0.1:$port" --db "sqlite:$data/server.db" \
    >"$data/server.log" 2>&1 &
  server_pid=$!
  healthy=0
  for _ in $(seq 50); do
    if curl -fs "http://127.0.0.1:$port/healthz" >/dev/null 2>&1; then
      healthy=1
      break
    fi
    kill -0 "$server_pid" 2>/dev/null || break  # it stopped: no use waiting
    sleep 0.1
  done
  if ((!healthy)); then
    echo "The race server did not start on port $port; its log ($data/server.log) ends:" >&2
    tail -n 5 "$data/server.log" >&2 || true
    echo "Another program may hold the port: set SKIDLARK_PORT to a free one and try again." >&2
    exit 1
  fi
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
