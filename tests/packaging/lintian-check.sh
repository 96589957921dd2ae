#!/usr/bin/env bash
# Lintian, the distribution's own checker, on the .changes of a full build
# (the source package and the binary packages), down to its pedantic,
# informational and experimental tags: any tag it shows fails, but those the
# package's overrides silence. Every override needs a reason in a comment
# above it. An override marked "Not on every release:" in that comment names a
# tag that only some releases' lintian shows (their policy versions, their
# AppStream validator): where it goes unused, lintian's unused-override for
# it is expected too, and where that lintian does not know the tag at all, its
# alien-tag for the override.
#
#   lintian-check.sh CHANGES DEBIAN_DIR
set -euo pipefail
changes=$1
debian=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is needed (scripts/install-deps.sh test)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The overrides: each with a reason; the release-dependent ones noted.
: >"$work/release-dependent"
for overrides in "$debian/source/lintian-overrides" "$debian/"*.lintian-overrides; do
    [ -f "$overrides" ] || continue
    reason=
    while IFS= read -r line; do
        case $line in
            "") reason= ;;
            "#"*) reason="$reason $line" ;;
            *)
                tag=${line#*: }
                tag=${tag%% *}
                [ -n "$reason" ] || fail "the override of $tag in ${overrides#"$debian/"} gives no reason above it"
                case $reason in *"Not on every release:"*) echo "$tag" >>"$work/release-dependent" ;; esac
                echo "overridden: $line"
                reason= ;;
        esac
    done <"$overrides"
done

echo "lintian $(dpkg-query -W -f '${Version}' lintian) --pedantic --display-info --display-experimental ${changes##*/}"
lintian --fail-on none --pedantic --display-info --display-experimental --tag-display-limit 0 "$changes" \
    >"$work/lintian" 2>"$work/lintian.err" || { cat "$work/lintian.err" >&2; fail "lintian did not run"; }
cat "$work/lintian"
shown=$(grep -E '^[EWIPXO]: ' "$work/lintian" || true)
unexpected=
while IFS= read -r line; do
    [ -n "$line" ] || continue
    if [[ $line =~ ^[IE]:\ [^\ ]+(\ source)?:\ (unused-override|alien-tag)\ ([^ ]+) ]] &&
       grep -qx "${BASH_REMATCH[3]}" "$work/release-dependent"; then
        echo "expected here: $line"
        continue
    fi
    unexpected="$unexpected"$'\n'"$line"
done <<<"$shown"
[ -z "$unexpected" ] || fail "lintian shows tags not overridden:$unexpected"
grep -vE 'running with root privileges' "$work/lintian.err" >&2 || true
echo "lintian shows no tag but those overridden"
