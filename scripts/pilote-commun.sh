# Sourced by the scripts that drive the game's window under a virtual X
# server (play-series.sh, screenshots.sh, bilan-screenshots.sh): the tree's
# root, the folder for the pictures, and the build of a driver.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Prints the folder given, made and absolute; a new temporary one if none.
dossier_sortie() {
  local dossier="${1:-$(mktemp -d)}"
  mkdir -p "$dossier"
  (cd "$dossier" && pwd)
}

# A new temporary folder made the working one, in `work`.
entrer_dans_dossier_neuf() {
  work="$(mktemp -d)"
  cd "$work"
}

# Installs what the driver needs (an option of install-deps.sh), then builds
# the driver's target in `build`: TARVELO_BUILD if it names a build folder
# already configured with the tests (any build type), else build-e2e.
construire_pilote() {
  "$here/scripts/install-deps.sh" "$1"
  build="${TARVELO_BUILD:-$here/build-e2e}"
  if [ -z "${TARVELO_BUILD:-}" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_TESTS=ON >/dev/null
  fi
  cmake --build "$build" --target "$2"
  build="$(cd "$build" && pwd)"
}
