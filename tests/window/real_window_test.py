#!/usr/bin/env python3
"""The game in a real window: started under a display server without a screen
(Xvfb) on SDL's X11 driver, driven with real pointer events (xdotool), seen
through what the X server shows (xwd), closed as a window manager closes it.

It checks that the picture scales to the window, that a window wider than the
phone keeps the whole design between bars at the sides and a taller one keeps
it between bars above and below, that dialogs are centred on the design (the
reset question as the headless program draws it), that clicks land on the
design points the player aimed at (the title's reset button opens its
question, the question's cancel closes it, a tap on the title starts the
story), that a close request quits at once with the story's start saved, and
that standard error stays empty on a machine without a sound card.

A second run on the same data folder checks the keyboard and the window's
memory: the window opens at the size the first one closed at; Return on the
reset question presses its cancel (the save keeps the story's start); Escape
on the title asks whether to quit and Return takes the question away again;
F11 fills the screen with the design letterboxed in it; and a quit while
fullscreen is remembered for the next run. The window carries the game's icon.

Pictures are compared region by region with a tolerance against the title as
the headless program draws it at the design size; every wait polls with a
deadline. The pictures of a failed check are left in the work folder, and
the tall window's reset question is kept there as tall-question.png.
"""
import argparse
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

try:
    from PIL import Image, ImageChops, ImageStat
except ImportError:  # make test installs python3-pil through scripts/install-deps
    print("FAIL: Python's imaging library is missing (scripts/install-deps installs python3-pil)")
    sys.exit(1)

DESIGN_W, DESIGN_H = 750.0, 1334.0
WAIT_SECONDS = 30
RESET_BUTTON = (90, DESIGN_H - 50)   # the title's reset button, from the top of the design
CANCEL_BUTTON = (520, 558)           # the reset question's second button
CONFIRM_BUTTON = (230, 558)          # the first button of the title's questions
SCREEN = (1600, 1200)
REMEMBERED = (450, 800)
# Parts of the title that stand still (the label at the bottom pulses):
# (x0, y0, x1, y1) in design points, y up.
LOGO = (200, 950, 700, 1200)
FACE = (150, 420, 600, 640)
TOP_EDGE = (200, 1180, 740, 1330)
BOTTOM_EDGE = (200, 4, 560, 180)
QUESTION = (40, 520, 710, 820)       # the reset question's panel, text and buttons
TOLERANCE = 18        # mean difference per channel, 0..255, for "the same picture"
DIMMED = 30           # how much darker the title shows under a dialog's veil


class Failure(Exception):
    pass


def fit(width, height):
    """Where the design lands in a window: (scale, area left, area top, visible
    design height). The whole design is centred in the window, between bars
    at the sides of a wider one and above and below a taller one."""
    scale = min(width / DESIGN_W, height / DESIGN_H)
    return scale, (width - DESIGN_W * scale) / 2, (height - DESIGN_H * scale) / 2, DESIGN_H


def to_window(size, point):
    """A design point (y up) as a window pixel (y down)."""
    scale, left, top, visible = fit(*size)
    x, y = point
    return left + x * scale, top + (visible - y) * scale


def window_box(size, box):
    x0, y0 = to_window(size, (box[0], box[3]))
    x1, y1 = to_window(size, (box[2], box[1]))
    return int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))


def reference_box(box):
    return int(box[0]), int(DESIGN_H - box[3]), int(box[2]), int(DESIGN_H - box[1])


