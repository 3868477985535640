"""A loopback server for a UI build folder, with the single-page fallback of the program's own scheme.

`inject` is added to the head of index.html (a benchmark's reporting script); what the page POSTs to
/result is handed back by next_report. Run alone it prints its address and serves until killed:
  python3 ui_server.py <ui dist folder>
"""
import mimetypes
import os
import sys
import threading

from page_server import ReportingServer


class UiServer(ReportingServer):
    def __init__(self, dist, inject=""):
        def respond(request_path):
            relative = request_path.lstrip("/")
            file = os.path.join(dist, relative)
            if not relative or not os.path.isfile(file):
                file = os.path.join(dist, "index.html")
            with open(file, "rb") as source:
                body = source.read()
            if file.endswith("index.html") and inject:
                body = body.replace(b"<head>", b"<head><script>" + inject.encode() + b"</script>", 1)
            return body, mimetypes.guess_type(file)[0] or "application/octet-stream"

        super().__init__(respond)


if __name__ == "__main__":
    print(UiServer(sys.argv[1]).url, flush=True)
    threading.Event().wait()
