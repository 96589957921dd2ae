#!/usr/bin/env bash
# Builds the Debian packages of the game with the distribution's own tools:
# installs the build dependencies that debian/control names (apt-get
# build-dep), copies the source tree (the files git tracks or would track, so
# no build folders) to a folder of its own, and runs dpkg-buildpackage there:
# the source package and the binary packages (tolvy-mines and its debug
# symbols, tolvy-mines-dbgsym). The results, and the build's log, go to
# build-package/. With --install, apt-get then installs the package.
#
# Usage: scripts/build-package.sh [--install] [--out DIR]
#   --install   install the built package with apt-get (through sudo unless root)
#   --out DIR   put the results in DIR instead of build-package/
# DEB_BUILD_OPTIONS and the other variables of dpkg-buildpackage are passed on.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

install=no
out=$top/build-package
while [ $# -gt 0 ]; do
    case $1 in
        --install) install=yes; shift ;;
        --out) out=$(realpath -m "$2"); shift 2 ;;
        *) sed -n '2,/^set /p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
apt_get() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@"
}

# The tools and the build dependencies, when any is missing.
if ! command -v dpkg-buildpackage >/dev/null || ! command -v git >/dev/null ||
   ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    echo "Installing the build dependencies of debian/control"
    apt_get update
    apt_get install --no-install-recommends dpkg-dev git
    apt_get build-dep --no-install-recommends "$top"
fi

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvy-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
source=$work/tolvy-mines-$version
mkdir "$source"
# What git tracks, and new files it does not ignore, as they are now.
mapfile -d '' files < <(git -C "$top" ls-files -z --cached --others --exclude-standard)
present=()
for file in "${files[@]}"; do
    [ -e "$file" ] || [ -L "$file" ] && present+=("$file")
done
cp --parents --no-dereference -t "$source" "${present[@]}"
# Every file dated as the change log's newest entry: the package's files are
# dated so (dpkg-deb clamps later dates to it), but a file older than it, from
# an earlier checkout, would keep its own date.
find "$source" -exec touch --no-dereference --date="@$(dpkg-parsechangelog -S Timestamp)" {} +
[ -f "$source/debian/rules" ] || { echo "build-package.sh: the copy of the source tree has no debian/rules" >&2; exit 1; }

echo "dpkg-buildpackage in $source (log: $out/tolvy-mines_${version}_$arch.build)"
mkdir -p "$out"
log=$out/tolvy-mines_${version}_$arch.build
if ! (cd "$source" && dpkg-buildpackage -us -uc) >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "build-package.sh: dpkg-buildpackage failed; the whole log is $log" >&2
    exit 1
fi
for file in "$work"/*; do
    [ -f "$file" ] && cp "$file" "$out/"
done
echo "Built in $out:"
(cd "$out" && ls -1 tolvy-mines*_"$version"[._]*)

if [ "$install" = yes ]; then
    echo "Installing tolvy-mines $version with apt-get"
    apt_get install "$out/tolvy-mines_${version}_$arch.deb"
fi
