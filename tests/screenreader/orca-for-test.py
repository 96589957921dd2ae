#!/usr/bin/python3
# Runs Orca for the test, with two changes to how it starts:
# - its debug log is written line by line: Orca leaves the file
#   block-buffered, so what it has just spoken would reach the file only
#   kilobytes later;
# - an Orca the same user runs elsewhere (a desktop session, another test)
#   does not stop it: Orca refuses to start beside one, though the test's has
#   a display and buses of its own.
# Arguments as for orca; --debug-file is required.
import builtins
import runpy
import subprocess
import sys

orca = "/usr/bin/orca"
arguments = sys.argv[1:]
log = arguments[arguments.index("--debug-file") + 1]
realOpen = builtins.open
realPopen = subprocess.Popen


def lineBufferedLog(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return realOpen(file, mode, buffering, *args, **kwargs)


def noOtherOrcas(command, *args, **kwargs):
    if isinstance(command, str) and command.startswith("pgrep ") and command.endswith(" -x orca"):
        command = "true"
    return realPopen(command, *args, **kwargs)


builtins.open = lineBufferedLog
subprocess.Popen = noOtherOrcas
sys.argv = [orca] + arguments
runpy.run_path(orca, run_name="__main__")
