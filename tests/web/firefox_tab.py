"""Headless Firefox driven through its own WebDriver BiDi server, which
needs no separate driver (Debian's firefox-esr and python3-websocket)."""

import json
import pathlib
import shutil
import subprocess
import time

import websocket

from browser_tab import PATIENCE_S, BrowserTab

# What a test profile needs: no first-run pages, no updates or reports, and
# downloads saved in the given folder without asking.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "app.update.enabled": False,
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": True,
    "browser.download.always_ask_before_handling_new_types": False,
}


def start_firefox(profile, downloads):
    prefs = dict(PREFERENCES, **{"browser.download.dir": downloads})
    (pathlib.Path(profile) / "user.js").write_text(
        "".join(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n" for name, value in prefs.items()))
    browser = subprocess.Popen([shutil.which("firefox-esr"), "--headless", "--no-remote", "--profile", profile,
                                "--remote-debugging-port=0", "about:blank"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Firefox names its port in this file once it listens.
    port_file = pathlib.Path(profile) / "WebDriverBiDiServer.json"
    deadline = time.monotonic() + PATIENCE_S
    while True:
        try:
            return browser, json.loads(port_file.read_text())["ws_port"]
        except (OSError, ValueError, KeyError):
            pass
        if browser.poll() is not None or time.monotonic() > deadline:
            raise SystemExit("firefox did not start its WebDriver BiDi server")
        time.sleep(0.05)


# The WebDriver key values of the modifiers.
WEBDRIVER_MODIFIERS = {"Alt": "\ue00a", "Control": "\ue009", "Shift": "\ue008"}


class FirefoxTab(BrowserTab):
    """The browser's first tab, its log gathered as it comes."""
    name = "firefox"
    # Headless, it refuses every request, a button's click included.
    grants_full_screen = False

    def __init__(self, port, downloads):
        # Firefox refuses a connection that names an origin.
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}/session", timeout=PATIENCE_S,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.downloads = downloads
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("session.subscribe", events=["log.entryAdded"])

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise SystemExit(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]
            self.events.append(message)

    def evaluate(self, expression):
        # The value comes back as JSON text, as the other protocol returns it.
        result = self.call("script.evaluate", expression=f"(async () => JSON.stringify(await ({expression})))()",
                           target={"context": self.context}, awaitPromise=True)
        if result["type"] == "exception":
            raise SystemExit(f"{expression}: {result['exceptionDetails'].get('text')}")
        value = result["result"]
        return json.loads(value["value"]) if value["type"] == "string" else None

    def load(self, url):
        self.events.clear()
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")
        self.wait_loaded()

    def reload(self):
        self.events.clear()
        self.call("browsingContext.reload", context=self.context, wait="complete")
        self.wait_loaded()

    def set_viewport(self, width, height, pixel_ratio):
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=pixel_ratio)

    def reset_viewport(self):
        self.call("browsingContext.setViewport", context=self.context, viewport=None, devicePixelRatio=None)

    def log(self):
        return [event["params"] for event in self.events if event.get("method") == "log.entryAdded"]

    def errors(self):
        return [entry.get("text") for entry in self.log() if entry.get("level") in ("error", "warn")]

    def console_lines(self):
        return [entry.get("text") for entry in self.log()
                if entry.get("type") == "console" and entry.get("method") == "log"]

    def press(self, key):
        held = [WEBDRIVER_MODIFIERS[name] for name in key.held]
        pressed = held + [key.webdriver]
        actions = [{"type": "keyDown", "value": value} for value in pressed]
        actions += [{"type": "keyUp", "value": value} for value in reversed(pressed)]
        self.call("input.performActions", context=self.context,
                  actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def click_at(self, x, y):
        self.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def download_folder(self):
        for saved in pathlib.Path(self.downloads).iterdir():
            saved.unlink()
        return self.downloads

    def accessible_name(self, _element_id):
        return None  # the protocol has no accessibility tree

    def installability_errors(self):
        return None  # Firefox installs no web apps
