#!/usr/bin/python3
# Prints the accessibility tree of one process as a screen reader reads it
# over the AT-SPI bus: one JSON object per line with the node's path of child
# indices, role, name, description, screen rectangle and number of children. The
# cells of a node with the table interface are left out; its row and column
# counts are given instead.
#
#   atspitree.py PID
import json
import sys

import pyatspi


def extents(node):
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return [box.x, box.y, box.width, box.height]
    except NotImplementedError:
        return None


def walk(node, path):
    entry = {
        "path": path,
        "role": node.getRoleName(),
        "name": node.name,
        "description": node.description,
        "rect": extents(node),
        "children": node.childCount,
    }
    try:
        table = node.queryTable()
    except NotImplementedError:
        table = None
    if table is not None:
        entry["table"] = [table.nRows, table.nColumns]
        print(json.dumps(entry, ensure_ascii=False))
        return
    print(json.dumps(entry, ensure_ascii=False))
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, path + [index])


def main():
    pid = int(sys.argv[1])
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            walk(app, [])
            return 0
    print("no application with process id %d on the accessibility bus" % pid, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
