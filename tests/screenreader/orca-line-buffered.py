#!/usr/bin/python3
# Runs Orca with its debug log written line by line: Orca leaves the file
# block-buffered, so what it has just spoken would reach the file only
# kilobytes later. Arguments as for orca; --debug-file is required.
import builtins
import runpy
import sys

orca = "/usr/bin/orca"
arguments = sys.argv[1:]
log = arguments[arguments.index("--debug-file") + 1]
realOpen = builtins.open


def lineBufferedLog(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return realOpen(file, mode, buffering, *args, **kwargs)


builtins.open = lineBufferedLog
sys.argv = [orca] + arguments
runpy.run_path(orca, run_name="__main__")
