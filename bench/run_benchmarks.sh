#!/usr/bin/env bash
# Runs every benchmark program headless and prints their figures.
set -euo pipefail
build=${1:?build folder}
export QT_QPA_PLATFORM=offscreen KX_DIR="$build/KX"
work=$(mktemp -d /tmp/kx-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
status=0
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
