"""Full-screen backgrounds (750 x 1334) drawn from a theme: sky gradient,
ground and a few shapes that say where we are."""
import math
import random
from paint import Canvas, vgradient, darker, lighter
from heroine import _star, _heart

W, H = 750, 1334
THEMES = {
    "share": ((150, 210, 255), (230, 250, 255), (140, 210, 120), "park"),
    "park": ((150, 210, 255), (230, 250, 255), (140, 210, 120), "park"),
    "pure": ((255, 236, 200), (255, 250, 235), (170, 225, 150), "garden"),
    "garden": ((255, 236, 200), (255, 250, 235), (170, 225, 150), "garden"),
    "gyaru": ((255, 170, 210), (255, 230, 200), (250, 200, 220), "street"),
    "street": ((255, 170, 210), (255, 230, 200), (250, 200, 220), "street"),
    "subcul": ((40, 30, 90), (120, 60, 150), (60, 50, 90), "neon"),
    "akiba": ((40, 30, 90), (120, 60, 150), (60, 50, 90), "neon"),
    "night": ((20, 24, 60), (70, 60, 120), (40, 50, 80), "night"),
    "darkness": ((20, 0, 30), (70, 20, 80), (30, 10, 40), "dark"),
    "room": ((255, 236, 240), (255, 246, 236), (220, 180, 150), "room"),
    "sky": ((120, 190, 255), (255, 230, 250), (255, 255, 255), "clouds"),
    "menu": ((255, 200, 225), (255, 240, 248), (255, 220, 235), "hearts"),
    "evol": ((60, 40, 120), (150, 110, 220), (90, 70, 160), "rays"),
    "title": ((255, 170, 210), (170, 210, 255), (255, 230, 245), "title"),
}


def background(theme, seed, boss=False, final=False):
    top, bottom, ground, kind = THEMES[theme]
    rnd = random.Random(seed)
    img = vgradient(W, H, top, bottom)
    c = Canvas(W, H)
    if kind in ("park", "garden", "street", "neon", "night", "dark", "rays", "title"):
        # ground band
        c.rect(0, 860, W, H, ground + (255,))
    if kind == "park":
        for x in (60, 240, 520, 700):
            c.rect(x - 12, 640, x + 12, 880, (140, 100, 70))
            c.circle(x, 620, 90, (110, 190, 100), (70, 140, 70), 4)
        for _ in range(8):
            c.ellipse(rnd.randint(0, W), rnd.randint(120, 400), 80, 30, (255, 255, 255, 220))
    if kind == "garden":
        for _ in range(40):
            x, y = rnd.randint(0, W), rnd.randint(880, H - 20)
            col = rnd.choice([(255, 170, 200), (255, 240, 120), (255, 255, 255), (200, 170, 255)])
            for i in range(5):
                a = i * 2 * math.pi / 5
                c.circle(x + math.cos(a) * 12, y + math.sin(a) * 12, 9, col)
            c.circle(x, y, 7, (255, 210, 80))
        c.circle(600, 200, 80, (255, 250, 200, 230))
    if kind == "street":
        for i in range(6):
            x = i * 130 - 20
            hgt = rnd.randint(300, 520)
            col = rnd.choice([(255, 210, 230), (250, 240, 200), (230, 220, 255), (255, 230, 210)])
            c.rect(x, 860 - hgt, x + 120, 870, col, darker(col, 0.8), 3)
            for wy in range(860 - hgt + 30, 840, 70):
                c.rect(x + 20, wy, x + 50, wy + 40, (255, 255, 255, 200))
                c.rect(x + 70, wy, x + 100, wy + 40, (255, 255, 255, 200))
        for _ in range(12):
            _heart(c, rnd.randint(0, W), rnd.randint(100, 400), rnd.randint(10, 22), (255, 255, 255, 160))
    if kind in ("neon", "night", "dark"):
        for _ in range(60):
            c.circle(rnd.randint(0, W), rnd.randint(0, 700), rnd.randint(1, 3), (255, 255, 255, rnd.randint(120, 255)))
    if kind == "neon":
        for i in range(7):
            x = i * 115 - 30
            hgt = rnd.randint(320, 600)
            c.rect(x, 860 - hgt, x + 105, 870, (40, 30, 70), (20, 10, 40), 3)
            neon = rnd.choice([(0, 240, 255), (255, 60, 200), (255, 230, 60), (120, 255, 120)])
            c.rect(x + 15, 860 - hgt + 30, x + 90, 860 - hgt + 70, None, neon, 4, radius=10)
            for wy in range(860 - hgt + 100, 840, 60):
                c.rect(x + 15, wy, x + 40, wy + 25, (255, 230, 150, rnd.choice([60, 200])))
                c.rect(x + 60, wy, x + 85, wy + 25, (255, 230, 150, rnd.choice([60, 200])))
    if kind == "night":
        c.circle(580, 220, 70, (255, 250, 210))
        c.circle(610, 200, 60, top)
    if kind == "dark":
        for _ in range(14):
            x, y, r = rnd.randint(0, W), rnd.randint(100, 1200), rnd.randint(20, 60)
            c.poly([(x, y - r), (x + r * 0.5, y), (x, y + r), (x - r * 0.5, y)], (150, 120, 220, 90))
    if kind == "room":
        c.rect(0, 900, W, H, (220, 180, 150))
        c.rect(120, 260, 420, 600, (180, 220, 255), (255, 255, 255), 14)
        c.line([(270, 260), (270, 600)], (255, 255, 255), 10)
        c.rect(80, 240, 150, 640, (255, 190, 210))
        c.rect(390, 240, 460, 640, (255, 190, 210))
        c.rect(470, 700, 740, 920, (250, 230, 240), (200, 160, 180), 4, radius=20)
        c.rect(40, 760, 300, 960, (200, 150, 110), (150, 100, 70), 4)
    if kind == "clouds":
        for _ in range(14):
            x, y = rnd.randint(-50, W), rnd.randint(100, 1250)
            for dx, r in ((-40, 50), (0, 70), (50, 55)):
                c.circle(x + dx, y, r, (255, 255, 255, 200))
    if kind == "hearts":
        for _ in range(30):
            _heart(c, rnd.randint(0, W), rnd.randint(0, H), rnd.randint(14, 40), (255, 255, 255, 140))
    if kind == "rays":
        for i in range(16):
            a = i * math.pi / 8
            c.poly([(W / 2, H / 2), (W / 2 + math.cos(a) * 1400, H / 2 + math.sin(a) * 1400),
                    (W / 2 + math.cos(a + 0.12) * 1400, H / 2 + math.sin(a + 0.12) * 1400)], (255, 255, 255, 40))
    if kind == "title":
        for _ in range(40):
            _star(c, rnd.randint(0, W), rnd.randint(0, H), rnd.randint(6, 18), (255, 255, 255, 200))
    if boss:
        tint = Canvas(W, H)
        tint.rect(0, 0, W, H, (60, 0, 40, 80))
        for _ in range(10):
            x, y = rnd.randint(0, W), rnd.randint(100, 800)
            tint.poly([(x, y - 40), (x + 12, y), (x, y + 40), (x - 12, y)], (255, 80, 120, 120))
        c.img.alpha_composite(tint.img)
    if final:
        for _ in range(40):
            _star(c, rnd.randint(0, W), rnd.randint(0, 800), rnd.randint(5, 14), (255, 240, 160, 220))
    img.alpha_composite(c.image())
    return img
