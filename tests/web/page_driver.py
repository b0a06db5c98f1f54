"""The web build's page in headless Chromium, for the browser test and the web
benchmarks: a local server for the build folder, the browser driven through
chromium-driver by Selenium, the page's console, and the game's canvas seen
and touched in design points (750 x 1334, origin bottom left).

The page takes a few of the program's options in its query string (`?seed=1`
is `--seed 1`, a bare `?mark-first-frame` is `--mark-first-frame`) and writes
standard output to the console, one line per `console.log` (standard error
as `console.warn`).
"""
import functools
import gzip
import http.server
import io
import json
import os
import re
import shutil
import sys
import threading
import time
import urllib.parse

DESIGN_W, DESIGN_H = 750.0, 1334.0
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
MISSING_BROWSER = ("headless Chromium, its driver and Selenium are needed "
                   "(scripts/install-deps web installs chromium, chromium-driver, python3-selenium)")


class Failure(Exception):
    pass


def browser_missing():
    """What of the browser is not installed, or None."""
    try:
        import selenium  # noqa: F401
    except ImportError:
        return MISSING_BROWSER
    for path in (CHROMIUM, CHROMEDRIVER):
        if not (os.path.exists(path) or shutil.which(os.path.basename(path))):
            return MISSING_BROWSER
    return None


def fit(width, height):
    """Where the design lands in a canvas of this size: (scale, left, top).
    The whole design is centred, between bars at the sides of a wider canvas
    and above and below a taller one."""
    scale = min(width / DESIGN_W, height / DESIGN_H)
    return scale, (width - DESIGN_W * scale) / 2, (height - DESIGN_H * scale) / 2


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".data": "application/octet-stream"})

    def log_message(self, *args):
        pass

    def send_head(self):
        # The browser asks for an icon whatever the page says; one the page
        # does not ship is not the page's error.
        if self.path.split("?")[0] == "/favicon.ico" and not os.path.exists(self.translate_path(self.path)):
            self.send_response(204)
            self.end_headers()
            return None
        return super().send_head()

    def end_headers(self):
        # Every load is a fresh download: a benchmark of the first load must
        # not be served from the browser's cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Server:
    """The build folder served on localhost, as `make web-play` does."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.base = f"http://127.0.0.1:{self.httpd.server_address[1]}/"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def query(options):
    """Program options as the page's query string: {"seed": 1, "autoplay": None}."""
    parts = []
    for name, value in options.items():
        parts.append(urllib.parse.quote(name) if value is None
                     else f"{urllib.parse.quote(name)}={urllib.parse.quote(str(value), safe='/')}")
    return "?" + "&".join(parts) if parts else ""


CONSOLE_TEXT = re.compile(r'^\S+ (?:\d+:\d+ )?"?(.*?)"?$', re.S)


def console_text(entry):
    """The text a page wrote, without the source and position Chromium puts
    before it (`http://.../index.js 12:34 "text"`)."""
    message = entry.get("message", "")
    found = CONSOLE_TEXT.match(message)
    if not found:
        return message
    try:
        return json.loads('"' + found.group(1) + '"')
    except ValueError:
        return found.group(1)


READ_IDBFS = """
const done = arguments[arguments.length - 1];
const request = indexedDB.open(arguments[0]);
request.onerror = () => done({error: String(request.error)});
request.onsuccess = () => {
  const db = request.result;
  if (!db.objectStoreNames.contains("FILE_DATA")) { done({error: "no files stored"}); return; }
  const files = {};
  const base64 = bytes => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  };
  db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").openCursor().onsuccess = event => {
    const cursor = event.target.result;
    if (!cursor) { done({files}); return; }
    if (cursor.value && cursor.value.contents) files[cursor.key] = base64(new Uint8Array(cursor.value.contents));
    cursor.continue();
  };
};
"""


