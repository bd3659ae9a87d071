#!/usr/bin/python3
"""The web page in a headless browser (Chromium through its DevTools
protocol, Firefox through WebDriver BiDi), served from this process.

  page_session.py BROWSER PAGE_DIR CONSOLE_PNG MONO_PNG FIXTURE_PNG OUTPUT_TXT          every scenario; 0 when all pass
  page_session.py chromium PAGE_DIR CONSOLE_PNG MONO_PNG FIXTURE_PNG OUTPUT_TXT measure load-to-picture time, CPU waiting

BROWSER is chromium or firefox. CONSOLE_PNG is the native program's
snapshot of a run on a console terminal (caption and prompt on the screen,
as on the page), MONO_PNG the same on a monochrome display (its error
report); FIXTURE_PNG the committed picture of a run with redirected output
(the picture alone), which the page's frame must equal outside the
caption's and prompt's rows; OUTPUT_TXT what that run wrote (the caption
and the prompt).

The page's folder is served as a copy below a site's root, as any static
web host would serve it. Each scenario loads the page afresh and waits for
the page's own events (the program's first key wait, its end), never for a
fixed time; the last stops the server and loads the page again."""

import base64
import collections
import functools
import http.server
import json
import os
import pathlib
import shutil
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
from png_file import read_png  # noqa: E402
from browser_tab import PATIENCE_S, stop_browser  # noqa: E402

# The text rows the console run draws on and the redirected one does not:
# the caption's two and the prompt's, as pixel rows.
TEXT_PIXEL_ROWS = set(range(0, 16)) | set(range(176, 184))
REPORT = "Illegal function call in module VORDEL   at address 1000:0021"
REPORT_WAIT = "Hit any key to return to system"

# A key press on the page: its KeyboardEvent code, key and text, the
# Windows key code the DevTools protocol wants, the modifiers held, and the
# WebDriver key value that stands for it (WebDriver derives the code).
PageKey = collections.namedtuple("PageKey", "code key text virtual_key held webdriver")
KEY_A = PageKey("KeyA", "a", "a", 65, (), "a")
RIGHT_BRACKET = PageKey("BracketRight", "]", "]", 221, (), "]")
LEFT_BRACKET = PageKey("BracketLeft", "[", "[", 219, (), "[")
SHIFT_2 = PageKey("Digit2", "@", "@", 50, ("Shift",), "@")
KEYPAD_ENTER = PageKey("NumpadEnter", "Enter", "\r", 13, (), "\ue007")
ENTER = PageKey("Enter", "Enter", "\r", 13, (), "\ue006")
SPACE = PageKey("Space", " ", " ", 32, (), " ")
SHIFT_ALONE = PageKey("ShiftLeft", "Shift", "", 16, (), "\ue008")
CONTROL_ALONE = PageKey("ControlRight", "Control", "", 17, (), "\ue051")
ALT_ENTER = PageKey("Enter", "Enter", "", 13, ("Alt",), "\ue006")
ALT_END = PageKey("End", "End", "", 35, ("Alt",), "\ue010")

ENDED = "vordelPage.exitStatus !== null"
WAITING = "vordelPage.waitingSinceMs !== null"


class Quiet(http.server.SimpleHTTPRequestHandler):
    site = None

    def log_message(self, *args):
        pass

    def do_GET(self):
        # A connection the browser opened ahead, before the server stopped,
        # gets no answer either.
        if self.site.serving:
            super().do_GET()


class Site:
    """The page's folder as copied to a static web host, below the site's root."""

    def __init__(self, page_dir, root):
        shutil.copytree(page_dir, pathlib.Path(root) / "games" / "vordel")
        handler = functools.partial(type("SiteHandler", (Quiet,), {"site": self}), directory=root)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = f"http://127.0.0.1:{self.server.server_address[1]}/games/vordel/"
        self.serving = True

    def answers(self):
        try:
            with urllib.request.urlopen(self.base, timeout=PATIENCE_S):
                return True
        except OSError:
            return False

    def stop(self):
        if self.serving:
            self.serving = False
            self.server.shutdown()
            self.server.server_close()


