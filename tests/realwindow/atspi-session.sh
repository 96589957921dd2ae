#!/usr/bin/env bash
# Runs a command with an accessibility bus of its own, inside a session bus
# (dbus-run-session) on the test's X display: the programs the command
# starts export their accessibility trees there, to be read over AT-SPI.
#
#   dbus-run-session -- atspi-session.sh COMMAND [ARGUMENT...]
set -euo pipefail

launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "atspi-session.sh: at-spi2-core and python3-pyatspi are needed (scripts/install-deps.sh test)" >&2
    exit 1
fi

"$launcher" --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null || true; wait "$bus" 2>/dev/null || true' EXIT

# Programs look for the accessibility bus when they start: it must be there.
for _ in $(seq 600); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true; then
        break
    fi
    sleep 0.05
done

set +e
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
status=$?
set -e
exit "$status"
