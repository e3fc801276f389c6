#!/usr/bin/env bash
# Runs the whole test suite headless: a private X display, D-Bus session and PulseAudio
# server with one null sink, a private settings folder; then CTest.
#   tests/run_headless.sh BUILD_DIR [ctest arguments...]
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
shift || true
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

. "$top/tests/desktop_session.sh"
kx_session_begin test
# X display for the tests that need a real window system, and a private D-Bus session.
kx_session_display 90 130
kx_session_dbus

# PulseAudio with one null sink: the sound tests play for real against it.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --load=module-null-sink --load=module-native-protocol-unix >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null 2>&1 || { echo "run_headless: PulseAudio did not start" >&2; cat "$work/pulse.log" >&2; exit 1; }

export KX_TEST_HEADLESS=1
cd "$build"
status=0
set +e
ctest --output-on-failure -j2 "$@" 2>&1 | tee "$work/ctest.out"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1

# Extra runs that need their own desktop services (input-method frameworks) hook in here.
for extra in "$top"/tests/run_extra_*.sh; do
  [ -e "$extra" ] || continue
  bash "$extra" "$build" 2>&1 | tee -a "$work/ctest.out"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
done
set -e

# One closing line over all the runs.
awk '/tests passed, [0-9]+ tests? failed out of/ {
       for (i = 1; i <= NF; i++) { if ($i == "failed") f += $(i - 2); if ($i == "of") t += $(i + 1) }
     }
     END { printf "total: %d passed, %d failed\n", t - f, f }' "$work/ctest.out"
exit $status
