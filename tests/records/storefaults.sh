#!/usr/bin/env bash
# The real game and its settings store under faults and odd environments, on
# the current X display. Each fault case starts from a settings file holding a
# level, both options and three best times, breaks something, then checks that
# a save reports failure exactly when nothing was stored, that the game still
# starts, takes a click and closes normally, and that every value stored
# before is unchanged.
#
#   storefaults.sh TOLVY-MINES STOREWRITER
#
# Permissions do not bind root, so as root the permission cases run as user
# nobody. The full disk case mounts a small tmpfs and is skipped, saying so,
# where mounting is not permitted.
set -euo pipefail
title='Tolvy经典扫雷中文版'
fixtures=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
chmod 755 "$work"
mkdir -p "$work/bin" "$work/runtime" "$work/runtime-user"
cp "$1" "$work/bin/tolvy-mines"
cp "$2" "$work/bin/storewriter"
game=$work/bin/tolvy-mines
writer=$work/bin/storewriter

pids=()
mounts=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
    done
    for point in "${mounts[@]}"; do
        umount "$point" 2>/dev/null || true
    done
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# How to run as a user that permissions bind.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    chown nobody "$work/runtime-user"
fi
chmod 700 "$work/runtime" "$work/runtime-user"
export XDG_RUNTIME_DIR=$work/runtime
run_as=()

failed=0
case_name=
fail() {
    echo "FAIL: $case_name: $*" >&2
    [ -s "$work/log" ] && sed 's/^/  game: /' "$work/log" >&2
    failed=1
}

settings_file() { echo "$1/Quadrel的扫雷/用户设置.conf"; }

# base CONFIG_HOME: the settings file every fault case starts from.
base() {
    mkdir -p "$1/Quadrel的扫雷"
    cp "$fixtures/full-settings.conf" "$(settings_file "$1")"
}
base "$work/model"
expected=$("$writer" dump "$work/model")

dump() { "${run_as[@]}" "$writer" dump "$1"; }
fingerprint() { if [ -e "$1" ] || [ -L "$1" ]; then sha256sum "$1" 2>/dev/null || readlink "$1"; else echo none; fi; }

# store_best CONFIG_HOME EXPECTED-EXIT: saves a best time through the store
# as a second program would; the exit tells whether it says it was stored.
store_best() {
    local status=0
    "${run_as[@]}" "$writer" store "$1" 初级 "1秒;新" || status=$?
    [ "$status" -eq "$2" ] || fail "the best time's save exited $status, not $2"
}

