#!/usr/bin/env python3
"""Start to first paint: from spawning the program to the page's first animation frame.

One measurement per call, in whatever display and D-Bus session it runs in; run.sh gives every run a
fresh Xvfb and a fresh D-Bus session.
  python3 start_to_paint.py <program>            -> ms until a one-line page has painted
  python3 start_to_paint.py <program> <ui dist>  -> ms until the UI's home page has painted
"""
import os
import subprocess
import sys
import tempfile
import time

from page_server import PageServer
from ui_server import UiServer

PAGE = """<!doctype html><html><body><h1>Talvo</h1><script>
requestAnimationFrame(() => requestAnimationFrame(() =>
  fetch("/result", {method: "POST", body: "{}"})));
</script></body></html>"""

# Reports once the home screen is in the main area and two animation frames have passed.
HOME_PAINTED = """new MutationObserver((_, observer) => {
  if (!document.querySelector("main")?.children.length) return;
  observer.disconnect();
  requestAnimationFrame(() => requestAnimationFrame(() => {
    const request = new XMLHttpRequest();
    request.open("POST", "/result");
    request.send("{}");
  }));
}).observe(document, {subtree: true, childList: true});"""


def main():
    server = UiServer(sys.argv[2], HOME_PAINTED) if len(sys.argv) > 2 else PageServer(PAGE)
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=f"{home}/d", XDG_STATE_HOME=f"{home}/s",
                   TALVO_DEV_URL=server.url)
        started = time.monotonic()
        process = subprocess.Popen([sys.argv[1]], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            server.next_report(timeout=60)
            print(round((time.monotonic() - started) * 1000))
        finally:
            process.terminate()
            process.wait()


if __name__ == "__main__":
    main()
