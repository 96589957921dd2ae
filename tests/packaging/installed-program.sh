#!/usr/bin/env bash
# On the current X display, starts the given program as a fresh user would
# (settings and caches in a scratch folder), waits for its window, presses F1
# and checks the page handed to the desktop's opener (a stand-in xdg-open that
# only records it), then closes the window with Esc. Then once more on a
# desktop with no program for HTML: F1 shows the page in the program's own
# window, and Esc on the game still ends it.
set -euo pipefail
program=$1
expected_page=$2
title='Tolvy经典扫雷中文版'

work=$(mktemp -d)
pid=
stop() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/log" ] && sed 's/^/program: /' "$work/log" >&2
    exit 1
}
# The player's bare F1 for xdotool: the keycode of the X key that holds it.
# Given the name, xdotool may choose a level of the key that needs a modifier
# and press that too (with xkb-data 2.48, whose F1 key holds F1 on four
# levels, it sent Alt+F1).
f1=$(python3 -c 'import ctypes
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
print(x11.XKeysymToKeycode(display, 0xffbe) if display else 0)' 2>/dev/null || echo 0)
[ "${f1:-0}" -ge 10 ] || f1=F1

# wait_for SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

mkdir -p "$work/bin" "$work/config" "$work/cache" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >"$work/opened"
OPENER
# The desktop's program for HTML as xdg-mime names it; none once no-html-program exists.
cat >"$work/bin/xdg-mime" <<QUERY
#!/bin/sh
[ -e "$work/no-html-program" ] || echo browser.desktop
QUERY
chmod +x "$work/bin/xdg-open" "$work/bin/xdg-mime"

start() {
    PATH="$work/bin:$PATH" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
        XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
        "$program" >"$work/log" 2>&1 &
    pid=$!
    wait_for 60 find_window || fail "$program showed no window titled $title"
    echo "the window of $program is shown"
}

window=
find_window() {
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1)
    [ -n "$window" ]
}
ended() { ! kill -0 "$pid" 2>/dev/null; }
escape_ends_it() {
    xdotool windowfocus "$window" key Escape 2>/dev/null || true
    wait_for 30 ended || fail "Esc did not close the window"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    echo "Esc closes it"
}

start

# Keys go to the focused window; there is no window manager to give focus.
press_f1() {
    xdotool windowfocus "$window" key "$f1" 2>/dev/null || true
    wait_for 5 test -s "$work/opened"
}
wait_for 60 press_f1 || fail "F1 handed no page to the opener"
opened=$(head -n1 "$work/opened")
[ "$opened" = "file://$expected_page" ] || fail "F1 opened $opened, not file://$expected_page"
echo "F1 opens $opened"

escape_ends_it

echo "== no program for HTML on the desktop"
touch "$work/no-html-program"
rm -f "$work/opened"
start
help_title='Tolvy扫雷帮助'
help_shown() { xdotool search --onlyvisible --name "^$help_title\$" >/dev/null 2>&1; }
press_f1_for_window() {
    xdotool windowfocus "$window" key "$f1" 2>/dev/null || true
    wait_for 5 help_shown
}
wait_for 60 press_f1_for_window || fail "F1 showed no window titled $help_title"
[ ! -e "$work/opened" ] || fail "F1 handed the page to xdg-open with no program for HTML"
echo "F1 shows the page in the program's own window"
escape_ends_it
