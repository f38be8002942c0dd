#!/usr/bin/env bash
# Installs what the build and the tests need and is not there yet (Debian 12, as root).
set -euo pipefail

debs=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
      nlohmann-json3-dev zlib1g-dev liblzma-dev libcpp-httplib-dev libsqlite3-dev libssl-dev
      chromium fonts-noto-cjk clang libclang-rt-14-dev time haxe)
# Node.js and npm drive the browser tests; a machine that already has them keeps its own.
command -v node >/dev/null 2>&1 || debs+=(nodejs)
command -v npm >/dev/null 2>&1 || debs+=(npm)

missing=()
for p in "${debs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these Debian packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The preview's player and the browser tests' packages, at the versions of their lock files.
if [ ! -f player/node_modules/@ruffle-rs/ruffle/ruffle.js ]; then
  echo "setup: installing the preview's player"
  (cd player && npm ci --no-audit --no-fund --loglevel=error)
fi
if [ ! -d tests/e2e/node_modules/playwright-core ]; then
  echo "setup: installing the browser tests' npm packages"
  (cd tests/e2e && npm ci --no-audit --no-fund --loglevel=error)
fi