def mean_difference(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def brightness(picture):
    return sum(ImageStat.Stat(picture).mean) / 3


def read_xwd(data):
    """An X window dump (what xwd writes) as an RGB picture."""
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel != 32 or depth < 24:
        raise Failure(f"unexpected window dump: version {version} format {pixmap_format} "
                      f"depth {depth} bpp {bits_per_pixel}")
    start = header_size + ncolors * 12
    pixels = data[start:start + bytes_per_line * height]
    raw = "BGRX" if byte_order == 0 else "XRGB"
    return Image.frombuffer("RGB", (width, height), pixels, "raw", raw, bytes_per_line, 1)


class Session:
    def __init__(self, args, work):
        self.args = args
        self.work = work
        self.data = os.path.join(work, "data")
        self.xvfb = None
        self.game = None
        self.manager = None
        self.env = None
        self.window = None
        self.shots = 0

    # ---- processes ----
    def start_display(self):
        if not shutil.which("Xvfb") or not shutil.which("xdotool") or not shutil.which("xwd"):
            raise Failure("Xvfb, xdotool and xwd are needed (scripts/install-deps installs xvfb, xdotool, x11-apps)")
        read_end, write_end = os.pipe()
        with open(os.path.join(self.work, "xvfb.log"), "w") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                pass_fds=(write_end,), stdout=log, stderr=log)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                raise Failure("Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb ended before it was ready (see xvfb.log)")
            number += chunk
        os.close(read_end)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), SDL_VIDEODRIVER="x11")
        self.env.pop("WAYLAND_DISPLAY", None)

    def start_window_manager(self):
        """Fullscreen is a window manager's business: the second run has one."""
        if not shutil.which("openbox"):
            raise Failure("openbox is needed (scripts/install-deps installs it)")
        with open(os.path.join(self.work, "openbox.log"), "w") as log:
            self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=log, stderr=log)
        # A manager that is up has made its own (unmapped) window.
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--classname", "openbox"], env=self.env, capture_output=True)
            if found.returncode == 0:
                return
            if self.manager.poll() is not None:
                raise Failure("openbox ended before it was ready (see openbox.log)")
            time.sleep(0.1)
        raise Failure("openbox did not start managing the display")

    def start_game(self, run=""):
        with open(os.path.join(self.work, f"game{run}.out"), "w") as out, \
                open(os.path.join(self.work, f"game{run}.err"), "w") as err:
            # The ad stand-ins shown, as a tester asks for them.
            self.game = subprocess.Popen([self.args.program, "--lang", "ja", "--data-dir", self.data],
                                         env=dict(self.env, VELMIRA_AD_STAND_INS="1"),
                                         stdout=out, stderr=err)
        found = self.tool(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.game.pid)])
        self.window = found.split()[0]
        # xwd sees only what lies on the screen: keep the whole window on it.
        self.tool(["xdotool", "windowmove", self.window, "0", "0"])

    def tool(self, command):
        try:
            done = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure(f"no answer from {' '.join(command)} within {WAIT_SECONDS} s")
        if done.returncode != 0:
            raise Failure(f"{' '.join(command)} failed: {done.stderr.strip()}")
        return done.stdout

    def stop(self):
        for process in (self.game, self.manager, self.xvfb):
            if process and process.poll() is None:
                process.send_signal(signal.SIGKILL)
                process.wait()

    # ---- the window ----
    def shot(self):
        data = subprocess.run(["xwd", "-silent", "-id", self.window], env=self.env, capture_output=True,
                              timeout=WAIT_SECONDS).stdout
        if len(data) < 100:
            return None
        return read_xwd(data)

    def wait_for(self, what, check):
        """Polls screenshots until check(picture) returns None (all well) or the
        deadline passes; then fails with check's last complaint."""
        deadline = time.monotonic() + WAIT_SECONDS
        complaint, picture = "no picture", None
        while time.monotonic() < deadline:
            if self.game.poll() is not None:
                raise Failure(f"the game ended (exit {self.game.returncode}) while waiting for {what}")
            picture = self.shot()
            complaint = check(picture) if picture else "no picture"
            if complaint is None:
                return picture
            time.sleep(0.1)
        self.shots += 1
        if picture:
            path = os.path.join(self.work, f"failed-{self.shots}.png")
            picture.save(path)
            complaint += f" (picture: {path})"
        raise Failure(f"{what}: {complaint}")

    def resize(self, width, height):
        self.tool(["xdotool", "windowsize", self.window, str(width), str(height)])

    def key(self, name):
        """A key pressed and released, as the keyboard sends it to the focused window."""
        self.tool(["xdotool", "windowfocus", "--sync", self.window])
        self.tool(["xdotool", "key", "--clearmodifiers", name])

    def click(self, size, design_point):
        x, y = to_window(size, design_point)
        self.tool(["xdotool", "mousemove", "--window", self.window, str(int(round(x))), str(int(round(y))),
                   "click", "1"])


def draw_reference(args, work):
    """The title as the headless program draws it at the design size."""
    path = os.path.join(work, "reference.png")
    subprocess.run([args.program, "--headless", "--lang", "ja", "--data-dir", os.path.join(work, "reference-data"),
                    "--frames", "20", "--screenshot", path], check=True, timeout=120,
                   stdout=subprocess.DEVNULL)
    return Image.open(path).convert("RGB")


