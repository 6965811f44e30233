#!/bin/sh
# Builds the web player into OUTPUT (static files only):
#   web/build.sh BUILD_DIR OUTPUT [JOBS [PLAYER_EXE]]
# PLAYER_EXE, the Windows build's stripped quizplayer.exe, goes beside the
# studio's quizmake.
# Debian's emscripten keeps its library cache read-only under /usr/share; this
# build gets a configuration of its own whose cache lives in BUILD_DIR, so
# the system libraries are compiled there once (on a clean cache this is most
# of the first build's time) and reused afterwards.
set -eu
build=$(realpath -m "${1:?usage: build.sh BUILD_DIR OUTPUT [JOBS]}")
output=$(realpath -m "${2:?usage: build.sh BUILD_DIR OUTPUT [JOBS]}")
jobs=${3:-2}
player=${4:+$(realpath -m "$4")}
source_dir=$(dirname "$(realpath "$0")")
mkdir -p "$build/cache" "$output"
config="$build/emscripten.config"
{
  sed -e '/^FROZEN_CACHE/d' -e '/^CACHE *=/d' /usr/share/emscripten/.emscripten
  printf '\nFROZEN_CACHE = False\nCACHE = %s\n' "'$build/cache'"
} > "$config.new"
mv "$config.new" "$config"
export EM_CONFIG="$config"
# emscripten builds its libraries in parallel on every core unless told.
export EMCC_CORES="$jobs"
# emscripten's optimizer needs acorn, which Debian installs for its own node.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source_dir" -B "$build/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DQUIZ_WEB_OUTPUT="$output" -DQUIZ_PLAYER_EXE="${player:-}" >/dev/null
cmake --build "$build/cmake" -j "$jobs"