class Browser:
    """One headless Chromium with a profile of its own, kept across reloads
    (the save lives in its IndexedDB)."""

    def __init__(self, work, size, extra_arguments=()):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.work = work
        os.makedirs(work, exist_ok=True)
        self.profile = os.path.join(work, "profile")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM if os.path.exists(CHROMIUM) else shutil.which("chromium")
        for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                         "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                         "--autoplay-policy=no-user-gesture-required",
                         "--no-first-run", "--disable-extensions",
                         f"--user-data-dir={self.profile}", f"--window-size={size[0]},{size[1]}",
                         *extra_arguments):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver_path = CHROMEDRIVER if os.path.exists(CHROMEDRIVER) else shutil.which("chromedriver")
        self.driver = webdriver.Chrome(service=Service(driver_path, log_path=os.path.join(work, "chromedriver.log")),
                                       options=options)
        self.console = []      # every entry since the start: {level, text, timestamp}
        self.read = 0          # how many of them a wait has looked at
        self.resize(size)

    def resize(self, size):
        """The page's viewport exactly this size, in CSS pixels at one device
        pixel each."""
        self.size = size
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": size[0], "height": size[1], "deviceScaleFactor": 1, "mobile": False})

    def quit(self):
        try:
            self.collect()
        finally:
            self.driver.quit()

    # ---- the console ----
    def collect(self):
        for entry in self.driver.get_log("browser"):
            self.console.append({"level": entry.get("level", ""), "text": console_text(entry),
                                 "timestamp": entry.get("timestamp", 0), "raw": entry.get("message", "")})
        return self.console

    def errors(self):
        return [entry for entry in self.collect() if entry["level"] == "SEVERE"]

    def wait_for_line(self, pattern, seconds, since_start=False):
        """The first console entry from now on (or from the start) whose text
        matches; the page's errors end the wait at once."""
        matcher = re.compile(pattern)
        if since_start:
            self.read = 0
        deadline = time.monotonic() + seconds
        while True:
            self.collect()
            while self.read < len(self.console):
                entry = self.console[self.read]
                self.read += 1
                if entry["level"] == "SEVERE":
                    raise Failure(f"error in the page's console: {entry['raw']}")
                for line in entry["text"].splitlines():
                    if matcher.search(line):
                        return entry, line
            if time.monotonic() > deadline:
                raise Failure(f"no console line matching {pattern!r} within {seconds} s")
            time.sleep(0.1)

    def lines(self):
        return [line for entry in self.collect() for line in entry["text"].splitlines()]

    def save_console(self, name):
        with open(os.path.join(self.work, name), "w") as out:
            for entry in self.collect():
                out.write(f"{entry['timestamp']} {entry['level']} {entry['raw']}\n")

    def indexeddb_files(self, database, seconds=30):
        """Every file an emscripten IndexedDB folder (IDBFS) holds, as the
        browser kept it: {path: bytes}. Read from whatever page of the same
        origin is open."""
        import base64
        self.driver.set_script_timeout(seconds)
        found = self.driver.execute_async_script(READ_IDBFS, database)
        if "error" in found:
            raise Failure(f"the browser's IndexedDB {database!r} could not be read: {found['error']}")
        return {path: base64.b64decode(data) for path, data in found["files"].items()}

    # ---- the page ----
    def open(self, url):
        self.driver.get(url)

    def canvas(self):
        from selenium.webdriver.common.by import By
        found = self.driver.find_elements(By.TAG_NAME, "canvas")
        if not found:
            raise Failure("the page has no canvas")
        return found[0]

    def canvas_box(self):
        """The canvas on the page: (left, top, width, height) in CSS pixels."""
        box = self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.width, r.height];",
            self.canvas())
        return tuple(float(v) for v in box)

    def to_page(self, point):
        """A design point (y up) as a page pixel (y down)."""
        left, top, width, height = self.canvas_box()
        scale, x0, y0 = fit(width, height)
        return left + x0 + point[0] * scale, top + y0 + (DESIGN_H - point[1]) * scale

    def tap(self, point):
        """A press and release of the mouse on a design point, as a player's click."""
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        x, y = self.to_page(point)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(round(x)), int(round(y)))
        actions.pointer_action.pointer_down()
        actions.pointer_action.pause(0.05)
        actions.pointer_action.pointer_up()
        actions.perform()

    def type_text(self, text):
        """Keys typed into whatever the page has focused, as a player types."""
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(text).perform()

    def press(self, key):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.driver).send_keys(getattr(Keys, key.upper())).perform()

    def screenshot(self):
        """What the page shows, as a picture the size of the viewport."""
        from PIL import Image
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def design_picture(self, picture=None):
        """The design area of the canvas, scaled to the design's size, for
        comparing with what the headless program draws."""
        from PIL import Image
        picture = picture or self.screenshot()
        left, top, width, height = self.canvas_box()
        scale, x0, y0 = fit(width, height)
        # A screenshot is in device pixels; one CSS pixel is one here.
        factor = picture.width / self.size[0]
        box = tuple(int(round(v * factor)) for v in (left + x0, top + y0,
                                                     left + x0 + DESIGN_W * scale,
                                                     top + y0 + DESIGN_H * scale))
        return picture.crop(box).resize((int(DESIGN_W), int(DESIGN_H)), Image.BILINEAR)


def gzipped_size(path):
    with open(path, "rb") as source:
        return len(gzip.compress(source.read(), 9))


def require_page(folder, page):
    """The page's path, or a Failure naming what is missing."""
    path = os.path.join(folder, page)
    if not os.path.isfile(path):
        raise Failure(f"no {path}: build the web page first (make web)")
    return path


def main_guard(run):
    """Runs a script's body, printing a Failure as one line and exit code 1."""
    try:
        return run()
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    except KeyboardInterrupt:
        return 130


if __name__ == "__main__":
    sys.exit("page_driver is a module for tests/web/browser_test.py and bench/web-*")
