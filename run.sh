#!/usr/bin/env bash
# Installs what building and running the game need, builds it and starts it in
# the current directory: the pupils' records go to ./Eleves/ZRKT1/ below it.
# Arguments go to the game, for instance: ./run.sh --dossier ~/CE1-A
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The game opens a window: without a display it could only fail, after a build.
display_reachable() {
  if [ -n "${QT_QPA_PLATFORM:-}" ]; then
    return 0 # the caller chose Qt's platform (offscreen, vnc...)
  fi
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    case "$WAYLAND_DISPLAY" in
    /*) [ -S "$WAYLAND_DISPLAY" ] && return 0 ;;
    *) [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/$WAYLAND_DISPLAY" ] && return 0 ;;
    esac
  fi
  if [ -n "${DISPLAY:-}" ]; then
    # A local X server has its socket; a forwarded one (host:N) cannot be checked here.
    if [[ "$DISPLAY" =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]]; then
      [ -S "/tmp/.X11-unix/X${BASH_REMATCH[2]}" ] && return 0
    else
      return 0
    fi
  fi
  return 1
}
if ! display_reachable; then
  cat >&2 <<'MSG'
Aucun écran graphique : le jeu ouvre une fenêtre et ne peut pas démarrer ici.
- Lancez ./run.sh depuis un terminal ouvert dans la session graphique (bureau),
  pas depuis une console texte ni une connexion ssh sans « ssh -X ».
- Ou, pour essayer sans écran, avec un serveur X virtuel (paquet xvfb) :
    xvfb-run -a ./run.sh
No display: start ./run.sh from a terminal inside the desktop session, or use
a virtual X server: xvfb-run -a ./run.sh
MSG
  exit 1
fi

"$here/scripts/install-deps.sh"

# A build folder this user cannot write (left by root, for instance) is left
# alone: the build goes to the user's own cache folder instead.
usable() {
  local dir=$1
  if [ -e "$dir" ]; then
    [ -d "$dir" ] && [ -w "$dir" ] && [ -z "$(find "$dir" ! -writable -print -quit 2>/dev/null)" ]
  else
    [ -w "$(dirname "$dir")" ]
  fi
}
build="$here/build"
if ! usable "$build"; then
  build="${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo/build"
  echo "$here/build is not writable by $(id -un): building in $build"
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_TESTS=OFF >/dev/null
cmake --build "$build" --target tarvelo
exec "$build/tarvelo" "$@"
