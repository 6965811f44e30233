#!/bin/sh
# Installs the browser tests' pinned npm packages (npm ci) into DIR, only
# when the lock file changed since the last install there.
#   tests/web/install-packages.sh DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
if ! cmp -s "$here/package-lock.json" "$1/node_modules/.package-lock-source.json" 2>/dev/null; then
  cp "$here/package.json" "$here/package-lock.json" "$1/"
  (cd "$1" && npm ci --no-audit --no-fund --loglevel=error) || exit 1
  cp "$here/package-lock.json" "$1/node_modules/.package-lock-source.json"
fi