def draw_question_reference(args, work):
    """The title's reset question as the headless program draws it."""
    path = os.path.join(work, "reference-question.png")
    script = os.path.join(work, "reference-question.txt")
    with open(script, "w") as lines:
        lines.write(f"1 tap {RESET_BUTTON[0]} {RESET_BUTTON[1]}\n")
    subprocess.run([args.program, "--headless", "--lang", "ja", "--data-dir", os.path.join(work, "reference-question-data"),
                    "--input", script, "--seconds", "3", "--screenshot", path], check=True, timeout=120,
                   stdout=subprocess.DEVNULL)
    return Image.open(path).convert("RGB")


def matches(reference, size, boxes):
    """A check that the window shows these reference regions where the design
    rule puts them."""
    def check(picture):
        if picture.size != size:
            return f"window is {picture.size[0]}x{picture.size[1]}, not {size[0]}x{size[1]}"
        for name, box in boxes:
            seen = picture.crop(window_box(size, box))
            wanted = reference.crop(reference_box(box)).resize(seen.size, Image.BILINEAR)
            difference = mean_difference(seen, wanted)
            if difference > TOLERANCE:
                return f"the {name} differs from the title by {difference:.1f}"
        return None
    return check


def bars_are_black(size):
    scale, left, top, _ = fit(*size)
    width, height = size
    if left >= 1:
        bars = (("left", (0, 0, int(left) - 2, height)), ("right", (int(width - left) + 2, 0, width, height)))
    else:
        bars = (("top", (0, 0, width, int(top) - 2)), ("bottom", (0, int(height - top) + 2, width, height)))
    def check(picture):
        for name, box in bars:
            strip = picture.crop(box)
            if max(channel[1] for channel in strip.getextrema()) > 24:
                return f"the {name} bar is not black"
        return None
    return check


def all_of(*checks):
    def check(picture):
        for one in checks:
            complaint = one(picture)
            if complaint:
                return complaint
        return None
    return check


def run(args, work):
    reference = draw_reference(args, work)
    question = draw_question_reference(args, work)
    session = Session(args, work)
    try:
        session.start_display()
        session.start_game()
        still = [("logo", LOGO), ("face", FACE), ("top edge", TOP_EDGE), ("bottom edge", BOTTOM_EDGE)]

        # The phone-shaped window the game opens: the title at half size.
        phone = (375, 667)
        session.wait_for("the title in the phone-shaped window", matches(reference, phone, still))

        # Wider than the phone: the whole design, top edge to bottom edge, between bars.
        wide = (1000, 600)
        session.resize(*wide)
        session.wait_for("the letterboxed title", all_of(matches(reference, wide, still), bars_are_black(wide)))

        # The reset button, aimed at through the letterbox, asks its question
        # over a veil; the question's cancel takes it away again.
        logo = window_box(wide, LOGO)
        bright = brightness(reference.crop(reference_box(LOGO)))
        session.click(wide, RESET_BUTTON)
        session.wait_for("the reset question",
                         lambda p: None if brightness(p.crop(logo)) < bright - DIMMED else "no veil over the title")
        session.click(wide, CANCEL_BUTTON)
        session.wait_for("the title again after cancel", matches(reference, wide, still))

        # Taller than the phone: the whole design, its width across the
        # window, between bars above and below.
        tall = (375, 950)
        session.resize(*tall)
        side = window_box(tall, (0, 420, 4, 640))
        def reaches_the_sides(picture):
            return None if brightness(picture.crop(side)) > 60 else "the title does not reach the window's side"
        session.wait_for("the title in the tall window",
                         all_of(matches(reference, tall, still), bars_are_black(tall), reaches_the_sides))

        # The reset button, aimed at below the top bar, asks its question in
        # the middle of the design, as the headless program shows it; the
        # cancel button, aimed at there, closes it.
        session.click(tall, RESET_BUTTON)
        seen = session.wait_for("the reset question centred on the design",
                                all_of(matches(question, tall, [("question", QUESTION)]), bars_are_black(tall)))
        seen.save(os.path.join(work, "tall-question.png"))
        session.click(tall, CANCEL_BUTTON)
        session.wait_for("the tall title again after cancel", matches(reference, tall, still))

        # A tap on the title starts the story.
        session.click(tall, (375, 700))
        session.wait_for("the story after a tap on the title",
                         lambda p: "the title still shows" if matches(reference, tall, [("logo", LOGO)])(p) is None
                         else None)

        # The size the next run opens at: the design's shape, so that the
        # title it lays out at launch is the reference's.
        session.resize(*REMEMBERED)
        session.wait_for("the story in the window the next run opens at",
                         lambda p: None if p.size == REMEMBERED else f"the window is {p.size}")

        # Closed as a window manager closes it: the program ends at once.
        session.tool([args.close, session.window])
        try:
            code = session.game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not quit within 10 s of the close request")
        if code != 0:
            raise Failure(f"the game exited {code} after the close request")
    finally:
        session.stop()

    errors = open(os.path.join(work, "game.err")).read()
    if errors.strip():
        raise Failure("standard error was not quiet:\n" + errors)
    check_story_start_saved(args, session.data)
    run_keys(args, work, reference, still)


