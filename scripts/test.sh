#!/usr/bin/env bash
# Builds everything and runs every test: a warnings-as-errors build, then an
# AddressSanitizer/UBSan build, both against a throwaway PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DSKIDLARK_WERROR=ON
cmake --build build -j "$jobs"
bash scripts/with-postgres.sh ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

# The sanitizer build reuses the first build's generated assets.
cmake -S . -B build-asan -G Ninja -DSKIDLARK_WERROR=ON -DSKIDLARK_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug -DSKIDLARK_BENCH=OFF -DSKIDLARK_GENERATE_ASSETS=OFF \
  -DSKIDLARK_ASSET_DIR="$PWD/build/assets"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  SKIDLARK_PG_PORT=55433 bash scripts/with-postgres.sh \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900 -LE slow
