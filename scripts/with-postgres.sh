#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster on a private socket
# directory and port, exported as SKIDLARK_TEST_PG. The cluster is removed
# when the command ends, whatever its outcome.
set -euo pipefail

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [[ -z "$pgbin" ]]; then
  echo "with-postgres: PostgreSQL is not installed (run scripts/install-deps.sh)" >&2
  exit 1
fi

dir=$(mktemp -d /tmp/skidlark-pg.XXXXXX)
port=${SKIDLARK_PG_PORT:-55432}
run_as=()
if [[ $(id -u) -eq 0 ]]; then
  chown postgres "$dir"
  run_as=(runuser -u postgres --)
fi
cleanup() {
  "${run_as[@]}" "$pgbin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

"${run_as[@]}" "$pgbin/initdb" -D "$dir/data" -U skidlark -A trust --no-sync >/dev/null
"${run_as[@]}" "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/log" -w \
  -o "-k $dir -p $port -c listen_addresses='' -c fsync=${SKIDLARK_PG_FSYNC:-off} -c max_connections=200" start >/dev/null
"${run_as[@]}" "$pgbin/createdb" -h "$dir" -p "$port" -U skidlark skidlark_test

export SKIDLARK_TEST_PG="postgresql://skidlark@/skidlark_test?host=$dir&port=$port"
"$@"
