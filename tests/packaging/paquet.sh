#!/usr/bin/env bash
# Builds the Debian package from a plain release build of the program (the
# test build carries the sanitizers, which do not belong in a package), then
# checks its files, its dependencies and lintian's verdict.
# paquet.sh SOURCE WORK LIST
set -euo pipefail
source=$1
work=$2
list=$3

cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTARVELO_TESTS=OFF -DTARVELO_SANITIZE=OFF -DTARVELO_BENCH=OFF >/dev/null
cmake --build "$work/build"
rm -rf "$work/deb"
(cd "$work/build" && cpack -G DEB -B "$work/deb" >/dev/null)
debs=("$work"/deb/tarvelo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]
deb=${debs[0]}
echo "package: $deb"

echo "--- files"
diff -u <(sed 's|^|/usr/|' "$list") \
    <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | LC_ALL=C sort)

echo "--- dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
names=$(sed 's/ ([^)]*)//g; s/, */\n/g' <<<"$depends")
status=0
# The modules' libraries count too: the package must bring what they load.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 \
    libqt6charts6 libqt6printsupport6 qt6-translations-l10n; do
    if ! grep -qxF "$package" <<<"$names"; then
        echo "missing dependency: $package"
        status=1
    fi
done
# A sanitized or test build would pull these in.
if grep -qE "libasan|libubsan|libgtest|libqt6test" <<<"$depends"; then
    echo "dependency of a test build"
    status=1
fi
[ "$(dpkg-deb -f "$deb" Section)" = education ]

echo "--- lintian"
lintian --fail-on error --display-level '>=warning' "$deb" || status=1
exit $status
