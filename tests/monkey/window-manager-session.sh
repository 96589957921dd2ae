#!/usr/bin/env bash
# Runs a command on the current X display with a window manager (openbox)
# managing its windows, as on a desktop: frames, focus, pings, and the close
# button's request, configured (openbox-rc.xml) without menus or anything
# else that random input could use to start programs or hide windows. The
# command's exit code is the script's.
#
#   window-manager-session.sh COMMAND [ARGUMENT...]
set -euo pipefail

# An absolute path: openbox quietly takes its default configuration (with its
# root menu) for a relative one it cannot find from its own folder.
config=$(cd "$(dirname "$0")" && pwd)/openbox-rc.xml
openbox --sm-disable --config-file "$config" >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true' EXIT

# The manager announces itself on the root window once it runs.
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    if ! kill -0 "$manager" 2>/dev/null; then
        echo "window-manager-session.sh: openbox did not start" >&2
        exit 1
    fi
    sleep 0.05
done

set +e
"$@"
status=$?
set -e
exit "$status"
