#!/usr/bin/env bash
# Builds the Debian package and checks it with lintian, the distribution's
# own checker: any tag it shows fails the test, down to the pedantic and
# informational ones. Only the package's overrides file may silence a tag,
# and only one of those two lowest kinds, each with a reason above it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
cpack=${2:-cpack}
overrides=$3
package=tolvy-mines

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || fail "lintian is needed (scripts/install-deps.sh test)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/${package}_*.deb)
echo "${deb##*/}"

# What may be overridden: pedantic and info tags, each with a comment line above.
previous=
while IFS= read -r line; do
    case $line in
        "" ) ;;
        "#"*) ;;
        *)
            tag=${line%% *}
            tag=${tag#"$package: "}
            case $previous in "#"*) ;; *) fail "the override of $tag gives no reason on the line above" ;; esac
            visibility=$(lintian-explain-tags "$tag" 2>/dev/null | sed -n 's/^N: *Visibility: //p')
            case $visibility in
                info | pedantic) echo "overridden ($visibility): $line" ;;
                *) fail "$tag is a tag of kind '${visibility:-unknown}': only info and pedantic tags may be overridden" ;;
            esac
            ;;
    esac
    previous=$line
done <"$overrides"

# The whole listing first: grep -q would stop reading early and, under pipefail,
# tar's broken pipe would fail the check at random.
dpkg-deb --fsys-tarfile "$deb" | tar -t >"$work/contents"
grep -qx "./usr/share/lintian/overrides/$package" "$work/contents" \
    || fail "the package does not carry its lintian overrides"

echo "lintian --pedantic --display-info --display-experimental"
# It fails only when it cannot check; the tags are read below.
lintian --fail-on none --pedantic --display-info --display-experimental --tag-display-limit 0 "$deb" \
    >"$work/lintian" 2>"$work/lintian.err" || { cat "$work/lintian.err" >&2; fail "lintian did not run"; }
cat "$work/lintian"
# Lintian runs the release's AppStream validator, which fails on any warning:
# its verdict is this release's validator's own, so the metadata in the
# package is validated again and passes when only accepted tags remain.
if grep -qE "^W: $package: appstream-metadata-validation-failed " "$work/lintian"; then
    dpkg-deb -x "$deb" "$work/root"
    appstreamcli validate --no-net "$work/root/usr/share/metainfo/"*.metainfo.xml >"$work/validate" 2>&1 || true
    cat "$work/validate"
    . "$here/appstream-accepted.sh"
    unaccepted=$(appstream_unaccepted <"$work/validate")
    [ -z "$unaccepted" ] || fail "the AppStream validator shows tags not accepted: $unaccepted"
    grep -qE '^[EWIP]: ' "$work/validate" || fail "lintian's AppStream validation failed without a tag"
    echo "appstream-metadata-validation-failed: only the accepted tags of tests/packaging/appstream-accepted.sh"
    grep -vE "^W: $package: appstream-metadata-validation-failed " "$work/lintian" >"$work/lintian.rest" || true
    mv "$work/lintian.rest" "$work/lintian"
fi
if grep -qE '^[EWIPX]: ' "$work/lintian"; then
    fail "lintian shows the tags above"
fi
grep -v 'running with root privileges' "$work/lintian.err" >&2 || true
grep -q . "$work/lintian" && fail "lintian printed something unexpected"
echo "lintian shows no tag"
