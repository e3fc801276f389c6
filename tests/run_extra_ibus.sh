#!/usr/bin/env bash
# Runs the tests labelled ibus against a real IBus: a private X display, D-Bus session,
# dconf database and home folder whose IBus preloads the US keyboard, Wubi
# (table:wubi-jidian86) and Pinyin (libpinyin).
#   tests/run_extra_ibus.sh BUILD_DIR [command [arguments...]]
# Without a command it runs "ctest -L ibus" in BUILD_DIR; a command (a benchmark, a shell)
# runs in the same surroundings instead.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
shift || true

for tool in ibus-daemon gsettings gdbus Xvfb dbus-launch; do
  command -v "$tool" >/dev/null || { echo "run_extra_ibus: $tool is missing (./kx installs it)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/kx-ibus.XXXXXX)
pids=()
cleanup() {
  local p i
  # Last started first: the daemon (its engines and config service leave with its bus),
  # then the session bus, then the display.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for p in "${pids[@]}"; do
    for _ in $(seq 40); do kill -0 "$p" 2>/dev/null || break; sleep 0.05; done
  done
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
unset IBUS_ADDRESS GTK_IM_MODULE
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

display=""
for n in $(seq 171 210); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "run_extra_ibus: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")

# The user's engines, as IBus's preferences store them (dconf, started by the session bus).
export GSETTINGS_BACKEND=dconf
gsettings set org.freedesktop.ibus.general preload-engines "['xkb:us::eng', 'table:wubi-jidian86', 'libpinyin']"

ibus-daemon --panel=disable --emoji-extension=disable >"$work/ibus.log" 2>&1 &
pids+=($!)

ibus_address=""
ibus_has() {
  [ -n "$ibus_address" ] && gdbus call --address "$ibus_address" --dest org.freedesktop.DBus \
    --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}
for _ in $(seq 300); do
  file=$(ls "$XDG_CONFIG_HOME"/ibus/bus/* 2>/dev/null | head -n 1 || true)
  [ -n "$file" ] && ibus_address=$(sed -n 's/^IBUS_ADDRESS=//p' "$file")
  ibus_has org.freedesktop.IBus && ibus_has org.freedesktop.IBus.Config && break
  sleep 0.05
done
if ! ibus_has org.freedesktop.IBus.Config; then
  echo "run_extra_ibus: IBus did not come up" >&2
  cat "$work/ibus.log" >&2
  exit 1
fi

# KX's windows type through Qt's IBus module.
export QT_IM_MODULE=ibus XMODIFIERS=@im=ibus KX_INPUT_METHOD_TEST_RUN=ibus

status=0
if [ $# -gt 0 ]; then
  "$@" || status=$?
else
  echo "== tests against IBus on $DISPLAY"
  (cd "$build" && ctest --output-on-failure -L ibus) || status=$?
fi
[ $status -eq 0 ] || { echo "--- ibus log" >&2; tail -n 30 "$work/ibus.log" >&2; }
exit $status
