"""What the page's scenarios ask of a browser tab, whichever protocol
drives it: evaluating script in the page (values as JSON), waiting in the
page for a condition, and the page's own state read through it."""

import base64
import json
import pathlib
import time

# Each wait gives up after this long; a run takes well under a second.
PATIENCE_S = 30


def stop_browser(browser, profile):
    """Ends the browser and waits until no process of it still uses its
    profile (a browser's helpers outlive its main process for a moment, and
    may still write there)."""
    browser.terminate()
    browser.wait()
    deadline = time.monotonic() + PATIENCE_S
    while time.monotonic() < deadline and any(profile.encode() in command for command in command_lines()):
        time.sleep(0.05)


def command_lines():
    for process in pathlib.Path("/proc").iterdir():
        try:
            if process.name.isdigit():
                yield (process / "cmdline").read_bytes()
        except OSError:
            pass


class BrowserTab:
    name = "browser"
    # Whether the headless browser grants the page's requests for full screen.
    grants_full_screen = True

    def evaluate(self, expression):
        raise NotImplementedError

    def until(self, condition):
        """Waits, in the page, until the condition holds (checked every few ms)."""
        self.evaluate(f"""new Promise((resolve, reject) => {{
            const give_up = performance.now() + {PATIENCE_S * 1000};
            const check = () => ({condition}) ? resolve(true)
                : performance.now() > give_up ? reject(new Error('never: ' + {json.dumps(condition)}))
                : setTimeout(check, 5);
            check(); }})""")

    def wait_loaded(self):
        self.until("window.vordelPage !== undefined && document.readyState === 'complete'")

    def frame(self):
        shown = self.evaluate("vordelPage.frameBase64()")
        return shown["width"], shown["height"], base64.b64decode(shown["rgb"])

    def centre_of(self, element_id):
        return self.evaluate(f"(() => {{ const r = document.getElementById({json.dumps(element_id)})"
                             ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")

    def tap_picture(self):
        self.click_at(*self.centre_of("screen"))

    def click(self, element_id):
        self.click_at(*self.centre_of(element_id))