def fixture_rgb(path):
    width, height, rows = read_png(path)
    return width, height, bytes(c for row in rows for pixel in row for c in pixel)


def picture_rows(image):
    width, height, rgb = image
    stride = 3 * width
    return [rgb[y * stride:(y + 1) * stride] for y in range(height) if y not in TEXT_PIXEL_ROWS]


def status_line(tab):
    return tab.evaluate("document.getElementById('status').textContent")


def end_says_ended(tab):
    """What is wrong with the page after the end: the status must say that
    the screen, which keeps its last frame, no longer takes keys."""
    if tab.evaluate("vordelPage.exitStatus") != 0:
        return f"ended with status {tab.evaluate('vordelPage.exitStatus')}"
    status = status_line(tab)
    if "ended" not in status or "no longer" not in status:
        return f"the status after the end is {status!r}"
    if tab.evaluate("document.getElementById('again').hidden"):
        return "the end offers no new run"
    return None


def check_picture_then(key, tab, site, references):
    console, _mono, fixture, _output = references
    tab.load(site.base)
    tab.until(WAITING)
    shown = tab.frame()
    if shown != console:
        return "the screen shown differs from the native console run's snapshot"
    if picture_rows(shown) != picture_rows(fixture):
        return "the picture differs from the reference picture"
    if key is None:
        tab.tap_picture()
    else:
        tab.press(key)
    tab.until(ENDED)
    if tab.frame() != console:
        return "the end did not leave the screen as the native end does"
    return end_says_ended(tab)


def check_mono(tab, site, references):
    # The address's NO87 is the environment entry: its text goes where the
    # user looks before the screen is taken over, the browser's console.
    tab.load(site.base + "?display=mono&no87=%20%20HELLO%20PAGE")
    text = "document.getElementById('screen-text').textContent"
    tab.until(f"{text}.includes({json.dumps(REPORT_WAIT)}) && {WAITING}")
    shown = tab.evaluate(text)
    for wanted in (REPORT, REPORT_WAIT):
        if wanted not in shown:
            return f"the screen lacks {wanted!r}: {shown!r}"
    if tab.frame() != references[1]:
        return "the report's screen differs from the native monochrome run's snapshot"
    label = tab.evaluate("document.getElementById('screen').getAttribute('aria-label')")
    if "text screen" not in label:
        return f"the text screen is named {label!r}"
    if tab.console_lines() != ["HELLO PAGE"]:
        return f"the start's message on the console is {tab.console_lines()}"
    tab.press(SPACE)
    tab.until(ENDED)
    # The report's end is the same orderly end as the picture's.
    return end_says_ended(tab)


def two_more_polls(tab):
    """Two more polls of the program's own after the presses so far (the
    first may have begun before them): had it taken a key, it would have ended."""
    tab.until(f"vordelPage.waits >= {tab.evaluate('vordelPage.waits') + 2} || {ENDED}")
    return tab.evaluate("vordelPage.exitStatus") is None


def check_no_pc_key(tab, site, _references):
    """Presses that stand for no PC key (a modifier alone) leave the program
    waiting; the PC key after them ends the wait."""
    tab.load(site.base)
    tab.until(WAITING)
    for key in (SHIFT_ALONE, CONTROL_ALONE):
        tab.press(key)
    if not two_more_polls(tab):
        return "a press that is no PC key ended the wait"
    tab.press(LEFT_BRACKET)
    tab.until(ENDED)
    return None


def saved_picture_is_frame(tab, folder, name="vordel-*.png"):
    """Whether the PNG the page saved as `name` shows exactly the frame, decoded by the page itself."""
    deadline = time.monotonic() + PATIENCE_S
    folder = pathlib.Path(folder)
    # A browser may write the file under another name first.
    while not list(folder.glob(name)) or list(folder.glob("*.part")):
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    saved = next(folder.glob(name)).read_bytes()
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


