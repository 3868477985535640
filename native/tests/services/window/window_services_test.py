#!/usr/bin/env python3
"""The host services in the real window: a page served by this test drives the program through the
bridge (it runs whatever the test asks and reports back), native dialogs are answered with the
keyboard, and the desktop's URL handler is a script that records what it is given.

Run inside Xvfb and a private D-Bus session (see CMakeLists.txt); argv[1] is the program.
"""
import http.server
import json
import os
import queue
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

PROGRAM = None
TITLE = "Talvo Games & Clubs"

PAGE = """<!doctype html><html><body><a id="external" href="https://example.org/news?x=1" target="_blank">news</a>
<script>
const report = (payload) => fetch("/report", {method: "POST", body: JSON.stringify(payload)});
const host = window.__TALVO_HOST__;
(async () => {
  if (!host) { await report({kind: "no-host"}); return; }
  await host.listen("deep-link://new-url", (event) => report({kind: "event", name: event.event, payload: event.payload}));
  await report({kind: "ready"});
  for (;;) {
    const response = await fetch("/next");
    if (response.status !== 200) continue;
    const job = await response.json();
    let result;
    try {
      result = {ok: await (job.invoke ? host.invoke(job.invoke[0], job.invoke[1]) : (0, eval)(job.eval))};
    } catch (error) {
      result = {error: String(error)};
    }
    await report({kind: "result", id: job.id, ...result});
  }
})();
</script></body></html>"""

# The UI's hostFetch protocol, as a page would drive it: prepare, send, read pieces to the end.
FETCH_SCRIPT = """(async () => {
  const host = window.__TALVO_HOST__;
  const rid = await host.invoke("plugin:http|fetch", {method: "GET", url: %s, headers: [["x-test", "1"]], data: null});
  const head = await host.invoke("plugin:http|fetch_send", {rid});
  let body = "";
  if (![101, 103, 204, 205, 304].includes(head.status)) {
    for (;;) {
      const piece = Uint8Array.from(atob(await host.invoke("plugin:http|fetch_read_body", {rid: head.rid})), (c) => c.charCodeAt(0));
      if (piece[piece.length - 1] === 1) break;
      body += new TextDecoder().decode(piece.slice(0, -1));
    }
  }
  return {status: head.status, url: head.url, body};
})()"""


class RemotePage:
    """Serves the page, hands it jobs and collects its reports."""

    def __init__(self, port=0, routes=None):
        self.jobs = queue.Queue()
        self.reports = queue.Queue()
        self.seen = []
        self.requests = []
        self.next_id = 0
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                outer.requests.append(self.path)
                if self.path.startswith("/page"):
                    return self.answer(200, PAGE.encode(), "text/html")
                if self.path == "/next":
                    try:
                        job = outer.jobs.get(timeout=1)
                    except queue.Empty:
                        return self.answer(204, b"")
                    try:
                        return self.answer(200, json.dumps(job).encode(), "application/json")
                    except OSError:
                        outer.jobs.put(job)  # the page went away before taking it
                        return
                route = (routes or {}).get(self.path)
                if route:
                    return self.answer(*route)
                self.answer(404, b"not here")

            def do_POST(self):
                length = int(self.headers.get("Content-Length", 0))
                outer.reports.put(json.loads(self.rfile.read(length)))
                self.answer(204, b"")

            def answer(self, status, body, content_type="text/plain"):
                self.send_response(status)
                if status != 204:
                    self.send_header("Content-Type", content_type)
                    self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if status != 204:
                    self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.origin = f"http://127.0.0.1:{self.server.server_port}"

    def wait_for(self, predicate, timeout=40, start=0):
        """The first report from index `start` on that satisfies `predicate`."""
        deadline = time.monotonic() + timeout
        index = start
        while True:
            while index < len(self.seen):
                if predicate(self.seen[index]):
                    return self.seen[index]
                index += 1
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise AssertionError(f"no matching report in time; got {self.seen}")
            try:
                self.seen.append(self.reports.get(timeout=remaining))
            except queue.Empty:
                pass

    def submit(self, **job):
        self.next_id += 1
        self.jobs.put(dict(job, id=self.next_id))
        return self.next_id

    def result(self, job_id, timeout=40):
        return self.wait_for(lambda r: r.get("kind") == "result" and r.get("id") == job_id, timeout)

    def run(self, timeout=40, **job):
        return self.result(self.submit(**job), timeout)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def port_is_free(port):
    with socket.socket() as probe:
        try:
            probe.bind(("127.0.0.1", port))
            return True
        except OSError:
            return False


