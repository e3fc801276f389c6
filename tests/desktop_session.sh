# Shared by the headless test runs (sourced, not run): a private work folder and home,
# an X display of its own and a private D-Bus session, all ended when the script exits.
#   kx_session_begin NAME       work folder $work, private HOME and XDG folders, cleanup trap
#   kx_session_display FIRST LAST   Xvfb on the first free display number in FIRST..LAST
#   kx_session_dbus             a private session bus
# Processes started with "&" and added to the array pids are ended last-started-first.

kx_session_begin() {
  work=$(mktemp -d "/tmp/kx-$1.XXXXXX")
  pids=()
  trap kx_session_end EXIT
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

kx_session_end() {
  local p i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for p in "${pids[@]}"; do
    for _ in $(seq 40); do kill -0 "$p" 2>/dev/null || break; sleep 0.05; done
  done
  rm -rf "$work"
}

kx_session_display() {
  local n display=""
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "no free X display in $1..$2" >&2; return 1; }
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  export DISPLAY="$display"
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
}

kx_session_dbus() {
  eval "$(dbus-launch --sh-syntax)"
  pids+=("$DBUS_SESSION_BUS_PID")
}
