#!/usr/bin/env python3
"""The real program in a real window: the page calls commands through the bridge and reports back.

Run inside Xvfb and a private D-Bus session (see CMakeLists.txt); argv[1] is the program.
"""
import http.server
import json
import os
import queue
import re
import subprocess
import sys
import tempfile
import threading
import time
import unittest

PROGRAM = None

PAGE = """<!doctype html><html><body><h1 id="state">running</h1><script>
const report = (name, value) => fetch("/result", {method: "POST", body: JSON.stringify({name, value})});
const attempt = async (command, args) => {
  try { return {ok: await window.__TALVO_HOST__.invoke(command, args)}; }
  catch (error) { return {error}; }
};
(async () => {
  const host = window.__TALVO_HOST__;
  if (!host) { await report("no-host", true); return; }
  host.listen("log://log", (event) => report("log-event", event.payload));
  await report("calls", {
    status: await attempt("pyrel_node_status", {}),
    logs: await attempt("pyrel_node_logs", {ignored: 1}),
    wrongCase: await attempt("Pyrel_Node_Status", {}),
    refused: await attempt("plugin:window|set_size", {}),
  });
  // Reports travel as separate requests and may overtake each other: the messages go in one report.
  const messages = [];
  const channel = new host.Channel((message) => messages.push(message));
  const answer = await attempt("download_game", {
    onProgress: channel, gameId: "integration", url: location.origin + "/build.bin", version: "1",
    sha256: "", launchPath: "build.bin", installRoot: "__INSTALL_ROOT__"});
  await report("channel-call", {answer, messages});
})();
</script></body></html>"""


class PageServer:
    """Serves the test page and collects what it reports."""

    def __init__(self, page):
        self.reports = queue.Queue()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body = page.encode() if self.path.startswith("/page") else b"game build bytes"
                self.send_response(200)
                self.send_header("Content-Type", "text/html" if self.path.startswith("/page") else "application/octet-stream")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def do_POST(self):
                length = int(self.headers.get("Content-Length", 0))
                outer.reports.put(json.loads(self.rfile.read(length)))
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/page.html"

    def collect(self, until, timeout=40):
        """Gathers reports until `until(reports)` holds; fails on timeout."""
        seen = []
        deadline = time.monotonic() + timeout
        while not until(seen):
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise AssertionError(f"the page did not report in time; got {seen}")
            try:
                seen.append(self.reports.get(timeout=remaining))
            except queue.Empty:
                pass
        return seen

    def close(self):
        self.server.shutdown()


