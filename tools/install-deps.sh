#!/bin/sh
# Installs the Debian packages the build and the tests need; quick and
# silent when they are all there already. Needs root (or sudo) on a fresh machine.
set -e
packages="cmake make g++ python3 googletest libgtest-dev g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
wine wine64 fonts-wine xvfb xdotool imagemagick lame espeak-ng ffmpeg icoutils clang libclang-rt-14-dev
libtomlplusplus-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav"
# The Windows suite's sessions build their window-state helper against Xlib.
packages="$packages libx11-dev"
# The Windows kit is a zip; its test unpacks it.
packages="$packages zip unzip"
# The kit's guides: Markdown made into HTML pages.
packages="$packages lowdown"
# Pictures in the maker (decode, resize, encode).
packages="$packages libstb-dev"
# Benchmarks: Google Benchmark, the peer codec, instruction counts.
packages="$packages libbenchmark-dev ncompress valgrind time"
# The web player: the core in WebAssembly, and a headless browser for its tests.
packages="$packages emscripten node-acorn chromium"
# The French locale's source, which the tests compile to run Wine in French.
packages="$packages locales"
# The code's layout (make format).
packages="$packages clang-format"
# npm installs the browser tests' pinned packages; a node from elsewhere may bring its own.
command -v npm >/dev/null 2>&1 || packages="$packages npm"
missing=""
for package in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $package" ;;
  esac
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends $missing
