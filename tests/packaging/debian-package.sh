#!/usr/bin/env bash
# The Debian package as a player and a distribution meet it, on a fresh clone
# of the committed tree:
#  1. every command of the README's "Installing the game" section, as written
#     and in order: the package built and installed, removed again, then the
#     game installed and removed without a package; the state checked after
#     each block;
#  2. the package built there: lintian --pedantic on the .changes of the full
#     build, hardening-check on the program, blhc on the build's log;
#  3. a second build varied in path, user, time, time zone, locale, umask,
#     host name and home: its .deb files must equal the first's, byte for byte;
#  4. autopkgtest (null runner) of debian/tests against the installed package.
# Needs root (it installs packages on this machine and builds as another
# user); skips (77) without it, or when the package is installed already.
#
#   debian-package.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
package=tolvy-mines

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || skip "installing packages needs root (CI runs the tests as root)"
case $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true) in
    *" installed") skip "$package is installed on this machine already; leaving it alone" ;;
esac
head=$(git -C "$source" rev-parse HEAD 2>/dev/null) || skip "$source is not a git checkout"
for tool in lintian hardening-check blhc faketime diffoscope autopkgtest setpriv unshare; do
    command -v "$tool" >/dev/null || fail "$tool is needed (scripts/install-deps.sh test)"
done

work=$(mktemp -d)
chmod 755 "$work"
installed_by_test=false
cleanup() {
    if $installed_by_test && dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$'; then
        echo "purging $package after a failure"
        apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "$package" >/dev/null 2>&1 || true
    fi
    if [ -f "$work/tree/build-game/install_manifest.txt" ]; then
        xargs rm -f <"$work/tree/build-game/install_manifest.txt" || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
started=$SECONDS
elapsed() { echo "($(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s)"; }

git clone --quiet --no-checkout "$source" "$work/tree"
git -C "$work/tree" checkout --quiet --detach "$head"
tree=$work/tree
version=$(cd "$tree" && dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
out=$tree/build-package
deb=$out/${package}_${version}_$arch.deb

# Root on a machine without sudo runs the README's sudo lines as they stand.
mkdir -p "$work/bin"
if ! command -v sudo >/dev/null; then
    printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
    chmod +x "$work/bin/sudo"
fi
export PATH="$work/bin:$PATH"

# The README's commands: the indented lines of its "Installing the game"
# section, one block per run of them.
awk 'BEGIN { block = 1 }
     /^## Installing the game/ { inside = 1; next }
     /^## / { inside = 0 }
     inside && /^    [^ ]/ { sub(/^    /, ""); print block ": " $0; held = 1; next }
     inside && held { block++; held = 0 }' "$tree/README.md" >"$work/commands"
blocks=$(cut -d: -f1 "$work/commands" | sort -un)
[ "$(wc -w <<<"$blocks")" -eq 4 ] || { cat "$work/commands"; fail "the README's install section has not four blocks of commands"; }

installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$'; }
for block in $blocks; do
    commands=$(sed -n "s/^$block: //p" "$work/commands")
    echo "== README: $(paste -sd';' <<<"$commands") $(elapsed)"
    # A player answers yes where apt-get asks.
    (cd "$tree" && bash -euo pipefail -c "$commands" < <(yes)) >"$work/block$block.log" 2>&1 \
        || { tail -n 60 "$work/block$block.log"; fail "the README's commands failed: $commands"; }
    case $commands in
        *"build-package.sh --install"*)
            installed_by_test=true
            installed || fail "the package is not installed after: $commands"
            [ -f "$deb" ] || fail "no $deb"
            for path in /usr/games/tolvy-mines /usr/share/tolvy-mines/help.html \
                        /usr/share/applications/org.tolvy.Mines.desktop /usr/share/metainfo/org.tolvy.Mines.metainfo.xml \
                        /usr/share/doc/$package/copyright /usr/share/doc/$package/changelog.gz \
                        /usr/share/man/man6/$package.6.gz /usr/share/lintian/overrides/$package; do
                [ -e "$path" ] || fail "$path is not installed"
            done
            for size in 16 32 48 64 128 256; do
                [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/org.tolvy.Mines.png" ] || fail "no $size pixel icon"
            done
            dpkg-deb -f "$deb" Depends | tee "$work/depends" | sed 's/^/Depends: /'
            for need in fonts-noto-cjk qt6-translations-l10n 'libqt6widgets6' 'libc6'; do
                grep -q "$need" "$work/depends" || fail "Depends names no $need"
            done
            [ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "the package does not recommend qt6-wayland"
            [ -f "$out/${package}-dbgsym_${version}_$arch.deb" ] || fail "no debug symbols package"
            dpkg -L "$package" | grep -vx '/\.' >"$work/package-files"
            echo "installed: $(grep -c . "$work/package-files") paths" ;;
        *"apt-get purge"*)
            installed && fail "the package is still installed after: $commands"
            while read -r path; do
                [ -d "$path" ] && continue
                [ -e "$path" ] && fail "$path is left after the purge"
            done <"$work/package-files"
            echo "purged: none of its files is left" ;;
        *"cmake --install"*)
            [ -x /usr/local/games/tolvy-mines ] || fail "cmake --install put no program in /usr/local/games"
            [ -f /usr/local/share/tolvy-mines/help.html ] || fail "cmake --install put no help page in /usr/local/share"
            [ -f "$tree/build-game/install_manifest.txt" ] || fail "no install_manifest.txt"
            echo "installed under /usr/local: $(wc -l <"$tree/build-game/install_manifest.txt") files" ;;
        *install_manifest.txt*)
            while read -r path; do
                [ -e "$path" ] && fail "$path is left"
            done <"$tree/build-game/install_manifest.txt"
            echo "removed: none of the installed files is left" ;;
        *) fail "a block of commands the test does not know: $commands" ;;
    esac
