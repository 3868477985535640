#!/usr/bin/env python3
"""Transfer throughput of the headless download against curl, in alternating rounds.

   transfer_rounds.py <rounds> <program> <checked args> <unchecked args> <url> <curl output> <our install root>

For our program the transfer is timed from the first "downloading" line to the "extracting" line
(by then the SHA-256 of the whole file is known), as the lines arrive; the program's start-up is
left out, as in the running desktop program, where it is paid once. curl reports its own average
speed (`%{speed_download}`). The progress lines of the checked runs also give the message rate.
Prints one JSON object."""
import json
import shutil
import statistics
import subprocess
import sys
import time

rounds, program, checked, unchecked, url, curl_output, install_root = sys.argv[1:]


def ours(args):
    shutil.rmtree(install_root, ignore_errors=True)
    process = subprocess.Popen([program, "--invoke", "download_game", args], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    downloading, extracting, size = [], None, 0
    for line in process.stdout:
        now = time.monotonic()
        message = json.loads(line).get("message") if line.startswith("{") else None
        if not isinstance(message, dict):
            continue
        if message["status"] == "downloading":
            downloading.append(now)
        elif message["status"] == "extracting":
            extracting, size = now, message["downloaded"]
    if process.wait() != 0 or extracting is None:
        sys.exit("download_game failed")
    return size / (extracting - downloading[0]), downloading


def curl():
    result = subprocess.run(["curl", "-sf", "-o", curl_output, "-w", "%{speed_download}", url], capture_output=True,
                            text=True, check=True)
    return float(result.stdout)


speeds = {"curl": [], "checked": [], "unchecked": []}
counts, rates, gaps = [], [], []
for _ in range(int(rounds)):
    speeds["curl"].append(curl())
    speed, arrivals = ours(checked)
    speeds["checked"].append(speed)
    span = arrivals[-1] - arrivals[0]
    counts.append(len(arrivals))
    rates.append((len(arrivals) - 1) / span)
    gaps.extend(b - a for a, b in zip(arrivals, arrivals[1:]))
    speeds["unchecked"].append(ours(unchecked)[0])

print(json.dumps({
    "runs": int(rounds),
    "median_bytes_per_second": {name: statistics.median(values) for name, values in speeds.items()},
    "progress": {"median_messages": statistics.median(counts), "highest_rate": max(rates),
                 "median_gap_ms": statistics.median(gaps) * 1000, "smallest_gap_ms": min(gaps) * 1000},
}))
