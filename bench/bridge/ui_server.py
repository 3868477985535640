"""A loopback server for a UI build folder, with the single-page fallback of the program's own scheme.

`inject` is added to the head of index.html (a benchmark's reporting script); what the page POSTs to
/result is handed back by next_report. Run alone it prints its address and serves until killed:
  python3 ui_server.py <ui dist folder>
"""
import http.server
import json
import mimetypes
import os
import queue
import sys
import threading


class UiServer:
    def __init__(self, dist, inject=""):
        self.reports = queue.Queue()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                relative = self.path.split("?")[0].lstrip("/")
                file = os.path.join(dist, relative)
                if not relative or not os.path.isfile(file):
                    file = os.path.join(dist, "index.html")
                with open(file, "rb") as source:
                    body = source.read()
                if file.endswith("index.html") and inject:
                    body = body.replace(b"<head>", b"<head><script>" + inject.encode() + b"</script>", 1)
                self.send_response(200)
                self.send_header("Content-Type", mimetypes.guess_type(file)[0] or "application/octet-stream")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def do_POST(self):
                length = int(self.headers.get("Content-Length", 0))
                outer.reports.put(json.loads(self.rfile.read(length) or b"{}"))
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/"

    def next_report(self, timeout):
        return self.reports.get(timeout=timeout)


if __name__ == "__main__":
    print(UiServer(sys.argv[1]).url, flush=True)
    threading.Event().wait()
