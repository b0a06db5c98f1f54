"""Buttons, panels, meter frames, digits and other screen furniture."""
import math
from PIL import Image
from paint import Canvas, darker, lighter, fit_size, vgradient

PINK = (255, 120, 170)
BLUE = (90, 170, 255)
GREEN = (90, 200, 130)
YELLOW = (255, 205, 70)
PURPLE = (170, 110, 230)
GREY = (170, 170, 180)
RED = (240, 90, 100)


def button(w, h, caption, col=PINK, text_col=(255, 255, 255), radius=None, size=None):
    c = Canvas(w, h)
    r = radius if radius is not None else min(h / 2, 28)
    c.rect(2, 5, w - 2, h - 1, darker(col, 0.6), radius=r)
    c.rect(2, 2, w - 2, h - 6, col, darker(col, 0.55), 3, radius=r)
    c.rect(8, 6, w - 8, h * 0.45, lighter(col, 0.35), radius=max(1, r - 6))
    if caption:
        # The rounded font lacks the arrow and heart signs; the gothic one has them.
        kind = "gothic" if any(ch in caption for ch in "◀▶♥") else "round"
        s = fit_size(caption, size or int(h * 0.42), w - 24, kind)
        c.text(w / 2, h / 2 - 2, caption, s, text_col, kind=kind, stroke=2, stroke_fill=darker(col, 0.5))
    return c.image()


def round_icon_button(d, caption, col, glyph=None, icon=None):
    """A round button: a glyph (or a drawn icon, icon(canvas, cx, cy, r)) over
    its caption."""
    c = Canvas(d, d)
    c.circle(d / 2, d / 2 + 3, d / 2 - 3, darker(col, 0.6))
    c.circle(d / 2, d / 2, d / 2 - 3, col, darker(col, 0.55), 3)
    c.ellipse(d / 2, d * 0.3, d * 0.32, d * 0.16, lighter(col, 0.4))
    if icon:
        icon(c, d / 2, d * 0.42, d * 0.17)
    elif glyph:
        c.text(d / 2, d * 0.42, glyph, int(d * 0.34), (255, 255, 255), kind="gothic", stroke=2, stroke_fill=darker(col, 0.5))
    s = fit_size(caption, int(d * 0.2), d * 0.86)
    c.text(d / 2, d * 0.74, caption, s, (255, 255, 255), stroke=2, stroke_fill=darker(col, 0.5))
    return c.image()


def share_icon(c, cx, cy, r):
    """Three joined dots: the usual sign for passing something on."""
    white = (255, 255, 255)
    ink = darker(BLUE, 0.5)
    points = [(cx + r * 0.75, cy - r * 0.8), (cx - r * 0.8, cy), (cx + r * 0.75, cy + r * 0.8)]
    c.line([points[0], points[1], points[2]], ink, r * 0.42)
    c.line([points[0], points[1], points[2]], white, r * 0.22)
    for x, y in points:
        c.circle(x, y, r * 0.36, white, ink, 2)


def waiting_button(d, col):
    """The movie button while it cannot be used (a fever, then its cool-down):
    the button puts its countdown 52 points above its bottom, so the picture
    leaves that band clear, its sign above it and a small caption below."""
    c = Canvas(d, d)
    c.circle(d / 2, d / 2 + 3, d / 2 - 3, darker(col, 0.6))
    c.circle(d / 2, d / 2, d / 2 - 3, col, darker(col, 0.55), 3)
    c.ellipse(d / 2, d * 0.22, d * 0.3, d * 0.12, lighter(col, 0.4))
    c.text(d / 2, d * 0.25, "▶", int(d * 0.2), (255, 255, 255), kind="gothic", stroke=2, stroke_fill=darker(col, 0.5))
    c.text(d / 2, d * 0.86, "まってね", fit_size("まってね", int(d * 0.14), d * 0.6), (255, 255, 255),
           stroke=2, stroke_fill=darker(col, 0.5))
    return c.image()


def panel(w, h, col=(255, 250, 252), edge=PINK, radius=30, title=None, alpha=255):
    c = Canvas(w, h)
    c.rect(3, 3, w - 3, h - 3, col[:3] + (alpha,), edge, 5, radius=radius)
    c.rect(14, 14, w - 14, h - 14, None, lighter(edge, 0.5), 2, radius=max(1, radius - 10))
    if title:
        c.text(w / 2, 44, title, fit_size(title, 40, w - 60), darker(edge, 0.6))
    return c.image()


