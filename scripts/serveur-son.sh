#!/usr/bin/env bash
# Starts or stops a private PulseAudio sound server whose only output is a
# null sink ("tarvelo_nul"): what is played reaches the server and can be
# recorded from the sink's monitor, and nothing is heard. Everything the
# server keeps (socket, pid, cookie, log) stays in the folder given; the
# user's home and any desktop sound server are left alone. Works as root.
#
#   scripts/serveur-son.sh start <dir>   the socket is then <dir>/native
#   scripts/serveur-son.sh stop <dir>
#
# "start" exits 0 even when no server could be started: it writes the reason
# to <dir>/raison, and the sound test skips with that reason.
set -uo pipefail
action="${1:-}"
dir="${2:-}"
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop <dir>" >&2
  exit 2
fi
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
export HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir"
export PULSE_RUNTIME_PATH="$dir" PULSE_STATE_PATH="$dir/state"
unset PULSE_SERVER
socket="$dir/native"

arreter() {
  if [ -f "$dir/pid" ]; then
    pid="$(cat "$dir/pid" 2>/dev/null || true)"
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
  fi
  rm -f "$dir/pid" "$socket"
}

case "$action" in
  stop)
    arreter
    exit 0
    ;;
  start)
    arreter
    rm -f "$dir/raison" "$dir/log"
    if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
      echo "pulseaudio or pactl is not installed" >"$dir/raison"
      cat "$dir/raison"
      exit 0
    fi
    timeout 20 pulseaudio --daemonize=yes --system=no --use-pid-file=yes \
      --exit-idle-time=-1 -n --log-target="file:$dir/log" \
      --load="module-null-sink sink_name=tarvelo_nul" \
      --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
      >>"$dir/log" 2>&1
    for _ in $(seq 50); do
      if PULSE_SERVER="unix:$socket" timeout 5 pactl info >/dev/null 2>&1; then
        echo "sound server ready on unix:$socket"
        exit 0
      fi
      sleep 0.1
    done
    {
      echo "the sound server did not answer on $socket; its log ends with:"
      tail -n 5 "$dir/log" 2>/dev/null
    } >"$dir/raison"
    cat "$dir/raison"
    arreter
    exit 0
    ;;
  *)
    echo "usage: $0 start|stop <dir>" >&2
    exit 2
    ;;
esac
