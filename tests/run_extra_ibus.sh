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

. "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"
kx_session_begin ibus
unset IBUS_ADDRESS GTK_IM_MODULE

kx_session_display 171 210
kx_session_dbus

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
