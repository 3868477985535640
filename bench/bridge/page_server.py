"""Loopback servers for the benchmark pages: they serve what a page loads and hand back what it posts."""
import http.server
import json
import queue
import threading


class ReportingServer:
    """Answers GET with `respond(path)` -> (body, content type); each POSTed JSON body goes to next_report."""

    def __init__(self, respond, url_path=""):
        self.reports = queue.Queue()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body, content_type = respond(self.path.split("?")[0])
                self.send_response(200)
                self.send_header("Content-Type", content_type)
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
        self.url = f"http://127.0.0.1:{self.server.server_port}/{url_path}"

    def next_report(self, timeout):
        return self.reports.get(timeout=timeout)

    def close(self):
        self.server.shutdown()


class PageServer(ReportingServer):
    """Serves one benchmark page, whatever the path."""

    def __init__(self, page_html):
        body = page_html.encode()
        super().__init__(lambda _path: (body, "text/html"), "page.html")
