#!/usr/bin/env python3
"""Where the time goes from spawning the program to the home page's first paint.

Each run spawns the program (or the bare WebKitGTK peer) on a fresh home folder with the UI build served
from loopback, and puts the marks of three sources on one clock, in ms since the spawn: the program's own
log lines (their time stamps), the start times of WebKit's processes (/proc), and the page's navigation
and resource timings. Prints a markdown table of the medians. Run it in a display and D-Bus session of its
own (bench/launcher/at-rest.sh runs it with the local platform up):
  python3 start_trace.py <program> <peer> <ui dist> [runs]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from datetime import datetime

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bridge"))
from ui_server import UiServer  # noqa: E402

# Posted once the home screen is in the main area and two animation frames have passed, with the page's
# own timings as epoch milliseconds.
REPORT_MARKS = """(() => {
  let domReady = 0;
  document.addEventListener("DOMContentLoaded", () => (domReady = performance.now()));
  new MutationObserver((_, observer) => {
    if (!document.querySelector("main")?.children.length) return;
    observer.disconnect();
    const homeInMain = performance.now();
    requestAnimationFrame(() => requestAnimationFrame(() => {
      const origin = performance.timeOrigin;
      const navigation = performance.getEntriesByType("navigation")[0];
      const scripts = performance.getEntriesByType("resource").filter((entry) => /\\/assets\\/index-.*\\.js$/.test(entry.name));
      const at = (ms) => origin + ms;
      const marks = {
        "navigation start": at(0),
        "document received": at(navigation.responseEnd),
        "first script received": scripts.length ? at(Math.max(...scripts.map((entry) => entry.responseEnd))) : null,
        "first script run (DOMContentLoaded)": domReady ? at(domReady) : null,
        "home screen in the page": at(homeInMain),
        "home screen painted (two frames later)": at(performance.now()),
      };
      const request = new XMLHttpRequest();
      request.open("POST", "/result");
      request.send(JSON.stringify(marks));
    }));
  }).observe(document, {subtree: true, childList: true});
})();"""

# The program's log lines that mark its own steps, by a fragment of their message.
PROGRAM_MARKS = {"GTK started (first log line)": "starting: version=", "window and web view created": "web view compositing"}
LOG_STAMP = re.compile(r"^\[(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d+)\]")
TICKS = os.sysconf("SC_CLK_TCK")


def boot_time() -> float:
    with open("/proc/stat") as stat:
        return next(float(line.split()[1]) for line in stat if line.startswith("btime"))


def descendants(pid: int) -> list[int]:
    found, queue = [], [pid]
    while queue:
        parent = queue.pop()
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    text = stat.read()
            except OSError:
                continue
            if int(text[text.rindex(")") + 2 :].split()[1]) == parent:
                found.append(int(entry))
                queue.append(int(entry))
    return found


def process_starts(root: int) -> dict[str, float]:
    """Epoch seconds at which each WebKit process below `root` started (to the clock tick)."""
    starts = {}
    for pid in descendants(root):
        try:
            with open(f"/proc/{pid}/comm") as comm, open(f"/proc/{pid}/stat") as stat:
                name, text = comm.read().strip(), stat.read()
        except OSError:
            continue
        if name.startswith("WebKit"):
            ticks = int(text[text.rindex(")") + 2 :].split()[19])
            starts[f"{name} started"] = boot_time() + ticks / TICKS
    return starts


def one_run(binary: str, dist: str) -> dict[str, float]:
    server = UiServer(dist, REPORT_MARKS)
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=f"{home}/d", XDG_STATE_HOME=f"{home}/s",
                   XDG_CONFIG_HOME=f"{home}/c", TALVO_DEV_URL=server.url, NO_AT_BRIDGE="1")
        log = open(os.path.join(home, "out.log"), "w+")
        spawned = time.time()
        process = subprocess.Popen([binary], env=env, stdout=log, stderr=subprocess.DEVNULL)
        try:
            page = server.next_report(timeout=90)
            starts = process_starts(process.pid)
        finally:
            process.terminate()
            process.wait()
            server.close()
        log.seek(0)
        marks = {name: seconds * 1000 for name, seconds in starts.items()}
        for line in log:
            stamp = LOG_STAMP.match(line)
            for name, fragment in PROGRAM_MARKS.items():
                if stamp and fragment in line and name not in marks:
                    marks[name] = datetime.strptime(stamp.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp() * 1000
        marks.update({name: value for name, value in page.items() if value is not None})
        return {name: value - spawned * 1000 for name, value in marks.items()}


def main():
    program, peer, dist = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    traces = {"program": [], "peer": []}
    for _ in range(runs):  # alternating, so both see the same load
        traces["program"].append(one_run(program, dist))
        traces["peer"].append(one_run(peer, dist))
    medians = {}
    for who, runs_of in traces.items():
        names = {name for run in runs_of for name in run}
        medians[who] = {name: statistics.median(run[name] for run in runs_of if name in run) for name in names}
    order = sorted(medians["program"], key=medians["program"].get)
    order += sorted((name for name in medians["peer"] if name not in order), key=medians["peer"].get)
    print(f"| step (ms since spawn, median of {runs}) | program | peer |")
    print("|---|---|---|")
    for name in order:
        cells = [f"{medians[who][name]:.0f}" if name in medians[who] else "" for who in ("program", "peer")]
        print(f"| {name} | {cells[0]} | {cells[1]} |")


if __name__ == "__main__":
    main()
