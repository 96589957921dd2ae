# The AppStream validator's tags this project accepts, each for its reason;
# sourced by installed-files.sh.
#
# url-homepage-missing: the project has no web page of its own; the metadata
#   names none rather than one that does not exist.
# cid-contains-uppercase-letter: the id is the desktop entry's and the icons'
#   installed file name (org.tolvy.Mines.desktop, org.tolvy.Mines.png), which
#   menus, panels and players' pinned launchers refer to; renaming it would
#   orphan them.
# unknown-tag developer: AppStream 1.0 asks for the developer element, which
#   the validator before 1.0 (Debian 12's) does not know yet.
appstream_accepted='url-homepage-missing|cid-contains-uppercase-letter|unknown-tag developer'

# Reads appstreamcli validate's output on stdin; prints the tags not accepted.
appstream_unaccepted() {
    grep -E '^[EWIP]: ' | grep -vE "^[EWIP]: [^ ]+: (\S+:)?[0-9]*:? *($appstream_accepted)( |$)" || true
}
