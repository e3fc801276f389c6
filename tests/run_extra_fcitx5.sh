#!/usr/bin/env bash
# Runs the tests labelled fcitx5 against a real fcitx5: a private X display, D-Bus session
# and home folder whose fcitx5 profile enables the US keyboard, Wubi (wbx) and Pinyin.
#   tests/run_extra_fcitx5.sh BUILD_DIR [command [arguments...]]
# Without a command it runs "ctest -L fcitx5" in BUILD_DIR; a command (a benchmark, a shell)
# runs in the same surroundings instead.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
shift || true

for tool in fcitx5 Xvfb dbus-launch dbus-send; do
  command -v "$tool" >/dev/null || { echo "run_extra_fcitx5: $tool is missing (./kx installs it)" >&2; exit 1; }
done

. "$(dirname "${BASH_SOURCE[0]}")/desktop_session.sh"
kx_session_begin fcitx5
unset IBUS_ADDRESS GTK_IM_MODULE
mkdir -p "$XDG_CONFIG_HOME/fcitx5"

# One group: the US keyboard first (fcitx5's closed state), then Wubi, Pinyin and Shuangpin;
# Pinyin is the user's default method, so a test can tell whether KX gave it back, and
# Shuangpin is one KX never opens, for the user's own choices.
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=wbx
Layout=

[Groups/0/Items/2]
Name=pinyin
Layout=

[Groups/0/Items/3]
Name=shuangpin
Layout=

[GroupOrder]
0=Default
EOF

kx_session_display 131 170
kx_session_dbus

# The IBus-compatible and Wayland front ends are not what these tests are about.
fcitx5 --disable=ibusfrontend,fcitx4frontend,wayland,waylandim >"$work/fcitx5.log" 2>&1 &
pids+=($!)
has_owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 200); do has_owner org.fcitx.Fcitx5 && break; sleep 0.05; done
if ! has_owner org.fcitx.Fcitx5; then
  echo "run_extra_fcitx5: fcitx5 did not come up" >&2
  cat "$work/fcitx5.log" >&2
  exit 1
fi

# KX's windows type through fcitx5's Qt module.
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx KX_INPUT_METHOD_TEST_RUN=fcitx5
export KX_FCITX5_PROFILE="$XDG_CONFIG_HOME/fcitx5/profile"

status=0
if [ $# -gt 0 ]; then
  "$@" || status=$?
else
  echo "== tests against fcitx5 on $DISPLAY"
  # The input-method test ends fcitx5 to read the profile it writes, so it runs last.
  (cd "$build" && ctest --output-on-failure -L fcitx5 -E test_input_method_fcitx5) || status=$?
  (cd "$build" && ctest --output-on-failure -L fcitx5 -R test_input_method_fcitx5) || status=$?
fi
[ $status -eq 0 ] || { echo "--- fcitx5 log" >&2; tail -n 30 "$work/fcitx5.log" >&2; }
exit $status