def names(reports):
    return [r["name"] for r in reports]


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, HOME=self.home.name, XDG_DATA_HOME=f"{self.home.name}/data",
                        XDG_STATE_HOME=f"{self.home.name}/state", XDG_CONFIG_HOME=f"{self.home.name}/config")
        self.install_root = f"{self.home.name}/library"
        self.server = PageServer(PAGE.replace("__INSTALL_ROOT__", self.install_root))
        self.env["TALVO_DEV_URL"] = self.server.url
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
        self.server.close()
        self.home.cleanup()

    def launch(self, *arguments):
        process = subprocess.Popen([PROGRAM, *arguments], env=self.env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True)
        self.processes.append(process)
        return process

    def test_page_calls_commands_and_receives_events_and_channel_messages(self):
        first = self.launch()
        reports = self.server.collect(lambda seen: {"calls", "log-event", "channel-call"} <= set(names(seen)))
        self.assertNotIn("no-host", names(reports))
        calls = next(r["value"] for r in reports if r["name"] == "calls")
        self.assertEqual(json.dumps(calls["status"]["ok"], separators=(",", ":")),
                         '{"supported":false,"loaded":false,"started":false,"state":-2,"status":"NOT READY",'
                         '"nodeId":"","hostId":"","hostIdActive":false,"rpcPort":0,"lastError":null}')
        self.assertEqual(calls["logs"], {"ok": ""})
        self.assertEqual(calls["wrongCase"], {"error": "Command Pyrel_Node_Status not found"})
        self.assertIn("error", calls["refused"])

        # The start-up record reaches the page once, as a log event.
        start_events = [r["value"] for r in reports if r["name"] == "log-event"
                        and r["value"]["message"].startswith("oru-desk starting")]
        self.assertEqual(start_events, [{"level": "info", "message": f"oru-desk starting: version=0.1.0 pid={first.pid}"}])

        # An async command's progress arrives on the page's channel in order, then its answer.
        channel_call = next(r["value"] for r in reports if r["name"] == "channel-call")
        statuses = [message["status"] for message in channel_call["messages"]]
        self.assertEqual(statuses[0], "downloading")
        self.assertEqual(statuses[-1], "done")
        self.assertTrue(channel_call["answer"]["ok"].endswith("build.bin"), channel_call)

        # ... and the same record went once to the log file and once to standard output.
        first.terminate()
        output, _ = first.communicate(timeout=10)
        with open(f"{self.home.name}/state/gg.talvo.launcher.dev/logs/oru.log") as log:
            self.assertEqual(len(re.findall(r"oru-desk starting: version=0\.1\.0 pid=\d+\b", log.read())), 1)
        self.assertEqual(len(re.findall(r"oru-desk starting: version=0\.1\.0 pid=\d+\b", output)), 1)

    def test_second_launch_hands_over_and_exits_without_a_window(self):
        self.launch()
        self.server.collect(lambda seen: "calls" in names(seen))
        second = self.launch("--ignored-argument", "talvo://launch")
        self.assertEqual(second.wait(timeout=20), 0)
        time.sleep(0.5)
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, check=True).stdout
        self.assertEqual(tree.count('"Talvo Games & Clubs"'), 1, tree)
        self.assertIsNone(self.processes[0].poll(), "the first instance must keep running")


RELOAD_PAGE = """<!doctype html><html><body><script>
const report = (name, value) => fetch("/result", {method: "POST", body: JSON.stringify({name, value})});
const host = window.__TALVO_HOST__;
const download = (gameId, file, channel) => host.invoke("download_game", {
  onProgress: channel, gameId, url: location.origin + "/" + file, version: "1", sha256: "", launchPath: file,
  installRoot: "__INSTALL_ROOT__"});
(async () => {
  if (!location.search.includes("reloaded")) {
    // The first load's channel gets id 1; the page is replaced while its download is still running.
    let replaced = false;
    download("earlier-load", "stall.bin", new host.Channel(async (message) => {
      if (replaced) return;
      replaced = true;
      await report("first-load-downloading", message);
      location.replace(location.pathname + "?reloaded");
    })).catch(() => {});
    return;
  }
  const messages = [];
  const channel = new host.Channel((message) => messages.push(message));
  await report("reloaded", channel.id);
  const answer = await download("this-load", "small.bin", channel);
  while ((await fetch("/go")).status !== 200) await new Promise((resolve) => setTimeout(resolve, 100));
  await new Promise((resolve) => setTimeout(resolve, 500));
  await report("channel-messages", {answer, messages});
})();
</script></body></html>"""

FRAMES_PAGE = """<!doctype html><html><body><script>
const report = (name, value) => fetch("/result", {method: "POST", body: JSON.stringify({name, value})});
const frame = (src) => new Promise((resolve) => {
  const element = document.createElement("iframe");
  element.src = src;
  document.body.appendChild(element);
  setTimeout(() => resolve(element), 3000);
});
const shown = (element) => { try { return element.contentWindow.location.href; } catch (error) { return "another origin"; } };
(async () => {
  const policy = await frame("https://talvo.gg/en/privacy");
  const foreign = await frame("https://evil.example/");
  await report("frames", {policy: shown(policy), foreign: shown(foreign)});
  setTimeout(() => report("still-here", location.href), 3000);
  location.href = "https://talvo.gg/";
})();
</script></body></html>"""