class HostServicesWindowTest(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        home = self.home.name
        self.env = dict(os.environ, HOME=home, XDG_DATA_HOME=f"{home}/data", XDG_STATE_HOME=f"{home}/state",
                        XDG_CONFIG_HOME=f"{home}/config", NO_AT_BRIDGE="1")
        self.opened = f"{home}/opened.txt"
        self.install_url_recorder()
        self.page = RemotePage()
        self.env["TALVO_DEV_URL"] = self.page.origin + "/page.html"
        self.processes = []
        self.processes_by_pid = []  # started by the desktop rather than by this test

    def tearDown(self):
        for pid in self.processes_by_pid:
            try:
                os.kill(pid, 15)
            except ProcessLookupError:
                continue
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline and self.is_running(pid):
                time.sleep(0.1)
        for process in self.processes:
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.page.close()
        self.home.cleanup()

    def install_url_recorder(self):
        """The desktop's default handler for web, mail and phone addresses: appends each to a file."""
        home = self.home.name
        os.makedirs(f"{home}/data/applications")
        os.makedirs(f"{home}/config")
        recorder = f"{home}/record-url"
        with open(recorder, "w") as script:
            script.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.opened}"\n')
        os.chmod(recorder, 0o755)
        schemes = ["http", "https", "mailto", "tel"]
        with open(f"{home}/data/applications/url-recorder.desktop", "w") as entry:
            entry.write("[Desktop Entry]\nType=Application\nName=URL recorder\n"
                        f"Exec={recorder} %u\nMimeType=" + "".join(f"x-scheme-handler/{s};" for s in schemes) + "\n")
        with open(f"{home}/config/mimeapps.list", "w") as defaults:
            defaults.write("[Default Applications]\n" + "".join(f"x-scheme-handler/{s}=url-recorder.desktop\n" for s in schemes))

    def launch(self, *arguments):
        process = subprocess.Popen([PROGRAM, *arguments], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def start(self, *arguments):
        process = self.launch(*arguments)
        self.page.wait_for(lambda r: r.get("kind") in ("ready", "no-host"))
        self.assertNotIn("no-host", [r.get("kind") for r in self.page.seen])
        return process

    @staticmethod
    def is_running(pid):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                return stat.read().split(") ")[1][0] != "Z"
        except FileNotFoundError:
            return False

    def started_pids(self):
        """The process ids of the program's start-up records in its log."""
        with open(f"{self.home.name}/state/gg.talvo.launcher.dev/logs/oru.log") as log:
            return [int(pid) for pid in re.findall(r"oru-desk starting: version=0\.1\.0 pid=(\d+)", log.read())]

    def recorded_urls(self, count, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(self.opened):
                with open(self.opened) as lines:
                    urls = lines.read().splitlines()
                if len(urls) >= count:
                    return urls
            time.sleep(0.1)
        return []

    def windows_named(self, name):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(name) + "$"],
                               capture_output=True, text=True)
        return found.stdout.split()

    def answer_dialog(self, title, key, others=()):
        """Waits for a new visible window named `title` (not one of `others`), focuses it and presses `key`."""
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            fresh = [w for w in self.windows_named(title) if w not in others]
            if fresh:
                time.sleep(0.5)  # let the dialog finish mapping before it takes the key
                subprocess.run(["xdotool", "windowfocus", "--sync", fresh[-1]], check=True)
                subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
                return fresh[-1]
            time.sleep(0.2)
        self.fail(f"no dialog named {title!r} appeared")

    def test_deep_links_of_the_first_and_of_later_launches(self):
        first = self.start("talvo://oauth-callback?sessionToken=first-token", "--unrelated", "/tmp/some-file")
        current = self.page.run(invoke=["plugin:deep-link|get_current", {}])
        self.assertEqual(current["ok"], ["talvo://oauth-callback?sessionToken=first-token"])

        second = self.launch("--flag", "talvo://oauth-callback?sessionToken=second-token", "https://example.org/")
        self.assertEqual(second.wait(timeout=30), 0)
        event = self.page.wait_for(lambda r: r.get("kind") == "event")
        self.assertEqual(event, {"kind": "event", "name": "deep-link://new-url",
                                 "payload": ["talvo://oauth-callback?sessionToken=second-token"]})

        # A later launch without a link only brings the window forward.
        mark = len(self.page.seen)
        self.assertEqual(self.launch("--anything").wait(timeout=30), 0)
        self.assertEqual(self.launch("talvo://launch?return=http%3A%2F%2Flocalhost%3A5173").wait(timeout=30), 0)
        later = self.page.wait_for(lambda r: r.get("kind") == "event", start=mark)
        self.assertEqual(later["payload"], ["talvo://launch?return=http%3A%2F%2Flocalhost%3A5173"])
        self.assertEqual(len(self.windows_named(TITLE)), 1)
        self.assertIsNone(first.poll())

    def test_talvo_links_opened_through_the_desktop(self):
        register = os.path.join(os.path.dirname(__file__), "../../../packaging/register-url-scheme.sh")
        subprocess.run(["sh", register, PROGRAM], env=self.env, check=True, capture_output=True)
        # Not running yet: the desktop starts the program, and the link is its current link.
        subprocess.run(["gio", "open", "talvo://oauth-callback?sessionToken=cold-start"], env=self.env, check=True)
        self.page.wait_for(lambda r: r.get("kind") == "ready")
        started = self.started_pids()
        self.assertEqual(len(started), 1)
        self.processes_by_pid.extend(started)
        current = self.page.run(invoke=["plugin:deep-link|get_current", {}])
        self.assertEqual(current["ok"], ["talvo://oauth-callback?sessionToken=cold-start"])
        # Running: the link reaches the page as an event.
        subprocess.run(["gio", "open", "talvo://oauth-callback?sessionToken=from-the-browser"], env=self.env, check=True)
        event = self.page.wait_for(lambda r: r.get("kind") == "event")
        self.assertEqual(event["payload"], ["talvo://oauth-callback?sessionToken=from-the-browser"])
        self.assertEqual(self.started_pids(), started)

    def test_http_from_the_page(self):
        self.start()
        refused = self.page.run(invoke=["plugin:http|fetch", {"method": "GET", "url": self.page.origin + "/secret",
                                                             "headers": [], "data": None}])
        self.assertEqual(refused["error"], f"url not allowed by the HTTP allow-list: {self.page.origin}/secret")
        self.assertNotIn("/secret", self.page.requests)
        # The local build allows the local platform's loopback ports; borrow one that is free.
        port = next((p for p in (3212, 3211, 3210) if port_is_free(p)), None)
        if port is None:
            self.skipTest("the local platform's ports are all in use; the fetch itself is tested in-process")
        api = RemotePage(port, routes={"/stream": (200, b"x" * 200000 + b"end", "text/plain"), "/empty": (204, b"")})
        try:
            fetched = self.page.run(eval=FETCH_SCRIPT % json.dumps(api.origin + "/stream"))
            self.assertEqual(fetched["ok"]["status"], 200, fetched)
            self.assertEqual(len(fetched["ok"]["body"]), 200003)
            self.assertTrue(fetched["ok"]["body"].endswith("end"))
            empty = self.page.run(eval=FETCH_SCRIPT % json.dumps(api.origin + "/empty"))
            self.assertEqual(empty["ok"], {"status": 204, "url": api.origin + "/empty", "body": ""})
        finally:
            api.close()

    def test_opener_link_clicks_and_refused_schemes(self):
        self.start()
        clicked = self.page.run(eval='document.getElementById("external").click(); location.href')
        self.assertEqual(clicked["ok"], self.env["TALVO_DEV_URL"])  # the window stayed on its page
        self.assertEqual(self.recorded_urls(1), ["https://example.org/news?x=1"])
        mail = self.page.run(invoke=["plugin:opener|open_url", {"url": "mailto:support@talvo.gg"}])
        self.assertEqual(mail, {"kind": "result", "id": mail["id"], "ok": None})
        self.assertEqual(self.recorded_urls(2), ["https://example.org/news?x=1", "mailto:support@talvo.gg"])
        for refused in ["file:///etc/passwd", "javascript:alert(1)", "talvo://launch"]:
            answer = self.page.run(invoke=["plugin:opener|open_url", {"url": refused}])
            self.assertEqual(answer["error"], f"Not allowed to open url {refused}")
        self.assertEqual(len(self.recorded_urls(2)), 2)

    def test_native_dialogs_answer_the_page(self):
        self.start()
        main = self.windows_named(TITLE)
        update = {"message": "Version 0.1.6 is available (you have 0.1.5).\n\nInstall and restart now?",
                  "title": "Update available", "kind": "info", "okLabel": "Update", "cancelLabel": "Later"}
        job = self.page.submit(invoke=["plugin:dialog|message", update])
        self.answer_dialog("Update available", "Return")
        self.assertEqual(self.page.result(job)["ok"], True)
        job = self.page.submit(invoke=["plugin:dialog|message", update])
        self.answer_dialog("Update available", "Escape")
        self.assertEqual(self.page.result(job)["ok"], False)

        job = self.page.submit(invoke=["plugin:dialog|open", {"directory": True, "title": "Choose an install folder",
                                                              "defaultPath": self.home.name}])
        self.answer_dialog("Choose an install folder", "Escape")
        self.assertEqual(self.page.result(job)["ok"], None)

        # alert() shows a native box titled like the window and the page waits until it is closed.
        job = self.page.submit(eval='alert("Hello from the page"); "closed"')
        self.answer_dialog(TITLE, "Return", others=main)
        self.assertEqual(self.page.result(job)["ok"], "closed")

    def test_restart_replaces_the_process_and_it_stays_the_primary_instance(self):
        first = self.start()
        self.page.submit(invoke=["plugin:process|restart", {}])
        mark = len(self.page.seen)
        self.page.wait_for(lambda r: r.get("kind") == "ready", start=mark)
        self.assertIsNone(first.poll())
        self.assertEqual(self.started_pids(), [first.pid, first.pid])

        second = self.launch("talvo://oauth-callback?sessionToken=after-restart")
        self.assertEqual(second.wait(timeout=30), 0)
        event = self.page.wait_for(lambda r: r.get("kind") == "event", start=mark)
        self.assertEqual(event["payload"], ["talvo://oauth-callback?sessionToken=after-restart"])


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
