#!/usr/bin/python3
"""The web page in headless Chromium, driven through its DevTools protocol
(Debian's python3-websocket); the page served from this process.

  page_session.py PAGE_DIR CONSOLE_PNG MONO_PNG FIXTURE_PNG          every scenario; 0 when all pass
  page_session.py PAGE_DIR CONSOLE_PNG MONO_PNG FIXTURE_PNG measure  load-to-picture time, CPU waiting

CONSOLE_PNG is the native program's snapshot of a run on a console
terminal (caption and prompt on the screen, as on the page), MONO_PNG the
same on a monochrome display (its error report); FIXTURE_PNG the
committed picture of a run with redirected output (the picture alone),
which the page's frame must equal outside the caption's and prompt's rows.

The page's folder is served as a copy below a site's root, as any static
web host would serve it. Each scenario loads the page afresh and waits for the page's own events
(the program's first key wait, its end), never for a fixed time."""

import base64
import functools
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
from png_file import read_png  # noqa: E402

# Each wait gives up after this long; a run takes well under a second.
PATIENCE_S = 30
# The text rows the console run draws on and the redirected one does not:
# the caption's two and the prompt's, as pixel rows.
TEXT_PIXEL_ROWS = set(range(0, 16)) | set(range(176, 184))
REPORT = "Illegal function call in module VORDEL   at address 1000:0021"
REPORT_WAIT = "Hit any key to return to system"


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(profile):
    flags = ["--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--no-first-run", "--remote-debugging-port=0", f"--user-data-dir={profile}",
             "about:blank"]
    if os.geteuid() == 0:
        flags.insert(1, "--no-sandbox")
    browser = subprocess.Popen([shutil.which("chromium")] + flags, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    # Chromium names its port in this file once it listens.
    port_file = pathlib.Path(profile) / "DevToolsActivePort"
    deadline = time.monotonic() + PATIENCE_S
    while not (port_file.exists() and len(port_file.read_text().split()) == 2):
        if browser.poll() is not None or time.monotonic() > deadline:
            raise SystemExit("chromium did not start its DevTools server")
        time.sleep(0.05)
    return browser, int(port_file.read_text().split()[0])


class Tab:
    """One page target of the browser, its events gathered as they come."""

    def __init__(self, port):
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as answer:
            target = next(t for t in json.load(answer) if t["type"] == "page")
        self.socket = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=PATIENCE_S)
        self.next_id = 0
        self.events = []
        for domain in ("Runtime", "Log", "Page", "Performance"):
            self.call(f"{domain}.enable")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise SystemExit(f"{method}: {message['error']}")
                return message["result"]
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise SystemExit(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def until(self, condition):
        """Waits, in the page, until the condition holds (checked each frame)."""
        self.evaluate(f"""new Promise((resolve, reject) => {{
            const give_up = performance.now() + {PATIENCE_S * 1000};
            const check = () => ({condition}) ? resolve(true)
                : performance.now() > give_up ? reject(new Error('never: ' + {json.dumps(condition)}))
                : setTimeout(check, 5);
            check(); }})""")

    def load(self, url):
        self.events.clear()
        self.call("Page.navigate", url=url)
        self.until("window.vordelPage !== undefined && document.readyState === 'complete'")

    def errors(self):
        found = []
        for event in self.events:
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.exceptionThrown":
                found.append(params["exceptionDetails"].get("text", "exception"))
            elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert", "warning"):
                found.append(" ".join(str(a.get("value", a.get("description"))) for a in params["args"]))
            elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
                found.append(params["entry"]["text"])
        return found

    def console_lines(self):
        return [" ".join(str(a.get("value")) for a in event["params"]["args"]) for event in self.events
                if event.get("method") == "Runtime.consoleAPICalled" and event["params"]["type"] == "log"]

    def frame(self):
        shown = self.evaluate("vordelPage.frameBase64()")
        return shown["width"], shown["height"], base64.b64decode(shown["rgb"])

    def press_key(self, code, key, text):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, code=code, key=key, text=text if kind == "keyDown" else "")

    def tap_picture(self):
        box = self.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)


