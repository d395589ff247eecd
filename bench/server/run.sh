#!/usr/bin/env bash
# Race server benchmark, loopback only: download.php and create.php with 64
# connections on a database of a million runs, next to nginx serving a small
# static file in the same run, and the rank cost at a thousand and a million
# runs. nginx and wrk are installed here, for the benchmark only.
#
#   bash bench/server/run.sh [BUILD_DIR]     (default: build)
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
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [[ -n "$nginx_pid" ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/small" "$work/large" "$work/www" "$work/nginx"
chmod a+rx "$work" "$work/www"  # nginx's workers read the file as an unprivileged user
echo "== seeding"
"$bin/server_bench_seed" "sqlite:$work/small/race.db" 1000 1000 "$work/small" 2>/dev/null
"$bin/server_bench_seed" "sqlite:$work/large/race.db" "$runs" $((runs / 10)) "$work/large" 2>/dev/null

echo "== rank cost"
"$bin/server_rank_cost" "sqlite:$work/small/race.db" "sqlite:$work/large/race.db" 2>/dev/null

port=$((20000 + RANDOM % 20000))
"$bin/skidlark-server" --listen "127.0.0.1:$port" --db "sqlite:$work/large/race.db" --rate 0 \
  --register-rate 0 --sync "$sync" --seed-dir "" 2>"$work/server.log" &
server_pid=$!

# A small static file, the size of a typical opponent answer's head.
head -c 1100 /dev/zero | tr '\0' 'a' >"$work/www/small.txt"
chmod a+r "$work/www/small.txt"
nport=$((port + 1))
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

for _ in $(seq 100); do
  curl -fs "http://127.0.0.1:$port/healthz" >/dev/null 2>&1 && curl -fs "http://127.0.0.1:$nport/small.txt" >/dev/null 2>&1 && break
  sleep 0.1
done

threads=$(( $(nproc) / 3 > 2 ? $(nproc) / 3 : 2 ))
lua=bench/server/post.lua
echo "== nginx, small static file ($threads wrk threads, 64 connections, ${seconds}s)"
wrk -t"$threads" -c64 -d"${seconds}s" --latency "http://127.0.0.1:$nport/small.txt" | grep -E 'Requests/sec|50%|99%|Latency|Non-2xx'
echo "== download.php"
wrk -t"$threads" -c64 -d"${seconds}s" --latency -s "$lua" "http://127.0.0.1:$port/download.php" -- "$work/large/download.txt" | grep -E 'Requests/sec|50%|99%|Latency|Non-2xx'
echo "== nginx again"
wrk -t"$threads" -c64 -d"${seconds}s" --latency "http://127.0.0.1:$nport/small.txt" | grep -E 'Requests/sec|50%|99%|Latency|Non-2xx'
echo "== create.php (sync=$sync)"
wrk -t"$threads" -c64 -d"${seconds}s" --latency -s "$lua" "http://127.0.0.1:$port/create.php" -- "$work/large/create.txt" | grep -E 'Requests/sec|50%|99%|Latency|Non-2xx'
curl -fs "http://127.0.0.1:$port/metrics" | grep -E '^skidlark_(runs|players|errors_total\{script="(create|download)\.php"\})'