def check_page_keys(tab, site, _references):
    """Alt+Enter and the buttons are the page's own: the program never sees them."""
    tab.load(site.base)
    tab.until(WAITING)
    tab.evaluate("""(() => { window.fullScreenAsked = false;
        for (const kind of ['fullscreenchange', 'fullscreenerror'])
            document.addEventListener(kind, () => { window.fullScreenAsked = true; }); })()""")
    tab.press(ALT_ENTER)
    tab.until("window.fullScreenAsked")
    if tab.grants_full_screen:
        tab.until("document.fullscreenElement !== null")
        tab.evaluate("document.exitFullscreen()")
    folder = tab.download_folder()
    tab.click("save")
    if not saved_picture_is_frame(tab, folder):
        return "Save PNG saved no PNG of the frame"
    if not two_more_polls(tab):
        return "a key of the page's own reached the program"
    tab.press(ENTER)
    tab.until(ENDED)
    return None


def check_end_snapshot(tab, site, references):
    """The address's snapshot is the end's screen, downloaded under its name."""
    folder = tab.download_folder()
    tab.load(site.base + "?snapshot=end.png")
    tab.until(WAITING)
    if os.listdir(folder):
        return f"a snapshot came before the end: {os.listdir(folder)}"
    tab.press(KEY_A)
    tab.until(ENDED)
    if tab.frame() != references[0]:
        return "the end did not leave the screen as the native end does"
    if not saved_picture_is_frame(tab, folder, "end.png"):
        return "the end saved no end.png of the frame"
    return end_says_ended(tab)


# How the canvas shows the frame: which share of the frame's pixels have
# their exact colour at their centre on the canvas, and which share of the
# picture's canvas pixels have a colour the frame does not have at all
# (smoothed to grey).
CANVAS_SHOWS_FRAME = """(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const frame = vordelPage.frameBase64(), rgb = atob(frame.rgb), shown = vordelPage.picture;
    const colours = new Set();
    let exact = 0, foreign = 0;
    for (let j = 0; j < rgb.length; j += 3) colours.add(rgb.substr(j, 3));
    for (let y = 0; y < frame.height; y++) for (let x = 0; x < frame.width; x++) {
        const cx = Math.floor(shown.x + (x + 0.5) * shown.width / frame.width);
        const cy = Math.floor(shown.y + (y + 0.5) * shown.height / frame.height);
        const i = 4 * (cy * canvas.width + cx), j = 3 * (y * frame.width + x);
        exact += data[i] === rgb.charCodeAt(j) && data[i + 1] === rgb.charCodeAt(j + 1)
            && data[i + 2] === rgb.charCodeAt(j + 2);
    }
    for (let y = shown.y; y < shown.y + shown.height; y++) for (let x = shown.x; x < shown.x + shown.width; x++) {
        const i = 4 * (y * canvas.width + x);
        foreign += !colours.has(String.fromCharCode(data[i], data[i + 1], data[i + 2]));
    }
    return { canvas: [canvas.width, canvas.height], picture: shown,
             exact: exact / (frame.width * frame.height), foreign: foreign / (shown.width * shown.height) };
})()"""

# Page sizes in CSS pixels and device pixels a CSS pixel, with the least
# share of frame pixels shown exactly and the most share of grey allowed.
SHARPNESS_CASES = [
    ((390, 844, 1), 0.90, 0.12),   # a phone at one device pixel a CSS pixel
    ((1280, 800, 1), 0.99, 0.06),  # a desktop window
]


def check_sharp(tab, site, _references):
    try:
        for (width, height, ratio), fewest_exact, most_foreign in SHARPNESS_CASES:
            tab.set_viewport(width, height, ratio)
            tab.load(site.base)
            tab.until(WAITING)
            tab.evaluate("new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)))")
            seen = tab.evaluate(CANVAS_SHOWS_FRAME)
            shown = seen["picture"]
            canvas_width, canvas_height = seen["canvas"]
            where = f"at {width} x {height} ({ratio}): {seen}"
            if abs(shown["width"] * 3 - shown["height"] * 4) > 4:
                return "the picture is not 4:3 " + where
            if abs(2 * shown["x"] + shown["width"] - canvas_width) > 1 \
                    or abs(2 * shown["y"] + shown["height"] - canvas_height) > 1:
                return "the picture is not centred " + where
            if seen["exact"] < fewest_exact or seen["foreign"] > most_foreign:
                return "the picture is smoothed " + where
            tab.press(SPACE)
            tab.until(ENDED)
    finally:
        tab.reset_viewport()
    return None


