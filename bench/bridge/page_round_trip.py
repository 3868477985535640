#!/usr/bin/env python3
"""Bridge round trip from the page: N sequential invocations of a trivial sync command.

The page clock has 1 ms resolution, so calls are timed in batches of 100 and each batch's mean is
one sample. Run inside Xvfb and a D-Bus session:
  xvfb-run -a dbus-run-session -- python3 page_round_trip.py <program> [batches]
"""
import json
import os
import subprocess
import sys
import tempfile

from page_server import PageServer

PAGE = """<!doctype html><html><body><script>
(async () => {
  const host = window.__TALVO_HOST__;
  const perBatch = 100, batches = %d, samples = [];
  for (let i = 0; i < 200; i++) await host.invoke("pyrel_node_logs", {});   // warm-up
  for (let b = 0; b < batches; b++) {
    const start = performance.now();
    for (let i = 0; i < perBatch; i++) await host.invoke("pyrel_node_logs", {});
    samples.push((performance.now() - start) / perBatch);
  }
  await fetch("/result", {method: "POST", body: JSON.stringify(samples)});
})();
</script></body></html>"""


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def main():
    program = sys.argv[1]
    batches = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    server = PageServer(PAGE % batches)
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=f"{home}/d", XDG_STATE_HOME=f"{home}/s",
                   TALVO_DEV_URL=server.url, NO_AT_BRIDGE="1")
        process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            samples = server.next_report(timeout=300)
        finally:
            process.terminate()
            process.wait()
    print(json.dumps({"calls": len(samples) * 100, "median_ms": round(percentile(samples, 0.5), 4),
                      "p99_ms": round(percentile(samples, 0.99), 4)}))


if __name__ == "__main__":
    main()