def meter_frame(col, label, bar=False):
    """The score meter's frame. The meter puts its attribute bar (on share
    stages) 60 to 80 points below the frame's top and its score area
    (300 x 80) 55 points above the frame's bottom, so the frame is tall
    enough to keep the two apart: the label and the bar's slot on top, the
    number window under them and the counters' captions at the bottom."""
    w, h = 350, 244
    c = Canvas(w, h)
    c.rect(4, 4, w - 4, h - 4, lighter(col, 0.75), darker(col, 0.6), 5, radius=26)
    if bar:
        c.text(w / 2, 28, label, fit_size(label, 24, w - 40), darker(col, 0.5))
        c.rect(33, 53, 297, 87, (255, 255, 255), darker(col, 0.5), 2, radius=8)
    else:
        c.text(w / 2, 56, label, fit_size(label, 40, w - 40), darker(col, 0.5), stroke=2, stroke_fill=(255, 255, 255))
    c.rect(20, 112, 330, 186, (255, 255, 255), darker(col, 0.5), 3, radius=16)
    for x, caption in ((25 + 300 * 0.23, "いま"), (25 + 300 * 0.72, "もくひょう")):
        c.text(x, 212, caption, fit_size(caption, 22, 140), darker(col, 0.45))
    return c.image()


def digits_sheet():
    """Digit frames 0.png..9.png and none.png for the counting labels."""
    frames = {}
    for n in list(range(10)) + [None]:
        c = Canvas(48, 64)
        if n is not None:
            c.text(24, 33, str(n), 54, (255, 110, 160), kind="gothic", stroke=3, stroke_fill=(120, 30, 70))
        frames["none.png" if n is None else "%d.png" % n] = c.image()
    return frames


def separator():
    c = Canvas(24, 64)
    c.line([(18, 6), (6, 58)], (120, 30, 70), 5)
    return c.image()


def star_mark(d=80):
    c = Canvas(d, d)
    from heroine import _star
    _star(c, d / 2, d / 2, d * 0.45, YELLOW)
    return c.image()


def finger():
    """A hand pointing right with its index finger. The tutorial anchors the
    picture by its bottom-right corner just left of the spot to tap, so the
    fingertip lies at that corner; the picture is low, so its bob stays on
    the screen even over the score meter at the top."""
    skin, ink = (255, 226, 206), (120, 70, 60)
    c = Canvas(104, 64)
    # the curled fingers under the palm, then the palm, the thumb over it and the pointing finger
    for i in range(3):
        c.rect(30 + i * 3, 34 + i * 9, 64 + i * 2, 48 + i * 9, skin, ink, 2.5, radius=7)
    c.rect(6, 12, 52, 60, skin, ink, 3, radius=16)
    c.rect(34, 34, 101, 50, skin, ink, 3, radius=8)
    c.rect(30, 16, 62, 32, skin, ink, 2.5, radius=8)
    c.rect(0, 22, 10, 52, (255, 160, 190), darker((255, 160, 190), 0.6), 2, radius=3)
    c.arc(92, 42, 5, 4, 270, 90, (200, 150, 140), 2)
    return c.image()


def talk_bubble():
    """Small enough to shrink to one line of the bubble's text: a bubble is
    1.1 times its text's size, and a nine-slice picture keeps its corners
    (a third of it each way) whole only while the bubble is at least two
    corners wide and tall. The rounding fits inside a corner."""
    c = Canvas(30, 18)
    c.rect(1, 1, 29, 17, (255, 255, 255), (90, 70, 80), 1.5, radius=5)
    return c.image()


def dialog_box(night=False):
    """The story's dialog box, the whole of its frame: the text area (57 to
    222 above the bottom) and the face (from about 55 up) lie inside it, the
    name plate's bar along its top."""
    w, h = 730, 330
    c = Canvas(w, h)
    # The line is black text on either box, so the night box is a pale dusk.
    body = (222, 216, 245, 240) if night else (255, 252, 255, 235)
    edge = (150, 130, 220) if night else PINK
    c.rect(4, 4, w - 4, h - 4, body, edge, 5, radius=30)
    c.rect(16, 16, w - 16, h - 16, None, lighter(edge, 0.5), 2, radius=22)
    return c.image()