done

echo "== the package: lintian, hardening-check, blhc $(elapsed)"
changes=$out/${package}_${version}_$arch.changes
log=$out/${package}_${version}_$arch.build
"$(dirname "$0")/lintian-check.sh" "$changes" "$tree/debian" || fail "lintian"

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/games/tolvy-mines
hardening-check "$program" | tee "$work/hardening" || true
for line in 'Position Independent Executable' 'Stack protected' 'Fortify Source functions' \
            'Read-only relocations' 'Immediate binding'; do
    grep -q "^ $line: yes" "$work/hardening" || fail "hardening-check: $line is not yes"
done
# Two lines depend on the release as well as on the package: the proof is
# then the compiler flag on every compile line of the build's log.
# A compile line: "[n/m] COMPILER ... -c FILE"; unstable's debhelper names the
# compiler with the architecture's prefix (x86_64-linux-gnu-g++).
compile_line='^\[[0-9]+/[0-9]+\] [^ ]*(c|g|clang)\+\+[^ ]* .* -c '
compiles=$(grep -E "$compile_line" "$log" | grep -c . || true)
[ "$compiles" -gt 0 ] || fail "the build's log shows no compile line"
for check in 'Stack clash protection:-fstack-clash-protection' 'Control flow integrity:-fcf-protection'; do
    line=${check%%:*} flag=${check#*:}
    grep -q "^ $line: yes" "$work/hardening" && continue
    with=$(grep -E "$compile_line" "$log" | grep -c -- " $flag" || true)
    [ "$with" -eq "$compiles" ] || fail "hardening-check: $line is not yes, and $((compiles - with)) of $compiles compile lines lack $flag"
    echo "$line: $flag on all $compiles compile lines (hardening-check cannot see it in this release's program)"
done
blhc --debian --all "$log" >"$work/blhc" 2>&1 || { cat "$work/blhc"; fail "blhc finds flags missing in the build's log"; }
echo "blhc --debian --all: nothing missing"

echo "== a second build, varied $(elapsed)"
# Another folder, deeper; another user (nobody), home, host name, time zone,
# locale and umask; the clock a year and a month ahead.
varied=$work/another/place/to/build/from
mkdir -p "$varied/tolvy-mines-$version" "$work/home"
git -C "$tree" archive HEAD | tar -x -C "$varied/tolvy-mines-$version"
find "$varied" -exec touch --no-dereference --date="@$(cd "$tree" && dpkg-parsechangelog -S Timestamp)" {} +
chown -R nobody:nogroup "$work/another" "$work/home"
locale=zh_CN.UTF-8
locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' || locale=C.UTF-8
unshare --uts bash -c '
    hostname another-build-host
    cd "$1"
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$2" USER=nobody LOGNAME=nobody \
            TZ=Pacific/Kiritimati LANG="$3" LC_ALL="$3" \
        bash -c "umask 0007; exec faketime -f +400d dpkg-buildpackage -us -uc"' \
    bash "$varied/tolvy-mines-$version" "$work/home" "$locale" >"$work/varied.log" 2>&1 \
    || { tail -n 40 "$work/varied.log"; fail "the varied build failed"; }
same=true
for name in "${package}_${version}_$arch.deb" "${package}-dbgsym_${version}_$arch.deb"; do
    if cmp -s "$out/$name" "$varied/$name"; then
        echo "$name: identical ($(sha256sum <"$out/$name" | cut -c1-16))"
    else
        same=false
        echo "$name differs; diffoscope:"
        diffoscope --text - "$out/$name" "$varied/$name" 2>&1 | head -n 300 || true
    fi
done
$same || fail "the two builds differ"

echo "== autopkgtest (null runner) against the installed package $(elapsed)"
autopkgtest --output-dir "$work/autopkgtest" "$deb" "$tree" -- null >"$work/autopkgtest.log" 2>&1 \
    && status=0 || status=$?
sed -n '/^autopkgtest .*: @@@@@@@@@@@@@@@@@@@@ summary/,$p' "$work/autopkgtest.log"
if [ "$status" -ne 0 ]; then
    tail -n 80 "$work/autopkgtest.log"
    fail "autopkgtest ended with status $status"
fi
apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "$package" >/dev/null 2>&1 || true
echo "the Debian package passes $(elapsed)"
