#!/usr/bin/python3
"""The web page's load to its complete picture beside a floor page that
draws the same 320 x 200 canvas from an array, in headless Chromium with
its cache off, both served gzip-compressed as a static web host serves
them, loaded in turn round after round; prints the medians, the median of
the pairs' ratios and the module's compressed size.

  bench/web_page_vs_floor.py PAGE_DIR [ROUNDS]"""

import base64
import gzip
import http.server
import pathlib
import shutil
import statistics
import sys
import tempfile
import threading

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from browser_tab import stop_browser  # noqa: E402
from chromium_tab import ChromiumTab, start_chromium  # noqa: E402

TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm"}

# The floor: the picture's canvas, shown as the page shows it, from the
# frame's bytes in a script; it records when the frame is on the canvas.
FLOOR_PAGE = """<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>floor</title>
<style>html, body { margin: 0; height: 100%; background: #000; }
canvas { width: 100%; height: 100%; display: block; image-rendering: pixelated; }</style></head>
<body><canvas id="screen" width="WIDTH" height="HEIGHT"></canvas><script src="frame.js"></script></body></html>
"""
FLOOR_SCRIPT = """'use strict';
(function () {
  const rgb = Uint8Array.from(atob('FRAME'), (c) => c.charCodeAt(0));
  const image = new ImageData(WIDTH, HEIGHT);
  for (let from = 0, to = 0; from < rgb.length; from += 3, to += 4) {
    image.data[to] = rgb[from];
    image.data[to + 1] = rgb[from + 1];
    image.data[to + 2] = rgb[from + 2];
    image.data[to + 3] = 255;
  }
  document.getElementById('screen').getContext('2d').putImageData(image, 0, 0);
  window.drawnMs = performance.now();
})();
"""


class Compressed(http.server.BaseHTTPRequestHandler):
    """Every file of the site compressed once, sent as a static host sends it."""
    files = {}

    def do_GET(self):
        body = self.files.get(self.path.split("?")[0].rstrip("/") or "/")
        if body is None:
            body = self.files.get(self.path.split("?")[0].rstrip("/") + "/index.html")
        if body is None:
            self.send_error(404)
            return
        kind, data = body
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


def gather(site):
    for path in pathlib.Path(site).rglob("*"):
        if path.is_file():
            kind = TYPES.get(path.suffix, "application/octet-stream")
            Compressed.files["/" + str(path.relative_to(site))] = (kind, gzip.compress(path.read_bytes(), 9))


def time_to(tab, url, done, reading):
    tab.events.clear()
    tab.call("Page.navigate", url=url)
    tab.until(done)
    return tab.evaluate(reading)


def main():
    page_dir = pathlib.Path(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    with tempfile.TemporaryDirectory() as profile, tempfile.TemporaryDirectory() as site:
        shutil.copytree(page_dir, pathlib.Path(site) / "vordel")
        gather(site)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Compressed)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        base = f"http://127.0.0.1:{server.server_address[1]}"
        browser, port = start_chromium(profile)
        try:
            tab = ChromiumTab(port)
            tab.call("Network.enable")
            tab.call("Network.setCacheDisabled", cacheDisabled=True)
            tab.call("Network.setBypassServiceWorker", bypass=True)
            page_done, page_time = "window.vordelPage && vordelPage.waitingSinceMs !== null", \
                "vordelPage.waitingSinceMs"
            time_to(tab, f"{base}/vordel/", page_done, page_time)
            shown = tab.evaluate("vordelPage.frameBase64()")
            floor = pathlib.Path(site) / "floor"
            floor.mkdir()
            size = {"WIDTH": str(shown["width"]), "HEIGHT": str(shown["height"])}
            html, script = FLOOR_PAGE, FLOOR_SCRIPT.replace("FRAME", shown["rgb"])
            for key, value in size.items():
                html, script = html.replace(key, value), script.replace(key, value)
            (floor / "index.html").write_text(html)
            (floor / "frame.js").write_text(script)
            gather(site)
            pages, floors = [], []
            for _ in range(rounds):
                pages.append(time_to(tab, f"{base}/vordel/", page_done, page_time))
                floors.append(time_to(tab, f"{base}/floor/", "window.drawnMs !== undefined", "drawnMs"))
        finally:
            stop_browser(browser, profile)
            server.shutdown()
    ratios = [a / b for a, b in zip(pages, floors)]
    wasm = Compressed.files["/vordel/vordel.wasm"][1]
    print(f"page, load to complete picture: {statistics.median(pages):7.1f} ms (median of {rounds})")
    print(f"floor page, load to its canvas: {statistics.median(floors):7.1f} ms")
    print(f"ratio, median of the pairs:     {statistics.median(ratios):7.2f}")
    print(f"module, gzip-compressed:        {len(wasm) / 1000:7.1f} kB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
