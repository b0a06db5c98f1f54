#!/usr/bin/python3
"""The web build in a real browser: headless Chromium, driven through
chromium-driver by Selenium, loads the page from a local server and plays it
with the mouse and the keyboard as a player would.

    tests/web/browser_test.py [--build-web DIR] [--program build/velmira] [--require] [--keep DIR]

In a 390 x 844 page (a portrait phone) and a 1280 x 720 one, each with a
browser profile of its own (so a fresh save), it plays the title, the
prologue, the name input (the given name typed), the tutorial up to its first
hunt; it compares the title, the name input and the stage with what the
headless program draws (the same autoplay route's screenshots), region by
region with a tolerance, and checks that the bars around the design are
plain. Then it reloads the page: the title shows again, and the save the
browser keeps in IndexedDB (read back and opened with SQLite) holds the typed
name and the hunt's score. Last, the page's
own autoplay (`?autoplay=json/Stage/share1.json`) plays from a fresh save to share1. Any
error in the page's console fails the test.

Without the web build (no DIR/velmira.html) the test is skipped (exit code 77)
unless --require (or VELMIRA_REQUIRE_WEB=1, as CI sets) says it must be
there. The screenshots are
written to the work folder (--keep DIR keeps it).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True   # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_driver  # noqa: E402
from page_driver import DESIGN_H, DESIGN_W, Failure  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIPPED = 77
SIZES = [(390, 844), (1280, 720)]
SEED, CLOCK = 1, 1767225600
WAIT_SECONDS = 60
AUTOPLAY_SECONDS = 600

# Where a player touches, in design points (750 x 1334, y up).
STORY_TAP = (375, 300)     # moves a story or a talk on; empty on the name input
GIVEN_NAME_FIELD = (540, 914)
NAME_OK = (375, 638)
CONFIRM_OK = (230, 558)
# The stage's ground, swept with taps until the first mob is hunted.
GROUND_XS = range(60, 700, 70)
GROUND_YS = range(360, 820, 70)
GIVEN_NAME = "みさき"
SAVE_FOLDER = "/save"    # the page's save folder, kept by the browser in IndexedDB

# Parts of each screen that stand still, (x0, y0, x1, y1) in design points,
# y up, with the autoplay screenshot that shows them.
TITLE = ("000-TitleScene.png", [(200, 950, 700, 1200), (150, 420, 600, 640)])
NAME_INPUT = ("002-NameInputScene.png", [(40, 1020, 710, 1100), (280, 600, 470, 680)])
TUTORIAL = ("005-TutorialScene.png", [(0, 1180, 400, 1334), (410, 1190, 740, 1320)])
SCORE_PANEL = (420, 1140, 720, 1215)   # the stage's score, "0/500" before the first hunt
TOLERANCE = 18        # mean difference per channel, 0..255, for "the same picture"
CHANGED = 6           # how much the score panel changes when its figure does
BAR_SPREAD = 12       # the most a bar's colour may vary


def crop(picture, box):
    x0, y0, x1, y1 = box
    return picture.crop((int(x0), int(DESIGN_H - y1), int(x1), int(DESIGN_H - y0)))


def difference(a, b):
    from PIL import ImageChops, ImageStat
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


class Run:
    def __init__(self, args, work, references):
        self.args = args
        self.work = work
        self.references = references
        self.server = page_driver.Server(args.build_web)
        self.url = self.server.base + args.page

    def page(self, options):
        # In Japanese, as the references are, whatever the browser's language.
        return self.url + page_driver.query({"lang": "ja", **options})

    def stop(self):
        self.server.stop()

    # ---- looking ----
    def reference(self, name):
        from PIL import Image
        return Image.open(os.path.join(self.references, name)).convert("RGB")

    def wait_for_screen(self, browser, screen, label, seconds=WAIT_SECONDS, between=None):
        """Polls the page until the screen's still parts look as the headless
        program draws them; `between` runs between looks (a tap that moves the
        story on). Returns the design picture."""
        name, regions = screen
        reference = self.reference(name)
        deadline = time.monotonic() + seconds
        worst = None
        while True:
            picture = browser.design_picture()
            worst = max(difference(crop(picture, box), crop(reference, box)) for box in regions)
            if worst <= TOLERANCE:
                return picture
            if browser.errors():
                raise Failure(f"error in the page's console while waiting for {label}: "
                              f"{browser.errors()[0]['raw']}")
            if time.monotonic() > deadline:
                picture.save(os.path.join(self.work, f"failed-{label}.png"))
                raise Failure(f"{label} did not show within {seconds} s (mean difference {worst:.1f}; "
                              f"failed-{label}.png in {self.work})")
            if between:
                between()
            time.sleep(0.3)

    def check_bars(self, browser, label):
        """Outside the design the page shows plain bars (or nothing: a page
        the design's shape)."""
        from PIL import ImageStat
        shot = browser.screenshot()
        left, top, width, height = browser.canvas_box()
        scale, x0, y0 = page_driver.fit(width, height)
        bars = []
        if x0 >= 2:
            bars += [(left, top, left + x0 - 1, top + height),
                     (left + x0 + DESIGN_W * scale + 1, top, left + width, top + height)]
        if y0 >= 2:
            bars += [(left, top, left + width, top + y0 - 1),
                     (left, top + y0 + DESIGN_H * scale + 1, left + width, top + height)]
        for bar in bars:
            box = tuple(int(round(v)) for v in bar)
            if box[2] - box[0] < 1 or box[3] - box[1] < 1:
                continue
            spread = max(ImageStat.Stat(shot.crop(box)).stddev)
            if spread > BAR_SPREAD:
                shot.save(os.path.join(self.work, f"failed-bars-{label}.png"))
                raise Failure(f"the bars around the design are not plain in the {label} page "
                              f"(spread {spread:.1f}; failed-bars-{label}.png)")

    def keep(self, browser, name):
        """The whole page as shown (NAME.png) and its design area at the
        design's size (NAME-design.png)."""
        shot = browser.screenshot()
        shot.save(os.path.join(self.work, f"{name}.png"))
        browser.design_picture(shot).save(os.path.join(self.work, f"{name}-design.png"))

    # ---- playing ----
    def play_to_first_hunt(self, size):
        label = f"{size[0]}x{size[1]}"
        browser = page_driver.Browser(os.path.join(self.work, label), size)
        try:
            browser.open(self.page({"seed": SEED}))
            self.wait_for_screen(browser, TITLE, f"title-{label}")
            self.keep(browser, f"title-{label}")
            self.check_bars(browser, label)

            # The title starts the story; the prologue's lines go on with taps.
            browser.tap(STORY_TAP)
            self.wait_for_screen(browser, NAME_INPUT, f"name-input-{label}",
                                 between=lambda: browser.tap(STORY_TAP))
            self.keep(browser, f"name-input-{label}")

            # The given name typed over the suggested one.
            browser.tap(GIVEN_NAME_FIELD)
            time.sleep(0.5)
            for _ in range(8):
                browser.press("backspace")
            browser.type_text(GIVEN_NAME)
            browser.press("return")
            time.sleep(0.5)
            self.keep(browser, f"name-typed-{label}")
            browser.tap(NAME_OK)
            time.sleep(1)
            browser.tap(CONFIRM_OK)

            # The second part of the prologue, then the tutorial's talk.
            self.wait_for_screen(browser, TUTORIAL, f"stage-{label}",
                                 between=lambda: browser.tap(STORY_TAP))
            self.keep(browser, f"stage-{label}")
            self.hunt_first_mob(browser, label)
            self.keep(browser, f"hunted-{label}")
            # The hunt's score is flushed to IndexedDB; a reload finds it
            # there and the game starts over it.
            time.sleep(3)
            browser.open(self.page({"seed": SEED}))
            self.wait_for_screen(browser, TITLE, f"title-after-reload-{label}")
            self.keep(browser, f"title-after-reload-{label}")
            saved = self.saved_entries(browser)
            given = saved.get("System_Save_PLAYER_NAME")
            if given != GIVEN_NAME:
                raise Failure(f"after a reload the save holds the name {given!r}, not the typed {GIVEN_NAME!r}")
            score = saved.get("System_Save_velmira", 0)
            if not isinstance(score, int) or score <= 0:
                raise Failure(f"after a reload the save holds no score from the hunt (System_Save_velmira={score!r})")
            print(f"{label}: reload after the hunt keeps the name {given} and the score {score}")
            errors = browser.errors()
            if errors:
                raise Failure(f"error in the page's console: {errors[0]['raw']}")
        finally:
            browser.save_console(f"console-{label}.txt")
            browser.quit()

    def hunt_first_mob(self, browser, label):
        """Taps the talk on, then sweeps the ground with taps until the
        score changes: a mob was hunted."""
        before = crop(browser.design_picture(), SCORE_PANEL)
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            for y in GROUND_YS:
                for x in GROUND_XS:
                    browser.tap((x, y))
                now = crop(browser.design_picture(), SCORE_PANEL)
                if difference(now, before) > CHANGED:
                    return
        browser.design_picture().save(os.path.join(self.work, f"failed-hunt-{label}.png"))
        raise Failure(f"no mob hunted in the {label} page within {WAIT_SECONDS} s (failed-hunt-{label}.png)")

    def saved_entries(self, browser):
        """The save as the browser keeps it: the save folder's files read
        from IndexedDB (from the server's folder listing, a page of the same
        origin where the game does not run), opened with SQLite as an
        outside tool would. key -> value."""
        import sqlite3
        browser.open(self.server.base)
        files = browser.indexeddb_files(SAVE_FOLDER)
        folder = tempfile.mkdtemp(dir=self.work, prefix="saved-")
        for path, data in files.items():
            with open(os.path.join(folder, os.path.basename(path)), "wb") as out:
                out.write(data)
        database = os.path.join(folder, "save.db")
        if not os.path.exists(database):
            raise Failure(f"the browser's IndexedDB holds no save.db (it holds {sorted(files)})")
        with sqlite3.connect(database) as connection:
            return dict(connection.execute("SELECT key, value FROM entries"))

    def autoplay_to_share1(self):
        browser = page_driver.Browser(os.path.join(self.work, "autoplay"), SIZES[0])
        try:
            browser.open(self.page({"autoplay": "json/Stage/share1.json", "seed": SEED}))
            # Autoplay names its route first: a page that did not take the
            # parameter fails here, not at the end of the long wait.
            browser.wait_for_line(r"^autoplay: ", WAIT_SECONDS)
            browser.wait_for_line(r"stage json/Stage/share1\.json", AUTOPLAY_SECONDS)
            print("autoplay in the page reached share1")
        finally:
            browser.save_console("console-autoplay.txt")
            browser.quit()


def autoplay_references(program, work):
    """The headless program's screenshots of the route the test plays."""
    shots = os.path.join(work, "reference")
    done = subprocess.run([program, "--headless", "--autoplay", "--until", "json/Stage/share1.json",
                           "--seed", str(SEED), "--clock", str(CLOCK), "--shots", shots,
                           "--data-dir", os.path.join(work, "reference-save")],
                          capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        raise Failure(f"the headless program's autoplay failed: {done.stdout[-400:]}{done.stderr[-400:]}")
    return shots


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-web", default=os.path.join(ROOT, "build-web"))
    parser.add_argument("--page", default="velmira.html")
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "velmira"))
    parser.add_argument("--require", action="store_true", help="fail, not skip, without the web build")
    parser.add_argument("--keep", help="write the screenshots and console logs here")
    args = parser.parse_args()
    args.require = args.require or os.environ.get("VELMIRA_REQUIRE_WEB") == "1"

    if not os.path.isfile(os.path.join(args.build_web, args.page)):
        message = f"no web build in {args.build_web} (make web builds it)"
        if args.require:
            print(f"FAIL: {message}")
            return 1
        print(f"SKIP: {message}")
        return SKIPPED
    missing = page_driver.browser_missing()
    if missing:
        print(f"FAIL: {missing}")
        return 1
    if not os.access(args.program, os.X_OK):
        print(f"FAIL: no {args.program} to draw the reference screens (make build)")
        return 1

    work = args.keep or tempfile.mkdtemp(prefix="velmira-browser-")
    os.makedirs(work, exist_ok=True)
    run = None
    try:
        references = autoplay_references(args.program, work)
        run = Run(args, work, references)
        for size in SIZES:
            run.play_to_first_hunt(size)
        run.autoplay_to_share1()
    except Failure as failure:
        print(f"FAIL: {failure} (pictures and console logs in {work})")
        return 1
    except Exception as error:  # the browser or its driver gave up
        print(f"FAIL: {type(error).__name__}: {error} (pictures and console logs in {work})")
        raise
    finally:
        if run:
            run.stop()
    print(f"PASS: the page played to its first hunt in {', '.join('%dx%d' % s for s in SIZES)}, "
          f"kept the save over a reload, and autoplayed to share1 (pictures in {work})")
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