def check_story_start_saved(args, data):
    saved = subprocess.run([args.program, "--data-dir", data, "--print-save"], capture_output=True,
                           text=True, timeout=60)
    wanted = '{"key":"System_Save_now_json","type":"string","value":"json/Scenario/prologue1.json"}'
    if wanted not in saved.stdout.splitlines():
        raise Failure("the story's start is not in the save; it holds:\n" + saved.stdout + saved.stderr)


def stored_placement(data):
    import json
    with open(os.path.join(data, "window.json")) as f:
        return json.load(f)


def run_keys(args, work, reference, still):
    """The second run: the remembered window, and the keyboard."""
    placement = stored_placement(os.path.join(work, "data"))
    if placement != {"width": REMEMBERED[0], "height": REMEMBERED[1], "fullscreen": False}:
        raise Failure(f"the first run's window was not remembered: window.json holds {placement}")
    session = Session(args, work)
    try:
        session.start_display()
        session.start_window_manager()
        session.start_game(run="2")
        window = REMEMBERED
        session.wait_for("the title in the remembered window", matches(reference, window, still))
        icon = session.tool(["xprop", "-id", session.window, "_NET_WM_ICON"])
        if "Icon (128 x 128)" not in icon:
            raise Failure("the window shows no icon of the game: " + icon[:80])
        logo = window_box(window, LOGO)
        bright = brightness(reference.crop(reference_box(LOGO)))
        veiled = lambda p: None if brightness(p.crop(logo)) < bright - DIMMED else "no veil over the title"

        # Return on the reset question presses cancel, never the reset.
        session.click(window, RESET_BUTTON)
        session.wait_for("the reset question", veiled)
        session.key("Return")
        session.wait_for("the title after Return on the reset question", matches(reference, window, still))

        # Escape asks whether to quit; Return answers no.
        session.key("Escape")
        session.wait_for("the question to quit after Escape", veiled)
        session.key("Return")
        session.wait_for("the title after Return on the question to quit", matches(reference, window, still))

        # F11: the whole screen, the design letterboxed between black bars; and back.
        session.key("F11")
        session.wait_for("the fullscreen title",
                         all_of(matches(reference, SCREEN, still), bars_are_black(SCREEN))).save(
            os.path.join(work, "fullscreen.png"))
        session.key("F11")
        session.wait_for("the window again after a second F11", matches(reference, window, still))

        # Fullscreen once more, then quit from the question Escape opens.
        session.key("F11")
        session.wait_for("the fullscreen title", matches(reference, SCREEN, still))
        session.key("Escape")
        session.wait_for("the question to quit over the fullscreen title",
                         lambda p: None if brightness(p.crop(window_box(SCREEN, LOGO))) < bright - DIMMED
                         else "no veil over the title")
        session.click(SCREEN, CONFIRM_BUTTON)
        try:
            code = session.game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not quit within 10 s of the answer yes")
        if code != 0:
            raise Failure(f"the game exited {code} after the answer yes")
    finally:
        session.stop()
    errors = open(os.path.join(work, "game2.err")).read()
    if errors.strip():
        raise Failure("standard error of the second run was not quiet:\n" + errors)
    # The reset question was never confirmed.
    check_story_start_saved(args, session.data)
    placement = stored_placement(session.data)
    if placement != {"width": REMEMBERED[0], "height": REMEMBERED[1], "fullscreen": True}:
        raise Failure(f"a quit while fullscreen was not remembered: window.json holds {placement}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--close", required=True, help="the program that sends a window its close request")
    parser.add_argument("--work", help="where pictures and logs go (default: a new temporary folder)")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="velmira-window-")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        run(args, work)
    except Failure as failure:
        print(f"FAIL: {failure}\n(logs and pictures in {work})")
        return 1
    print("the real window behaves")
    return 0


if __name__ == "__main__":
    sys.exit(main())
