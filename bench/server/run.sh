#!/usr/bin/env bash
# Race server benchmark, loopback only: download.php and create.php with 64
# connections on a database of a million runs, next to nginx serving a small
# static file in the same run, and the rank cost at a thousand and a million
# runs. nginx and wrk are installed here, for the benchmark only.
#
#   bash bench/server/run.sh [BUILD_DIR]     (default: build)
#
# Under scripts/with-postgres.sh (SKIDLARK_TEST_PG set) the same runs follow
# on PostgreSQL; SKIDLARK_PG_FSYNC=on makes that cluster flush its commits,
# as a production one does, so its create.php figures mean the same.
#
# SKIDLARK_BENCH_RUNS (1000000), SKIDLARK_BENCH_SECONDS (10),
# SKIDLARK_BENCH_SYNC (full: every answered upload is on disk).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${SKIDLARK_BENCH_RUNS:-1000000}
seconds=${SKIDLARK_BENCH_SECONDS:-10}
sync=${SKIDLARK_BENCH_SYNC:-full}
bin="$build/bin"

if ! command -v wrk >/dev/null || ! command -v nginx >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q --no-install-recommends nginx-light wrk >/dev/null
fi

work=$(mktemp -d /tmp/skidlark-bench.XXXXXX)
server_pid=""
nginx_pid=""
stop_server() {
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
cleanup() {
  stop_server
  [[ -n "$nginx_pid" ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

port=$((20000 + RANDOM % 20000))
nport=$((port + 1))
threads=$(( $(nproc) / 3 > 2 ? $(nproc) / 3 : 2 ))
lua=bench/server/post.lua

# wrk LABEL URL [BODIES]: requests/s and latency of 64 connections.
load() {
  local label=$1 url=$2 bodies=${3:-}
  echo "== $label ($threads wrk threads, 64 connections, ${seconds}s)"
  if [[ -n "$bodies" ]]; then
    wrk -t"$threads" -c64 -d"${seconds}s" --latency -s "$lua" "$url" -- "$bodies"
  else
    wrk -t"$threads" -c64 -d"${seconds}s" --latency "$url"
  fi | grep -E 'Requests/sec|50%|99%|Latency|Non-2xx'
}

# serve DB_TARGET: the race server on it, answering once /healthz does.
serve() {
  "$bin/skidlark-server" --listen "127.0.0.1:$port" --db "$1" --rate 0 --register-rate 0 --sync "$sync" \
    --seed-dir "" 2>>"$work/server.log" &
  server_pid=$!
  for _ in $(seq 600); do
    curl -fs "http://127.0.0.1:$port/healthz" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the server did not start" >&2
  return 1
}

# race DB_TARGET BODIES_DIR: both scripts, each right after nginx.
race() {
  serve "$1"
  load "nginx, small static file" "http://127.0.0.1:$nport/small.txt"
  # The first pass reads every run it hands out from a database just loaded;
  # the second is the steady state of a server that has been running.
  load "download.php, first pass" "http://127.0.0.1:$port/download.php" "$2/download.txt"
  load "download.php" "http://127.0.0.1:$port/download.php" "$2/download.txt"
  load "nginx again" "http://127.0.0.1:$nport/small.txt"
  load "create.php (sync=$sync)" "http://127.0.0.1:$port/create.php" "$2/create.txt"
  curl -fs "http://127.0.0.1:$port/metrics" | grep -E '^skidlark_(runs|players|errors_total\{script="(create|download)\.php"\})'
  stop_server
}

# A small static file, the size of a typical opponent answer's head.
mkdir -p "$work/small" "$work/large" "$work/www" "$work/nginx"
chmod a+rx "$work" "$work/www"  # nginx's workers read the file as an unprivileged user
head -c 1100 /dev/zero | tr '\0' 'a' >"$work/www/small.txt"
chmod a+r "$work/www/small.txt"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 100000;
  client_body_temp_path $work/nginx;
  proxy_temp_path $work/nginx;
  fastcgi_temp_path $work/nginx;
  uwsgi_temp_path $work/nginx;
  scgi_temp_path $work/nginx;
  server { listen 127.0.0.1:$nport; root $work/www; }
}
CONF
nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" &
nginx_pid=$!

# boards LABEL SMALL LARGE BODIES: a database of a thousand runs and one of
# $runs, and the rank cost on both; the large one's request bodies go to BODIES.
boards() {
  mkdir -p "$4/small"
  echo "== seeding $1"
  "$bin/server_bench_seed" "$2" 1000 1000 "$4/small" 2>/dev/null
  "$bin/server_bench_seed" "$3" "$runs" $((runs / 10)) "$4" 2>/dev/null
  sync  # a gigabyte just written would otherwise still be on its way out during the uploads
  echo "== rank cost, $1"
  "$bin/server_rank_cost" "$2" "$3" 2>/dev/null
}

boards SQLite "sqlite:$work/small/race.db" "sqlite:$work/large/race.db" "$work/large"
echo "== SQLite, $runs runs"
race "sqlite:$work/large/race.db" "$work/large"

if [[ -n "${SKIDLARK_TEST_PG:-}" ]]; then
  # Two more databases on the throwaway cluster.
  small_pg=${SKIDLARK_TEST_PG/\/skidlark_test\?/\/bench_small?}
  large_pg=${SKIDLARK_TEST_PG/\/skidlark_test\?/\/bench_large?}
  psql -q "$SKIDLARK_TEST_PG" -c "CREATE DATABASE bench_small" -c "CREATE DATABASE bench_large" >/dev/null
  mkdir -p "$work/pg"
  boards PostgreSQL "$small_pg" "$large_pg" "$work/pg"
  echo "== PostgreSQL, $runs runs (fsync ${SKIDLARK_PG_FSYNC:-off})"
  race "$large_pg" "$work/pg"
fi