def fixture_rgb(path):
    width, height, rows = read_png(path)
    return width, height, bytes(c for row in rows for pixel in row for c in pixel)


def picture_rows(image):
    width, height, rgb = image
    stride = 3 * width
    return [rgb[y * stride:(y + 1) * stride] for y in range(height) if y not in TEXT_PIXEL_ROWS]


def check_picture_then(end_by, tab, base, references):
    console, _mono, fixture = references
    tab.load(base)
    tab.until("vordelPage.waitingSinceMs !== null")
    shown = tab.frame()
    if shown != console:
        return "the screen shown differs from the native console run's snapshot"
    if picture_rows(shown) != picture_rows(fixture):
        return "the picture differs from the reference picture"
    end_by(tab)
    tab.until("vordelPage.exitStatus !== null")
    if tab.evaluate("vordelPage.exitStatus") != 0:
        return f"ended with status {tab.evaluate('vordelPage.exitStatus')}"
    if tab.frame() != console:
        return "the end did not leave the screen as the native end does"
    if tab.evaluate("document.getElementById('again').hidden"):
        return "the end offers no new run"
    return None


def check_mono(tab, base, references):
    # The address's NO87 is the environment entry: its text goes where the
    # user looks before the screen is taken over, the browser's console.
    tab.load(base + "?display=mono&no87=%20%20HELLO%20PAGE")
    text = "document.getElementById('screen-text').textContent"
    tab.until(f"{text}.includes({json.dumps(REPORT_WAIT)}) && vordelPage.waitingSinceMs !== null")
    shown = tab.evaluate(text)
    for wanted in (REPORT, REPORT_WAIT):
        if wanted not in shown:
            return f"the screen lacks {wanted!r}: {shown!r}"
    if tab.frame() != references[1]:
        return "the report's screen differs from the native monochrome run's snapshot"
    if tab.console_lines() != ["HELLO PAGE"]:
        return f"the start's message on the console is {tab.console_lines()}"
    tab.press_key("Space", " ", " ")
    tab.until("vordelPage.exitStatus !== null")
    return None


def saved_picture_is_frame(tab, folder, name="vordel-*.png"):
    """Whether the PNG the page saved as `name` shows exactly the frame, decoded by the page itself."""
    deadline = time.monotonic() + PATIENCE_S
    while not any(pathlib.Path(folder).glob(name)):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    saved = next(pathlib.Path(folder).glob(name)).read_bytes()
    return tab.evaluate(f"""(async () => {{
        const blob = await (await fetch('data:image/png;base64,{base64.b64encode(saved).decode()}')).blob();
        const image = await createImageBitmap(blob);
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const rgba = context.getImageData(0, 0, image.width, image.height).data;
        const rgb = atob(vordelPage.frameBase64().rgb);
        if (rgba.length / 4 !== rgb.length / 3) return false;
        for (let i = 0, j = 0; j < rgb.length; i += 4, j += 3) {{
            if (rgba[i] !== rgb.charCodeAt(j) || rgba[i + 1] !== rgb.charCodeAt(j + 1)
                || rgba[i + 2] !== rgb.charCodeAt(j + 2)) return false;
        }}
        return true; }})()""")


