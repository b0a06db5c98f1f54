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


def round_icon_button(d, caption, col, glyph=None):
    c = Canvas(d, d)
    c.circle(d / 2, d / 2 + 3, d / 2 - 3, darker(col, 0.6))
    c.circle(d / 2, d / 2, d / 2 - 3, col, darker(col, 0.55), 3)
    c.ellipse(d / 2, d * 0.3, d * 0.32, d * 0.16, lighter(col, 0.4))
    if glyph:
        c.text(d / 2, d * 0.42, glyph, int(d * 0.34), (255, 255, 255), kind="gothic", stroke=2, stroke_fill=darker(col, 0.5))
    s = fit_size(caption, int(d * 0.2), d * 0.86)
    c.text(d / 2, d * 0.74, caption, s, (255, 255, 255), stroke=2, stroke_fill=darker(col, 0.5))
    return c.image()


def panel(w, h, col=(255, 250, 252), edge=PINK, radius=30, title=None, alpha=255):
    c = Canvas(w, h)
    c.rect(3, 3, w - 3, h - 3, col[:3] + (alpha,), edge, 5, radius=radius)
    c.rect(14, 14, w - 14, h - 14, None, lighter(edge, 0.5), 2, radius=max(1, radius - 10))
    if title:
        c.text(w / 2, 44, title, fit_size(title, 40, w - 60), darker(edge, 0.6))
    return c.image()


def meter_frame(col, label):
    w, h = 350, 160
    c = Canvas(w, h)
    c.rect(4, 4, w - 4, h - 4, lighter(col, 0.75), darker(col, 0.6), 5, radius=26)
    c.rect(20, 50, 330, 140, (255, 255, 255), darker(col, 0.5), 3, radius=16)
    c.text(w / 2, 28, label, 24, darker(col, 0.5))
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
    c = Canvas(90, 110)
    c.rect(30, 6, 52, 70, (255, 226, 206), (120, 70, 60), 3, radius=11)
    c.rect(18, 50, 78, 104, (255, 226, 206), (120, 70, 60), 3, radius=20)
    c.arc(41, 20, 6, 5, 200, 340, (200, 150, 140), 2)
    return c.image()


def talk_bubble():
    c = Canvas(120, 60)
    c.rect(2, 2, 118, 58, (255, 255, 255), (90, 70, 80), 3, radius=20)
    return c.image()


def dialog_box(night=False):
    w, h = 730, 330
    c = Canvas(w, h)
    body = (30, 30, 60, 235) if night else (255, 252, 255, 235)
    edge = (150, 130, 220) if night else PINK
    c.rect(4, 4, w - 4, 250, body, edge, 5, radius=30)
    c.rect(16, 16, w - 16, 238, None, lighter(edge, 0.5), 2, radius=22)
    return c.image()


def name_plate(night=False):
    w, h = 730, 330
    c = Canvas(w, h)
    col = (120, 100, 200) if night else (255, 150, 190)
    c.rect(40, 236, 360, 284, col, darker(col, 0.6), 4, radius=22)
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


def choice_button(caption, on):
    """One choice of a settings row: lit when chosen."""
    return button(92, 56, caption, PINK if on else (215, 205, 215), text_col=(255, 255, 255) if on else (120, 100, 115), radius=18)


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
