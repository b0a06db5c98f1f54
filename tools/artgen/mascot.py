"""Mira, the guide fairy, and the story props."""
from paint import Canvas, darker, lighter
from heroine import _star, _heart

MIRA = (255, 190, 220)


def mira(mood="normal", size=260):
    c = Canvas(size, size)
    k = size / 260
    x, y = 130 * k, 140 * k
    for s in (-1, 1):
        c.ellipse(x + s * 84 * k, y - 10 * k, 40 * k, 26 * k, (220, 240, 255, 200), (150, 180, 220), 2 * k)
    for s in (-1, 1):
        c.poly([(x + s * 30 * k, y - 60 * k), (x + s * 62 * k, y - 100 * k), (x + s * 70 * k, y - 40 * k)], MIRA, darker(MIRA, 0.6), 3 * k)
        c.poly([(x + s * 38 * k, y - 62 * k), (x + s * 58 * k, y - 86 * k), (x + s * 62 * k, y - 52 * k)], (255, 240, 245))
    c.ellipse(x, y, 74 * k, 66 * k, MIRA, darker(MIRA, 0.6), 3 * k)
    c.ellipse(x, y + 70 * k, 30 * k, 26 * k, MIRA, darker(MIRA, 0.6), 3 * k)
    ink = (80, 40, 60)
    ey = y - 4 * k
    for s in (-1, 1):
        ex = x + s * 28 * k
        if mood == "happy":
            c.arc(ex, ey + 4 * k, 12 * k, 10 * k, 200, 340, ink, 4 * k)
        else:
            r = 14 * k if mood == "surprise" else 11 * k
            c.ellipse(ex, ey, r, r * 1.2, (90, 50, 140), ink, 2 * k)
            c.circle(ex + 4 * k, ey - 5 * k, 4 * k, (255, 255, 255))
        if mood == "worry":
            c.line([(ex - 12 * k, ey - 22 * k - s * 4 * k), (ex + 12 * k, ey - 22 * k + s * 4 * k)], ink, 3 * k)
    for s in (-1, 1):
        c.ellipse(x + s * 46 * k, ey + 22 * k, 11 * k, 6 * k, (255, 140, 170, 180))
    if mood in ("happy", "surprise"):
        c.ellipse(x, y + 28 * k, 10 * k, 9 * k, (220, 70, 100), ink, 2 * k)
    else:
        c.arc(x, y + 22 * k, 10 * k, 7 * k, 20, 160, ink, 3 * k)
    c.line([(x + 60 * k, y + 60 * k), (x + 96 * k, y + 10 * k)], (200, 160, 80), 5 * k)
    _star(c, x + 98 * k, y + 4 * k, 18 * k, (255, 220, 80))
    _heart(c, x, y - 48 * k, 9 * k, (255, 90, 150))
    return c.image()


def mira_face(mood, size=197):
    c = Canvas(size, size)
    c.rect(4, 4, size - 4, size - 4, (255, 236, 245), darker(MIRA, 0.6), 4, radius=28)
    img = c.image()
    m = mira(mood, int(size * 0.95))
    img.alpha_composite(m, (int(size * 0.02), int(size * 0.06)))
    return img


def mirror():
    c = Canvas(300, 380)
    c.rect(140, 250, 160, 370, (200, 150, 90), (130, 90, 50), 3)
    c.ellipse(150, 150, 120, 140, (255, 210, 120), (170, 120, 50), 5)
    c.ellipse(150, 150, 100, 120, (210, 240, 255), (150, 190, 220), 3)
    c.ellipse(120, 110, 30, 50, (255, 255, 255, 200))
    _star(c, 190, 190, 16, (255, 255, 255))
    return c.image()