def check_named(tab, site, references):
    """The picture's accessible name has the caption the program writes, and
    the page's title and icons say what it shows."""
    caption = references[3].splitlines()[0]
    tab.load(site.base)
    tab.until(WAITING)
    label = tab.evaluate("document.getElementById('screen').getAttribute('aria-label')")
    if caption not in label or tab.evaluate("document.getElementById('screen').getAttribute('role')") != "img":
        return f"the picture's label {label!r} lacks the caption {caption!r}"
    named = tab.accessible_name("screen")
    if named is not None and (caption not in named[0] or "grid" not in named[1]):
        return f"the accessibility tree names the picture {named}"
    if "grid" not in tab.evaluate("document.title"):
        return f"the title {tab.evaluate('document.title')!r} does not say what the picture is"
    icons = tab.evaluate("""(async () => {
        const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
        const wanted = [...document.querySelectorAll('link[rel=icon]')].map((link) => [link.href, link.sizes.value])
            .concat(manifest.icons.map((icon) => [new URL(icon.src, location.href).href, icon.sizes]));
        const faults = [];
        for (const [href, sizes] of wanted) {
            const image = await createImageBitmap(await (await fetch(href)).blob());
            const canvas = new OffscreenCanvas(image.width, image.height);
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            const data = context.getImageData(0, 0, image.width, image.height).data;
            let lit = 0;
            for (let i = 0; i < data.length; i += 4) lit += data[i] > 128;
            // The picture: dark, with the dense grid's light on the right.
            if (image.width + 'x' + image.height !== sizes || lit === 0 || lit > data.length / 8)
                faults.push(href + ' ' + image.width + 'x' + image.height + ' lit ' + lit);
        }
        return { count: wanted.length, faults: faults }; })()""")
    if icons["count"] < 3 or icons["faults"]:
        return f"the icons are not the picture: {icons}"
    installable = tab.installability_errors()
    if installable:
        return f"the page does not install as an app: {installable}"
    tab.press(KEY_A)
    tab.until(ENDED)
    return None


def check_offline(tab, site, references):
    """Once visited, the page runs with its server gone."""
    tab.load(site.base)
    tab.until("navigator.serviceWorker.controller !== null")
    tab.until(WAITING)
    site.stop()
    if site.answers():
        return "the site still answers after its server stopped"
    tab.reload()
    tab.until(WAITING)
    if tab.frame() != references[0]:
        return "the screen shown offline differs from the native console run's snapshot"
    tab.press(KEY_A)
    tab.until(ENDED)
    return end_says_ended(tab)


# A paced run scaled down so that the whole picture takes about 2.3 s: long
# enough to be read part way, short enough for a test.
PACED = "?pace=8088:20"
PACED_S = 2.3
FINISH_SHOWN = "!document.getElementById('finish').hidden"

# The canvas read at the centre of each frame pixel: which of them are lit
# (not black), as a string of 0 and 1, row after row, and how many.
CANVAS_LIT = """(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const shown = vordelPage.picture, width = 320, height = 200;
    const lit = new Uint8Array(width * height);
    let count = 0;
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) {
        const cx = Math.floor(shown.x + (x + 0.5) * shown.width / width);
        const cy = Math.floor(shown.y + (y + 0.5) * shown.height / height);
        const i = 4 * (cy * canvas.width + cx);
        lit[y * width + x] = (data[i] | data[i + 1] | data[i + 2]) !== 0 ? 1 : 0;
        count += lit[y * width + x];
    }
    return { count: count, lit: Array.from(lit).join('') };
})()"""


