"""Headless Chromium driven through its DevTools protocol (Debian's
python3-websocket)."""

import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

from browser_tab import PATIENCE_S, BrowserTab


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


# The protocol's modifier bits.
CDP_MODIFIERS = {"Alt": 1, "Control": 2, "Shift": 8}


class ChromiumTab(BrowserTab):
    """One page target of the browser, its events gathered as they come."""
    name = "chromium"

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

    def load(self, url):
        self.events.clear()
        self.call("Page.navigate", url=url)
        self.wait_loaded()

    def reload(self):
        self.events.clear()
        self.call("Page.reload")
        self.wait_loaded()

    def set_viewport(self, width, height, pixel_ratio):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=pixel_ratio, mobile=False)

    def reset_viewport(self):
        self.call("Emulation.clearDeviceMetricsOverride")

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

    def press(self, key):
        """A key press as a PageKey (page_keys.py) describes it, its modifiers held."""
        modifiers = sum(CDP_MODIFIERS[held] for held in key.held)
        # A press that types nothing is a raw one, as the browser's own are.
        down = "keyDown" if key.text else "rawKeyDown"
        for kind in (down, "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, code=key.code, key=key.key, modifiers=modifiers,
                      windowsVirtualKeyCode=key.virtual_key, text=key.text if kind == "keyDown" else "")

    def click_at(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def download_folder(self):
        folder = tempfile.mkdtemp()
        self.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
        return folder

    def accessible_name(self, element_id):
        """The name and description the browser's accessibility tree gives the element."""
        document = self.call("DOM.getDocument")["root"]["nodeId"]
        node = self.call("DOM.querySelector", nodeId=document, selector=f"#{element_id}")["nodeId"]
        found = self.call("Accessibility.getPartialAXTree", nodeId=node, fetchRelatives=False)["nodes"][0]
        return found.get("name", {}).get("value", ""), found.get("description", {}).get("value", "")

    def installability_errors(self):
        return [e["errorId"] for e in self.call("Page.getInstallabilityErrors")["installabilityErrors"]]
