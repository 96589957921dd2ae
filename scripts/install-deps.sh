#!/usr/bin/env bash
# Installs the Debian packages that building and running (run) or testing
# (test) needs, and does nothing when they are all present already.
set -euo pipefail

group=${1:-run}
run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libharfbuzz-dev qt6-qpa-plugins qt6-wayland
              fonts-noto-cjk qt6-translations-l10n)
# Release-neutral names only: each pulls in the release's own version (clang,
# libclang-rt-dev and llvm the release's default LLVM; llvm's symbolizer names
# the functions in the sanitizers' reports).
test_packages=(xvfb xdotool x11-utils openbox dbus dbus-daemon libxcb1-dev at-spi2-core python3-pyatspi gir1.2-atspi-2.0
               clang libclang-rt-dev llvm desktop-file-utils appstream dpkg-dev file locales weston lintian git debootstrap
               orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
               # The Debian package's build and checks (tests/packaging/debian-package.sh).
               debhelper devscripts blhc faketime diffoscope-minimal autopkgtest util-linux)
# The font tests draw the program under these locales.
test_locales=(C.UTF-8 en_US.UTF-8 ja_JP.UTF-8 zh_CN.UTF-8)

packages=("${run_packages[@]}")
[ "$group" = test ] && packages+=("${test_packages[@]}")

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales are generated, not installed: enable the missing ones in
# /etc/locale.gen and generate them once.
[ "$group" = test ] || exit 0
available=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8$/utf8/')
wanted=()
for name in "${test_locales[@]}"; do
    short=$(tr 'A-Z' 'a-z' <<<"$name" | sed 's/utf-8$/utf8/')
    grep -qx "$short" <<<"$available" || wanted+=("$name")
done
[ ${#wanted[@]} -eq 0 ] && exit 0
echo "Generating locales: ${wanted[*]}"
for name in "${wanted[@]}"; do
    line="$name ${name#*.}"
    if grep -qE "^# *$line\$" /etc/locale.gen; then
        "${sudo[@]}" sed -i -E "s/^# *($line)\$/\1/" /etc/locale.gen
    elif ! grep -qx "$line" /etc/locale.gen; then
        echo "$line" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
done
"${sudo[@]}" locale-gen >/dev/null
