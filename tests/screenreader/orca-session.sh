#!/usr/bin/env bash
# Runs a command with the screen reader listening, on the test's X display
# (xvfb-session.sh) inside a session bus (dbus-run-session): the
# accessibility bus, a window manager, speech-dispatcher speaking into a null
# sound device, and Orca with its default settings in a Chinese locale,
# writing what it speaks to the debug log named in ORCA_DEBUG_LOG. The
# command starts the programs to be heard with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
# TOLVY_KEEP_ORCA_LOG=FILE keeps a copy of Orca's whole debug log, which says
# why it spoke or kept silent at each event.
#
#   dbus-run-session -- orca-session.sh COMMAND [ARGUMENT...]
set -euo pipefail

for needed in /usr/libexec/at-spi-bus-launcher openbox orca speech-dispatcher espeak-ng; do
    if ! command -v "$needed" >/dev/null; then
        echo "orca-session.sh: $needed is missing (scripts/install-deps.sh test)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
pids=()
# Orca may be waiting on speech and not hear a polite request to end.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 30); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        stop "${pids[i]}"
    done
    if [ -n "${TOLVY_KEEP_ORCA_LOG:-}" ] && [ -f "$work/orca.log" ]; then
        cp "$work/orca.log" "$TOLVY_KEEP_ORCA_LOG"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

waitFor() { # tries, command...
    local tries=$1
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
hasBus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
waitFor 600 hasBus || { echo "orca-session.sh: no accessibility bus" >&2; exit 1; }

# An absolute path: openbox changes to the home folder before it reads the
# file, and takes its system-wide configuration, silently, when the file is
# not there.
config=$(cd "$(dirname "$0")" && pwd)/openbox-rc.xml
openbox --sm-disable --config-file "$config" >/dev/null 2>&1 &
pids+=($!)
hasManager() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
waitFor 600 hasManager || { echo "orca-session.sh: openbox did not start" >&2; exit 1; }

# Without a sound device speech-dispatcher stalls after two messages; a null
# device takes the sound.
mkdir -p "$work/speech" "$work/orca"
printf 'pcm.!default { type null }\n' >"$work/speech/.asoundrc"
cp -r /etc/speech-dispatcher "$work/speech/conf"
printf 'AudioOutputMethod "alsa"\n' >>"$work/speech/conf/speechd.conf"
HOME="$work/speech" speech-dispatcher -s -t 0 -C "$work/speech/conf" >"$work/speechd.log" 2>&1 &
pids+=($!)
hasSocket() { [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]; }
waitFor 600 hasSocket || { echo "orca-session.sh: speech-dispatcher did not start" >&2; exit 1; }

export ORCA_DEBUG_LOG="$work/orca.log"
HOME="$work/orca" LANG=zh_CN.UTF-8 LANGUAGE=zh_CN LC_ALL=zh_CN.UTF-8 \
    /usr/bin/python3 "$(dirname "$0")/orca-for-test.py" --debug-file "$ORCA_DEBUG_LOG" -u "$work/orca/prefs" \
    >"$work/orca.out" 2>&1 &
pids+=($!)
# Orca greets once it listens.
spoken() { grep -q 'SPEECH OUTPUT' "$ORCA_DEBUG_LOG" 2>/dev/null; }
if ! waitFor 900 spoken; then
    echo "orca-session.sh: Orca said nothing within 90 seconds" >&2
    tail -n 40 "$work/orca.out" "$ORCA_DEBUG_LOG" >&2 || true
    exit 1
fi

set +e
"$@"
status=$?
set -e
exit "$status"