def name_plate(night=False):
    """The plate spans the dialog box's frame; its bar lies under the name
    label, which stands middle-left at (110, 259) from the frame's bottom
    left: 71 pixels below the picture's top."""
    w, h = 730, 330
    c = Canvas(w, h)
    col = (185, 170, 240) if night else (255, 205, 225)
    c.rect(92, 49, 430, 89, col, darker(col, 0.6), 3, radius=20)
    return c.image()


def loading_frames():
    frames = {}
    for i in range(8):
        c = Canvas(120, 120)
        for j in range(8):
            a = (j / 8) * 2 * math.pi
            alpha = 255 if j == i else 90
            c.circle(60 + math.cos(a) * 40, 60 + math.sin(a) * 40, 10, (255, 120, 170, alpha))
        frames["loading-%d.png" % i] = c.image()
    return frames


def loading_char(ch):
    c = Canvas(40, 50)
    c.text(20, 26, ch, 34, (255, 255, 255), stroke=3, stroke_fill=(200, 60, 120))
    return c.image()


def banner(text, col, w=700, h=220):
    c = Canvas(w, h)
    c.rect(6, 20, w - 6, h - 20, col, darker(col, 0.6), 6, radius=50)
    c.text(w / 2, h / 2, text, fit_size(text, 90, w - 60), (255, 255, 255), stroke=5, stroke_fill=darker(col, 0.5))
    return c.image()


def spot_light():
    w, h = 600, 1100
    img = Image.new("RGBA", (w, h))
    c = Canvas(w, h)
    c.poly([(w * 0.42, 0), (w * 0.58, 0), (w, h), (0, h)], (255, 255, 220, 255))
    img = c.image()
    return img


def check_box(on):
    col = GREEN if on else GREY
    return button(150, 70, "ON" if on else "OFF", col)


def grid_bg(w, h):
    c = Canvas(w, h)
    c.rect(10, 4, w - 10, h - 4, (255, 248, 252, 230), PINK, 5, radius=30)
    return c.image()


def gradient_panel(w, h, top, bottom, edge, title=None):
    img = vgradient(w, h, top, bottom)
    c = Canvas(w, h)
    c.img = img.resize((w * 3, h * 3))
    from PIL import ImageDraw
    c.d = ImageDraw.Draw(c.img)
    c.rect(3, 3, w - 3, h - 3, None, edge, 6, radius=8)
    if title:
        c.text(w / 2, h / 2, title, fit_size(title, int(h * 0.5), w - 40), (255, 255, 255), stroke=4, stroke_fill=darker(edge, 0.6))
    return c.image()


def choice_group(w, h, rows):
    """A settings group of choice rows: the words of each row at the left, at
    the height fraction `rows` gives (its choice buttons stand to the right)."""
    c = Canvas(w, h)
    c.rect(3, 3, w - 3, h - 3, (255, 250, 252), PINK, 5, radius=30)
    c.rect(14, 14, w - 14, h - 14, None, lighter(PINK, 0.5), 2, radius=20)
    for fraction, words in rows:
        y = h - fraction * h
        c.text(36, y, words, fit_size(words, 30, 190), (90, 60, 80), anchor="lm")
    return c.image()


def choice_button(caption, on, w=92):
    """One choice of a settings row: lit when chosen."""
    return button(w, 56, caption, PINK if on else (215, 205, 215), text_col=(255, 255, 255) if on else (120, 100, 115), radius=18)


def story_toggle(caption, on, col=PINK):
    """A small button over the story: lit while its mode is on."""
    c = Canvas(120, 64)
    fill = col if on else (250, 246, 250, 220)
    edge = darker(col, 0.55) if on else (190, 170, 190)
    c.rect(2, 4, 118, 62, darker(edge, 0.8) if on else (150, 140, 150, 160), radius=22)
    c.rect(2, 2, 118, 58, fill, edge, 3, radius=22)
    s = fit_size(caption, 26, 100)
    c.text(60, 30, caption, s, (255, 255, 255) if on else darker(col, 0.6), stroke=2 if on else 0,
           stroke_fill=darker(col, 0.5) if on else None)
    return c.image()