class ScriptedServer:
    """Serves one page, a build that stalls until released, a small build, and collects reports."""

    def __init__(self, page):
        self.reports = queue.Queue()
        self.release = threading.Event()
        self.go = threading.Event()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                if self.path.startswith("/page"):
                    return self.answer(page.encode(), "text/html")
                if self.path == "/go":
                    self.send_response(200 if outer.go.is_set() else 204)
                    self.end_headers()
                    return
                if self.path == "/small.bin":
                    return self.answer(b"small build", "application/octet-stream")
                if self.path == "/stall.bin":
                    body = b"x" * 200000
                    self.send_response(200)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body[:1000])
                    self.wfile.flush()
                    outer.release.wait(60)
                    self.wfile.write(body[1000:])
                    return
                self.send_response(404)
                self.end_headers()

            def do_POST(self):
                length = int(self.headers.get("Content-Length", 0))
                outer.reports.put(json.loads(self.rfile.read(length)))
                self.send_response(204)
                self.end_headers()

            def answer(self, body, content_type):
                self.send_response(200)
                self.send_header("Content-Type", content_type)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/page.html"

    def wait_for(self, name, timeout=40):
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise AssertionError(f"the page did not report {name} in time")
            try:
                report = self.reports.get(timeout=remaining)
            except queue.Empty:
                continue
            if report["name"] == name:
                return report["value"]

    def close(self):
        self.release.set()
        self.server.shutdown()


class ConnectRecorder:
    """An https proxy that records which hosts the program's web view asks to reach and reaches none."""

    def __init__(self):
        self.targets = []
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_CONNECT(self):
                outer.targets.append(self.path)
                self.send_response(502)
                self.send_header("Content-Length", "0")
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}"

    def close(self):
        self.server.shutdown()


class PageLoadTest(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, HOME=self.home.name, XDG_DATA_HOME=f"{self.home.name}/data",
                        XDG_STATE_HOME=f"{self.home.name}/state", XDG_CONFIG_HOME=f"{self.home.name}/config")
        self.install_root = f"{self.home.name}/library"
        self.process = None
        self.server = None

    def tearDown(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        if self.server:
            self.server.close()
        self.home.cleanup()

    def start(self, page):
        self.server = ScriptedServer(page.replace("__INSTALL_ROOT__", self.install_root))
        self.env["TALVO_DEV_URL"] = self.server.url
        self.process = subprocess.Popen([PROGRAM], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)

    def output(self):
        self.process.terminate()
        output, _ = self.process.communicate(timeout=10)
        return output

    def test_a_new_page_load_never_receives_an_earlier_loads_channel_messages(self):
        self.start(RELOAD_PAGE)
        self.assertEqual(self.server.wait_for("first-load-downloading")["gameId"], "earlier-load")
        self.assertEqual(self.server.wait_for("reloaded"), 1, "the new load's first channel has the same id")
        # The earlier load's download runs to the end; its messages go to that load's channel 1.
        self.server.release.set()
        installed = f"{self.install_root}/games/earlier-load/stall.bin"
        deadline = time.monotonic() + 30
        while not os.path.exists(installed) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertTrue(os.path.exists(installed))
        self.server.go.set()
        result = self.server.wait_for("channel-messages")
        self.assertTrue(result["answer"].endswith("small.bin"), result)
        self.assertEqual({message["gameId"] for message in result["messages"]}, {"this-load"}, result["messages"])
        self.assertEqual(result["messages"][-1]["status"], "done")

    def test_frames_show_allow_listed_https_pages_but_the_window_stays_on_the_application(self):
        # No outside network here: a proxy shows which https hosts the web view set out to reach.
        proxy = ConnectRecorder()
        self.addCleanup(proxy.close)
        self.env.update(https_proxy=proxy.url, HTTPS_PROXY=proxy.url, no_proxy="", NO_PROXY="")
        self.start(FRAMES_PAGE)
        frames = self.server.wait_for("frames")
        self.assertEqual(frames["foreign"], "about:blank", "a refused frame stays empty")
        self.assertIn("talvo.gg:443", proxy.targets, "the policy page's frame went to its address")
        self.assertNotIn("evil.example:443", proxy.targets)
        # The window itself stays on the application.
        self.assertEqual(self.server.wait_for("still-here"), self.server.url)
        output = self.output()
        self.assertIn("blocked navigation away from the application: https://evil.example/", output)
        self.assertNotIn("blocked navigation away from the application: https://talvo.gg/en/privacy", output)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