def canvas_lit_when(tab, condition):
    """The canvas read once it draws a frame for which the condition (on
    `count`, its lit pixels) holds, looked at on each animation frame; null
    if the program waits for its key first."""
    return tab.evaluate(f"""new Promise((resolve) => {{
        const look = () => {{
            const seen = {CANVAS_LIT};
            const count = seen.count;
            if ({condition}) resolve(seen);
            else if ({WAITING} || {ENDED}) resolve(null);
            else requestAnimationFrame(look);
        }};
        requestAnimationFrame(look); }})""")


def canvas_lit_at_end(tab):
    tab.evaluate("new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)))")
    return tab.evaluate(CANVAS_LIT)


def part_of(partial, final):
    """What is wrong with a canvas read part way, against the end's."""
    if partial is None:
        return "the picture was complete before the canvas showed any of it part way"
    if not 0 < partial["count"] < final["count"]:
        return f"part way the canvas shows {partial['count']} lit pixels, at the end {final['count']}"
    # The prompt, printed last, blanks the points on its row.
    strays = [i for i, (a, b) in enumerate(zip(partial["lit"], final["lit"]))
              if a == "1" and b == "0" and i // 320 not in TEXT_PIXEL_ROWS]
    if strays:
        return f"part way the canvas shows {len(strays)} lit pixels that the end does not, first at {strays[0]}"
    return None


def start_paced(tab, site):
    """Loads the paced page and returns the canvas once it shows the drawing
    begun: the caption and a tenth of the end's lit pixels or so."""
    tab.load(site.base + PACED)
    tab.until(FINISH_SHOWN + " || " + WAITING)
    return canvas_lit_when(tab, "count > 2500")


def check_paced(tab, site, references):
    """The paced drawing is seen as it grows, and ends as the unpaced one."""
    partial = start_paced(tab, site)
    later = canvas_lit_when(tab, f"count > {partial['count'] if partial else 0} + 5000")
    tab.until(WAITING)
    if tab.frame() != references[0]:
        return "the paced screen differs from the native console run's snapshot"
    final = canvas_lit_at_end(tab)
    fault = part_of(partial, final) or part_of(later, final)
    if fault:
        return fault
    if tab.evaluate(FINISH_SHOWN):
        return "the finish button stays after the drawing"
    tab.press(KEY_A)
    tab.until(ENDED)
    return end_says_ended(tab)


def check_finished(finish, tab, site, references):
    """The chord, or the finish button, draws the rest at once, and the
    program never sees the chord."""
    partial = start_paced(tab, site)
    asked_ms = tab.evaluate("performance.now()")
    finish(tab)
    tab.until(WAITING)
    if tab.frame() != references[0]:
        return "the finished screen differs from the native console run's snapshot"
    fault = part_of(partial, canvas_lit_at_end(tab))
    if fault:
        return fault
    rest_s = (tab.evaluate("vordelPage.waitingSinceMs") - asked_ms) / 1000
    if rest_s > PACED_S / 2:
        return f"the rest of the picture came {rest_s:.2f} s after the finish was asked"
    if not two_more_polls(tab):
        return "the finish reached the program"
    tab.press(SPACE)
    tab.until(ENDED)
    return end_says_ended(tab)


def check_typed_while_paced(tab, site, references):
    """A key typed while the drawing waits stays for the program, which
    takes it at its prompt without waiting; the drawing keeps its pace."""
    partial = start_paced(tab, site)
    tab.press(KEY_A)
    later = canvas_lit_when(tab, f"count > {partial['count'] if partial else 0} + 5000")
    if later is None:
        return "a key typed while the drawing waited finished the drawing"
    tab.until(ENDED)
    if tab.frame() != references[0]:
        return "the end did not leave the screen as the native end does"
    if tab.evaluate("vordelPage.waits") != 0:
        return "the program waited for a key at its prompt with one typed ahead"
    return end_says_ended(tab)


def check_paced_report(tab, site, references):
    """At the machine's own pace, the report's pause lasts its countdown
    (about 0.7 s on the 8088) and the page keeps drawing meanwhile: the
    longest time between two of its animation frames stays well under it."""
    tab.load(site.base + "?display=mono&pace=8088")
    tab.evaluate("""(() => { window.frameGaps = { last: performance.now(), longest: 0 };
        const tick = (now) => { frameGaps.longest = Math.max(frameGaps.longest, now - frameGaps.last);
            frameGaps.last = now; requestAnimationFrame(tick); };
        requestAnimationFrame(tick); })()""")
    tab.until(WAITING)
    longest_ms = tab.evaluate("frameGaps.longest")
    if tab.frame() != references[1]:
        return "the paced report's screen differs from the native monochrome run's snapshot"
    if longest_ms > 350:
        return f"the page drew no frame for {longest_ms:.0f} ms while the report paused"
    tab.press(SPACE)
    tab.until(ENDED)
    return end_says_ended(tab)


def check_bad_pace(tab, site, references):
    """A pace that names no machine is said on the status line, and the
    picture is drawn at once."""
    tab.load(site.base + "?pace=8088:0")
    tab.until(WAITING)
    status = status_line(tab)
    if "pace=8088:0 is none of" not in status or "80286" not in status or "Running" not in status:
        return f"the status line says {status!r}"
    if tab.frame() != references[0]:
        return "the screen shown differs from the native console run's snapshot"
    tab.press(KEY_A)
    tab.until(ENDED)
    return end_says_ended(tab)


SCENARIOS = [
    ("key", functools.partial(check_picture_then, KEY_A)),
    ("key_bracket", functools.partial(check_picture_then, RIGHT_BRACKET)),
    ("key_shifted", functools.partial(check_picture_then, SHIFT_2)),
    ("key_keypad", functools.partial(check_picture_then, KEYPAD_ENTER)),
    ("tap", functools.partial(check_picture_then, None)),
    ("no_pc_key", check_no_pc_key),
    ("mono", check_mono),
    ("page_keys", check_page_keys),
    ("end_snapshot", check_end_snapshot),
    ("sharp", check_sharp),
    ("named", check_named),
    ("paced", check_paced),
    ("paced_chord", functools.partial(check_finished, lambda tab: tab.press(ALT_END))),
    ("paced_button", functools.partial(check_finished, lambda tab: tab.click("finish"))),
    ("paced_typed_ahead", check_typed_while_paced),
    ("paced_report", check_paced_report),
    ("bad_pace", check_bad_pace),
    ("offline", check_offline),  # last: it stops the server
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


def open_tab(browser_name, profile):
    """The browser started on the profile, and its tab."""
    if browser_name == "chromium":
        from chromium_tab import ChromiumTab, start_chromium
        browser, port = start_chromium(profile)
        return browser, ChromiumTab(port)
    from firefox_tab import FirefoxTab, start_firefox
    downloads = tempfile.mkdtemp(dir=profile)
    browser, port = start_firefox(profile, downloads)
    return browser, FirefoxTab(port, downloads)


def main():
    browser_name, page_dir = sys.argv[1:3]
    references = tuple(fixture_rgb(path) for path in sys.argv[3:6]) + (
        pathlib.Path(sys.argv[6]).read_bytes().decode("ascii").replace("\r", ""),)
    with tempfile.TemporaryDirectory() as profile, tempfile.TemporaryDirectory() as root:
        site = Site(page_dir, root)
        browser, tab = open_tab(browser_name, profile)
        try:
            if sys.argv[7:] == ["measure"]:
                measure(tab, site.base)
                return 0
            failures = 0
            for name, check in SCENARIOS:
                fault = check(tab, site, references)
                errors = tab.errors()
                if errors:
                    fault = (fault + "; " if fault else "") + f"console errors: {errors}"
                print(f"{browser_name} {name}: {'ok' if fault is None else 'FAILED: ' + fault}", flush=True)
                failures += fault is not None
            return 1 if failures else 0
        finally:
            stop_browser(browser, profile)
            site.stop()


if __name__ == "__main__":
    sys.exit(main())