# start_game [ENV-ARGUMENT...]: starts the game with the environment changed
# as env would (each -u before every assignment) and waits for its window (game_pid, game_window).
game_pid=
game_window=
start_game() {
    local runtime=()
    [ ${#run_as[@]} -gt 0 ] && runtime=(XDG_RUNTIME_DIR="$work/runtime-user")
    "${run_as[@]}" env "$@" "${runtime[@]}" "$game" >>"$work/log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    game_window=
    for _ in $(seq 300); do
        game_window=$(xdotool search --all --onlyvisible --pid "$game_pid" --name "^$title\$" 2>/dev/null | head -n1 || true)
        [ -n "$game_window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$game_window" ] || fail "the game showed no window"
}

# wait_windows PID COUNT: waits up to 10 s until the game shows that many windows.
wait_windows() {
    for _ in $(seq 100); do
        [ "$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l)" -eq "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

# finish_game PID WINDOW: flags a cell with a right click, closes the window
# with Esc and checks that the game ended normally. With check_title set, the
# window's WM_NAME must read as the title first; with choose_beginner set,
# 设置 → 初级 is chosen from the keyboard before closing.
check_title=
choose_beginner=
finish_game() {
    local pid=$1 window=$2 status=0
    if [ -n "$window" ]; then
        xdotool mousemove --window "$window" 40 100 click 3
        if [ -n "$choose_beginner" ]; then
            xdotool windowfocus "$window" key alt+m 2>/dev/null || true
            wait_windows "$pid" 2 || fail "the 设置 menu did not open"
            xdotool key b
            wait_windows "$pid" 1 || fail "the 设置 menu did not close"
        fi
        if [ -n "$check_title" ]; then
            local name
            name=$(LC_ALL=C.UTF-8 xprop -id "$window" -notype WM_NAME 2>&1 || true)
            [ "$name" = "WM_NAME = \"$title\"" ] || fail "WM_NAME reads $name"
        fi
        xdotool windowfocus "$window" key Escape 2>/dev/null || true
        for _ in $(seq 300); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            fail "the game did not close within 30 s"
        fi
    fi
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the game exited $status"
}

# play [ENV-ARGUMENT...]: the game started, played and closed.
play() {
    : >"$work/log"
    start_game "$@"
    finish_game "$game_pid" "$game_window"
}

# unchanged CONFIG_HOME FINGERPRINT: the file as it was, and its values too.
unchanged() {
    [ "$(fingerprint "$(settings_file "$1")")" = "$2" ] || fail "the settings file changed"
    [ "$(dump "$1")" = "$expected" ] || fail "the stored values changed: $(dump "$1" | tr '\n' ' ')"
}

# values_kept CONFIG_HOME [BEST-TIME]: the values as before, the beginner's
# best time the one given (the first one unless told).
values_kept() {
    local want=$expected
    [ $# -gt 1 ] && want=${want/初级=5秒;甲/初级=$2}
    [ "$(dump "$1")" = "$want" ] || fail "the stored values are: $(dump "$1" | tr '\n' ' ')"
}

begin() {
    case_name=$1
    echo "case: $case_name"
}

# A fault where nothing can be stored: the save says so, the game plays, and
# the file is exactly as before. Runs with run_as as set by the caller.
nothing_stored() {
    local config=$1 before
    before=$(fingerprint "$(settings_file "$config")")
    store_best "$config" 3
    unchanged "$config" "$before"
    play XDG_CONFIG_HOME="$config"
    unchanged "$config" "$before"
}

begin "settings file read-only"
config=$work/readonly-file
base "$config"
chmod 444 "$(settings_file "$config")"
[ ${#as_user[@]} -gt 0 ] && chown -R nobody "$config"
run_as=("${as_user[@]}")
nothing_stored "$config"
run_as=()

begin "settings folder read-only"
config=$work/readonly-folder
base "$config"
[ ${#as_user[@]} -gt 0 ] && chown -R nobody "$config"
chmod 555 "$config/Quadrel的扫雷"
run_as=("${as_user[@]}")
nothing_stored "$config"
run_as=()

begin "XDG_CONFIG_HOME a regular file"
config=$work/regular-file
echo "not a folder" >"$config"
store_best "$config" 3
play XDG_CONFIG_HOME="$config"
[ "$(cat "$config")" = "not a folder" ] || fail "the file in place of the folder changed"

begin "full file system while a best time is saved"
config=$work/full
mkdir -p "$config"
if mount -t tmpfs -o size=128k tmpfs "$config" 2>/dev/null; then
    mounts+=("$config")
    base "$config"
    dd if=/dev/zero of="$config/filler" bs=4k 2>/dev/null || true
    nothing_stored "$config"
    leftovers=$(ls -A "$config/Quadrel的扫雷")
    [ "$leftovers" = "用户设置.conf" ] || fail "the failed saves left files behind: $leftovers"
    rm "$config/filler"
    store_best "$config" 0
    values_kept "$config" "1秒;新"
    umount "$config"
    mounts=()
else
    echo "SKIP: $case_name: mounting a tmpfs is not permitted here"
fi

# A damaged file: what can be read is kept, saves go through, the rest of the
# file stays as it was.
damaged() {
    local config=$1
    values_kept "$config"
    store_best "$config" 0
    values_kept "$config" "1秒;新"
    play XDG_CONFIG_HOME="$config"
    values_kept "$config" "1秒;新"
}

begin "1 MiB of random bytes after the values"
config=$work/random
base "$config"
head -c 1048576 /dev/urandom >>"$(settings_file "$config")"
damaged "$config"
# Comments and blank lines go; the unreadable lines stay.
[ "$(stat -c %s "$(settings_file "$config")")" -gt 1000000 ] || fail "the unreadable bytes were thrown away"

begin "the file replaced by 1 MiB of random bytes"
config=$work/replaced
mkdir -p "$config/Quadrel的扫雷"
head -c 1048576 /dev/urandom >"$(settings_file "$config")"
store_best "$config" 0
play XDG_CONFIG_HOME="$config"
[ "$(dump "$config" | grep '^初级=')" = "初级=1秒;新" ] || fail "the saved best time is not there"
[ "$(dump "$config" | head -n 1)" = "级别==2" ] || fail "the first run's level was not stored at exit"

begin "one line of 32 MiB after the values"
config=$work/huge-line
base "$config"
head -c 33554432 /dev/zero | tr '\0' x >>"$(settings_file "$config")"
damaged "$config"
[ "$(stat -c %s "$(settings_file "$config")")" -gt 33554432 ] || fail "the long line was thrown away"

begin "settings file a symlink loop"
config=$work/loop
mkdir -p "$config/Quadrel的扫雷"
ln -s 用户设置.conf "$(settings_file "$config")"
# The loop leads nowhere and holds nothing: the save puts a file in its place.
store_best "$config" 0
play XDG_CONFIG_HOME="$config"
[ -f "$(settings_file "$config")" ] && [ ! -L "$(settings_file "$config")" ] || fail "no file in the loop's place"
[ "$(dump "$config" | grep '^初级=')" = "初级=1秒;新" ] || fail "the saved best time is not there"

begin "settings file a symlink into another folder"
config=$work/linked
base "$work/dotfiles"
mkdir -p "$config/Quadrel的扫雷"
ln -s ../../dotfiles/Quadrel的扫雷/用户设置.conf "$(settings_file "$config")"
store_best "$config" 0
play XDG_CONFIG_HOME="$config"
[ -L "$(settings_file "$config")" ] || fail "the link was replaced by a file"
values_kept "$work/dotfiles" "1秒;新"

begin "two copies at once"
config=$work/two
base "$config"
: >"$work/log"
# Both copies open, a best time saved by each meanwhile (at the same moment),
# then both closed: what each stores at exit leaves the records be.
start_game XDG_CONFIG_HOME="$config"
first_pid=$game_pid first_window=$game_window
start_game XDG_CONFIG_HOME="$config"
second_pid=$game_pid second_window=$game_window
"$writer" store "$config" 初级 "1秒;新" &
one=$!
"$writer" store "$config" 高级 "99秒;另一个" &
other=$!
wait "$one" || fail "the first copy's best time was not stored"
wait "$other" || fail "the second copy's best time was not stored"
# The first copy switches to 初级 and closes first; the copy closed last decides the level.
choose_beginner=1
finish_game "$first_pid" "$first_window"
choose_beginner=
[ "$(dump "$config" | head -n 1)" = "级别==1" ] || fail "the first copy stored: $(dump "$config" | tr '\n' ' ')"
finish_game "$second_pid" "$second_window"
want=${expected/初级=5秒;甲/初级=1秒;新}
want=${want/高级=150秒;丁/高级=99秒;另一个}
[ "$(dump "$config")" = "$want" ] || fail "the stored values are: $(dump "$config" | tr '\n' ' ')"

# The environment: each starts from the same file, and from no file at all.
environment() {
    begin "$1"
    shift
    local config=$work/env-$RANDOM
    base "$config"
    play "$@" XDG_CONFIG_HOME="$config"
    values_kept "$config"
    # A first run, where the player picks 初级 before closing.
    config=$work/env-$RANDOM
    choose_beginner=1
    play "$@" XDG_CONFIG_HOME="$config"
    choose_beginner=
    [ -f "$(settings_file "$config")" ] || fail "no settings file at $(settings_file "$config"): $(find "$config")"
    [ "$(dump "$config" | head -n 1)" = "级别==1" ] || fail "the first run stored: $(dump "$config" | tr '\n' ' ')"
}

check_title=1
environment "POSIX locale (LANG=C, LC_ALL=C)" LANG=C LC_ALL=C
check_title=
environment "HOME unset" -u HOME
environment "no accessibility bus" -u AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
environment "no XDG_RUNTIME_DIR" -u XDG_RUNTIME_DIR

begin "HOME and XDG_CONFIG_HOME unset"
# Qt then takes / for the home folder, which a user may not write: the game plays on.
run_as=("${as_user[@]}")
play -u HOME -u XDG_CONFIG_HOME
run_as=()

begin "texts under the POSIX locale"
config=$work/posix-texts
base "$config"
LANG=C LC_ALL=C "$writer" store "$config" 初级 "1秒;张;三" || fail "not stored under LANG=C"
values_kept "$config" "1秒;张;三"
grep -q '^初级 = "1秒;张;三"$' "$(settings_file "$config")" || fail "the text was written as: $(grep 初级 "$(settings_file "$config")")"

[ "$failed" -eq 0 ] || exit 1
echo "every case passed"
