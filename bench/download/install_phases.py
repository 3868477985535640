#!/usr/bin/env python3
"""Where the time of a whole `--invoke download_game` install goes, phase by phase.

   install_phases.py <runs> <program> <install root> <name>=<args> ...

Each phase is timed from the progress lines as they arrive: start-up (process start to the first
line), transfer and checksum (first line to "extracting"), unpacking and the install record
("extracting" to "done"), and the exit after it. The process's own CPU time (user and system, all
threads) comes from the kernel's accounting of the child. Prints one JSON object of medians per name."""
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

runs, program, install_root = int(sys.argv[1]), sys.argv[2], sys.argv[3]
builds = dict(argument.split("=", 1) for argument in sys.argv[4:])


def one_install(args):
    shutil.rmtree(install_root, ignore_errors=True)
    started = time.monotonic()
    process = subprocess.Popen([program, "--invoke", "download_game", args], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    first = extracting = done = None
    for line in process.stdout:
        now = time.monotonic()
        first = first or now
        message = json.loads(line).get("message") if line.startswith("{") else None
        if isinstance(message, dict) and message.get("status") == "extracting":
            extracting = now
        elif isinstance(message, dict) and message.get("status") == "done":
            done = now
    _, status, usage = os.wait4(process.pid, 0)
    ended = time.monotonic()
    if status != 0 or None in (first, extracting, done):
        sys.exit("download_game failed")
    return {"start-up": first - started, "transfer and checksum": extracting - first,
            "unpacking and record": done - extracting, "exit": ended - done, "whole": ended - started,
            "cpu": usage.ru_utime + usage.ru_stime}


results = {}
for name, args in builds.items():
    samples = [one_install(args) for _ in range(runs)]
    results[name] = {phase: statistics.median(sample[phase] for sample in samples) for phase in samples[0]}
print(json.dumps({"runs": runs, "phases": results}))
