#!/usr/bin/env bash
# Installs, from Debian 12's own packages, everything the game, the race
# server, the asset generators, the tests and the benchmarks need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git curl
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev
  libopenal-dev libsndfile1-dev lame
  libcurl4-openssl-dev
  libsqlite3-dev sqlite3
  nlohmann-json3-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev libpng-dev
  libmicrohttpd-dev nettle-dev
  libicu-dev
  libpq-dev postgresql
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  xvfb xauth imagemagick
  xdg-utils
  libegl1 libgl1-mesa-dri libgles2
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=""
  [[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