def check_page_keys(tab, base, _references):
    """Alt+Enter and the buttons are the page's own: the program never sees them."""
    tab.load(base)
    tab.until("vordelPage.waitingSinceMs !== null")
    alt = 1
    for kind in ("rawKeyDown", "keyUp"):
        tab.call("Input.dispatchKeyEvent", type=kind, code="Enter", key="Enter", modifiers=alt,
                 windowsVirtualKeyCode=13)
    tab.until("document.fullscreenElement !== null")
    tab.evaluate("document.exitFullscreen()")
    with tempfile.TemporaryDirectory() as folder:
        tab.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
        box = tab.evaluate("(() => { const r = document.getElementById('save').getBoundingClientRect();"
                           " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            tab.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)
        if not saved_picture_is_frame(tab, folder):
            return "Save PNG saved no PNG of the frame"
    # Two more polls of the program's own after the page's keys (the first
    # may have begun before them): had it seen a key, it would have ended.
    tab.until(f"vordelPage.waits >= {tab.evaluate('vordelPage.waits') + 2} || vordelPage.exitStatus !== null")
    if tab.evaluate("vordelPage.exitStatus") is not None:
        return "a key of the page's own reached the program"
    tab.press_key("Enter", "Enter", "\r")
    tab.until("vordelPage.exitStatus !== null")
    return None


def check_end_snapshot(tab, base, references):
    """The address's snapshot is the end's screen, downloaded under its name."""
    with tempfile.TemporaryDirectory() as folder:
        tab.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
        tab.load(base + "?snapshot=end.png")
        tab.until("vordelPage.waitingSinceMs !== null")
        if os.listdir(folder):
            return f"a snapshot came before the end: {os.listdir(folder)}"
        tab.press_key("KeyA", "a", "a")
        tab.until("vordelPage.exitStatus !== null")
        if tab.evaluate("vordelPage.exitStatus") != 0:
            return f"ended with status {tab.evaluate('vordelPage.exitStatus')}"
        if tab.frame() != references[0]:
            return "the end did not leave the screen as the native end does"
        if not saved_picture_is_frame(tab, folder, "end.png"):
            return "the end saved no end.png of the frame"
    return None


SCENARIOS = [
    ("key", functools.partial(check_picture_then, lambda tab: tab.press_key("KeyA", "a", "a"))),
    ("tap", functools.partial(check_picture_then, Tab.tap_picture)),
    ("mono", check_mono),
    ("page_keys", check_page_keys),
    ("end_snapshot", check_end_snapshot),
]


def renderer_cpu_ticks():
    """The processor time of Chromium's renderer processes so far, in clock ticks."""
    ticks = 0
    for process in pathlib.Path("/proc").iterdir():
        try:
            if process.name.isdigit() and b"--type=renderer" in (process / "cmdline").read_bytes():
                fields = (process / "stat").read_text().rsplit(")", 1)[1].split()
                ticks += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return ticks


def measure(tab, base):
    tab.load(base)
    tab.until("vordelPage.waitingSinceMs !== null")
    print(f"load to complete picture: {tab.evaluate('vordelPage.waitingSinceMs'):.1f} ms "
          "(from the navigation's start)")

    def busy():
        metrics = {m["name"]: m["value"] for m in tab.call("Performance.getMetrics")["metrics"]}
        return metrics["TaskDuration"], metrics["Timestamp"]
    task_0, wall_0 = busy()
    ticks_0 = renderer_cpu_ticks()
    tab.evaluate("new Promise(resolve => setTimeout(resolve, 5000))")
    task_1, wall_1 = busy()
    ticks_1 = renderer_cpu_ticks()
    print(f"tab's main thread busy while waiting for a key: {100 * (task_1 - task_0) / (wall_1 - wall_0):.2f} %")
    print(f"renderer processes' CPU meanwhile: "
          f"{100 * (ticks_1 - ticks_0) / os.sysconf('SC_CLK_TCK') / (wall_1 - wall_0):.2f} %")


def main():
    page_dir = sys.argv[1]
    references = tuple(fixture_rgb(path) for path in sys.argv[2:5])
    with tempfile.TemporaryDirectory() as profile, tempfile.TemporaryDirectory() as site:
        # The folder as copied to a static web host, below the site's root.
        shutil.copytree(page_dir, pathlib.Path(site) / "games" / "vordel")
        server = serve(site)
        base = f"http://127.0.0.1:{server.server_address[1]}/games/vordel/"
        browser, port = start_chromium(profile)
        try:
            tab = Tab(port)
            if sys.argv[5:] == ["measure"]:
                measure(tab, base)
                return 0
            failures = 0
            for name, check in SCENARIOS:
                fault = check(tab, base, references)
                errors = tab.errors()
                if errors:
                    fault = (fault + "; " if fault else "") + f"console errors: {errors}"
                print(f"{name}: {'ok' if fault is None else 'FAILED: ' + fault}")
                failures += fault is not None
            return 1 if failures else 0
        finally:
            browser.terminate()
            browser.wait()
            server.shutdown()


if __name__ == "__main__":
    sys.exit(main())
