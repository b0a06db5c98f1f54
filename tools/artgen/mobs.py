"""Mobs and bosses: a distinct silhouette per model id, with a face whose mood
follows the animation (idle, charmed, hit, dying). Frames are made from one
drawing per mood, then bobbed, squashed, shaken or tinted."""
import math
from PIL import Image, ImageEnhance, ImageOps
from paint import Canvas, darker, lighter
from heroine import _heart, _star, draw as draw_heroine

INK = (60, 40, 50)


def eyes(c, x, y, gap, r, mood, col=INK, white=True):
    for s in (-1, 1):
        ex = x + s * gap
        if mood == "blink":
            c.arc(ex, y, r, r * 0.6, 0, 180, col, max(2, r / 3))
        elif mood == "feel":
            _heart(c, ex, y, r * 1.1, (255, 70, 130))
        elif mood == "damaged":
            c.line([(ex - r, y - r), (ex + r * 0.6 * s, y), (ex - r, y + r)] if s < 0 else
                   [(ex + r, y - r), (ex - r * 0.6, y), (ex + r, y + r)], col, max(2, r / 3))
        elif mood == "die":
            c.line([(ex - r, y - r), (ex + r, y + r)], col, max(2, r / 3))
            c.line([(ex - r, y + r), (ex + r, y - r)], col, max(2, r / 3))
        else:
            c.circle(ex, y, r, col)
            if white:
                c.circle(ex + r * 0.35, y - r * 0.35, r * 0.35, (255, 255, 255))


def mouth(c, x, y, w, mood, col=INK):
    if mood in ("feel",):
        c.pieslice(x, y - w * 0.3, w, w * 0.8, 0, 180, (220, 70, 100))
    elif mood == "damaged":
        c.ellipse(x, y + w * 0.2, w * 0.6, w * 0.7, (200, 60, 80), col, 2)
    elif mood == "die":
        c.line([(x - w, y), (x - w / 3, y - w / 3), (x + w / 3, y), (x + w, y - w / 3)], col, 2.5)
    else:
        c.arc(x, y - w * 0.4, w, w * 0.7, 20, 160, col, 2.5)


def blush(c, x, y, gap, r):
    for s in (-1, 1):
        c.ellipse(x + s * gap, y, r, r * 0.55, (255, 150, 170, 160))


def m101(c, m):  # cotton-candy bunny
    for s in (-1, 1):
        c.ellipse(90 + s * 22, 52, 14, 40, (255, 240, 248), (220, 170, 200), 3)
        c.ellipse(90 + s * 22, 56, 7, 28, (255, 190, 215))
    c.ellipse(90, 126, 56, 50, (255, 240, 248), (220, 170, 200), 3)
    for i, (dx, dy) in enumerate(((-40, 100), (36, 92), (-30, 150), (40, 150))):
        c.circle(90 + dx, dy, 14, (255, 214, 235))
    eyes(c, 90, 118, 20, 7, m); blush(c, 90, 134, 32, 9); mouth(c, 90, 140, 8, m)


def m102(c, m):  # robin
    c.ellipse(90, 120, 58, 52, (240, 120, 70), (150, 70, 40), 3)
    c.ellipse(90, 140, 36, 30, (255, 230, 200))
    for s in (-1, 1):
        c.poly([(90 + s * 50, 110), (90 + s * 80, 124), (90 + s * 52, 146)], (200, 90, 50), (150, 70, 40), 2)
    c.poly([(80, 124), (100, 124), (90, 140)], (255, 200, 40), (180, 120, 20), 2)
    for s in (-1, 1):
        c.line([(90 + s * 14, 168), (90 + s * 14, 178)], (230, 150, 40), 4)
    eyes(c, 90, 106, 22, 7, m)
    c.poly([(84, 70), (96, 60), (100, 74)], (200, 90, 50))


def m103(c, m):  # petal fairy
    c.line([(90, 130), (90, 176)], (90, 170, 80), 8)
    for s in (-1, 1):
        c.ellipse(90 + s * 30, 156, 26, 10, (120, 200, 110), (70, 140, 60), 2)
        c.ellipse(90 + s * 40, 110, 18, 34, (220, 255, 240, 170), (160, 210, 200), 2)
    for i in range(8):
        a = i * math.pi / 4
        c.ellipse(90 + math.cos(a) * 40, 90 + math.sin(a) * 40, 20, 20, (255, 170, 200), (220, 110, 150), 2)
    c.circle(90, 90, 36, (255, 236, 170), (220, 170, 90), 3)
    eyes(c, 90, 86, 14, 6, m); mouth(c, 90, 104, 7, m); blush(c, 90, 98, 24, 6)


def m104(c, m):  # bookmark ghost
    pts = [(40, 170), (40, 90)]
    pts += [(90 + math.cos(a) * 50, 90 - math.sin(a) * 60) for a in [math.pi * i / 12 for i in range(13)]][::-1]
    pts = [(40, 90)] + [(90 + 50 * math.cos(math.pi - math.pi * i / 12), 90 - 60 * math.sin(math.pi * i / 12)) for i in range(13)]
    pts += [(140, 170), (124, 160), (107, 172), (90, 160), (73, 172), (56, 160)]
    c.poly(pts, (220, 236, 255), (140, 160, 200), 3)
    c.rect(112, 20, 124, 70, (230, 60, 80), (150, 30, 50), 2)
    c.poly([(112, 70), (124, 70), (118, 62)], (220, 236, 255))
    eyes(c, 90, 92, 18, 8, m); mouth(c, 90, 118, 9, m); blush(c, 90, 108, 30, 7)


def m105(c, m):  # sunglasses cat
    c.ellipse(90, 146, 44, 32, (250, 160, 70), (170, 90, 40), 3)
    c.line([(130, 150), (160, 120)], (250, 160, 70), 9)
    for s in (-1, 1):
        c.poly([(90 + s * 20, 60), (90 + s * 48, 40), (90 + s * 46, 84)], (250, 160, 70), (170, 90, 40), 3)
    c.ellipse(90, 92, 50, 40, (250, 160, 70), (170, 90, 40), 3)
    if m in ("normal", "blink"):
        for s in (-1, 1):
            c.rect(90 + s * 24 - 17, 78, 90 + s * 24 + 17, 96, (30, 30, 40), radius=7)
        c.line([(74, 84), (106, 84)], (30, 30, 40), 4)
    else:
        eyes(c, 90, 86, 22, 7, m)
    c.poly([(86, 100), (94, 100), (90, 105)], (230, 90, 100))
    mouth(c, 90, 114, 8, m)
    for s in (-1, 1):
        for dy in (-4, 4):
            c.line([(90 + s * 30, 106 + dy), (90 + s * 56, 104 + dy * 2)], (120, 70, 40), 1.5)


def m106(c, m):  # mirror ball
    c.line([(90, 10), (90, 40)], (140, 140, 150), 3)
    c.circle(90, 100, 62, (200, 205, 220), (110, 110, 130), 3)
    for i in range(-3, 4):
        c.line([(90 + i * 17, 42), (90 + i * 17, 158)], (150, 155, 175), 1.5)
        c.line([(30, 100 + i * 17), (150, 100 + i * 17)], (150, 155, 175), 1.5)
    for (dx, dy, col) in ((-30, -30, (255, 255, 255)), (24, -18, (255, 200, 250)), (-10, 30, (200, 240, 255))):
        c.rect(90 + dx - 8, 100 + dy - 8, 90 + dx + 8, 100 + dy + 8, col)
    eyes(c, 90, 96, 20, 8, m); mouth(c, 90, 122, 10, m)
    for s in (-1, 1):
        c.line([(90 + s * 20, 158), (90 + s * 24, 176)], INK, 5)
    _star(c, 150, 40, 12, (255, 240, 120)); _star(c, 28, 60, 8, (255, 200, 240))


def m107(c, m):  # nail polish bottle
    c.rect(70, 20, 110, 70, (40, 30, 40), radius=8)
    c.rect(46, 66, 134, 176, (240, 60, 150), (150, 20, 90), 3, radius=26)
    c.rect(56, 76, 70, 150, (255, 170, 215, 180), radius=6)
    for (dx, dy) in ((30, 20), (-20, 80), (20, 90)):
        c.circle(90 + dx, 80 + dy, 3, (255, 240, 250))
    eyes(c, 94, 112, 18, 7, m); mouth(c, 94, 134, 8, m); blush(c, 94, 126, 28, 6)


def m108(c, m):  # decorated phone
    c.rect(48, 24, 132, 176, (255, 170, 200), (180, 90, 130), 3, radius=16)
    c.rect(56, 40, 124, 150, (220, 240, 255), (140, 160, 190), 2, radius=6)
    for i, col in enumerate(((255, 80, 140), (120, 220, 255), (255, 220, 60), (200, 120, 255))):
        c.circle(58 + i * 21, 164, 5, col)
    _heart(c, 116, 34, 10, (255, 80, 150))
    eyes(c, 90, 88, 16, 7, m); mouth(c, 90, 112, 9, m); blush(c, 90, 102, 26, 6)


def m109(c, m):  # game-controller imp
    for s in (-1, 1):
        c.poly([(90 + s * 34, 64), (90 + s * 46, 30), (90 + s * 52, 70)], (200, 60, 80), (120, 30, 40), 2)
    c.rect(26, 70, 154, 140, (80, 80, 96), (40, 40, 50), 3, radius=34)
    for s in (-1, 1):
        c.ellipse(90 + s * 50, 146, 22, 28, (80, 80, 96), (40, 40, 50), 3)
    c.rect(40, 98, 64, 106, (30, 30, 36)); c.rect(48, 90, 56, 114, (30, 30, 36))
    for (dx, dy, col) in ((44, -6, (240, 70, 80)), (56, 6, (80, 160, 240)), (32, 6, (250, 210, 60)), (44, 18, (80, 210, 110))):
        c.circle(90 + dx, 102 + dy, 5, col)
    eyes(c, 90, 96, 12, 6, m, col=(255, 240, 120), white=False); mouth(c, 90, 118, 8, m, col=(255, 240, 120))


def m110(c, m):  # little alien
    for s in (-1, 1):
        c.line([(90 + s * 14, 44), (90 + s * 26, 12)], (110, 200, 90), 3)
        c.circle(90 + s * 26, 12, 6, (255, 230, 90))
    c.ellipse(90, 144, 28, 30, (140, 220, 110), (70, 140, 60), 3)
    c.ellipse(90, 84, 52, 42, (150, 230, 120), (70, 140, 60), 3)
    if m in ("normal", "blink"):
        for s in (-1, 1):
            c.ellipse(90 + s * 22, 84, 15, 10 if m == "normal" else 3, (20, 30, 40))
    else:
        eyes(c, 90, 84, 22, 9, m)
    mouth(c, 90, 108, 6, m)


def m111(c, m):  # cassette
    c.rect(22, 60, 158, 160, (70, 70, 80), (30, 30, 36), 3, radius=10)
    c.rect(36, 72, 144, 118, (240, 230, 200), (150, 140, 120), 2, radius=6)
    c.rect(60, 130, 120, 156, (50, 50, 60), radius=6)
    for s in (-1, 1):
        c.circle(90 + s * 30, 96, 15, (255, 255, 255), (80, 80, 80), 2)
    eyes(c, 90, 96, 30, 7, m)
    mouth(c, 90, 146, 9, m, col=(240, 230, 200))
    for s in (-1, 1):
        c.line([(90 + s * 30, 160), (90 + s * 34, 176)], INK, 5)


def m112(c, m):  # golden lucky cat
    gold, edge = (255, 210, 60), (180, 130, 20)
    c.ellipse(90, 140, 50, 38, gold, edge, 3)
    for s in (-1, 1):
        c.poly([(90 + s * 16, 52), (90 + s * 44, 34), (90 + s * 44, 80)], gold, edge, 3)
    c.ellipse(90, 88, 50, 40, gold, edge, 3)
    c.ellipse(134, 60, 14, 22, gold, edge, 3)
    c.circle(90, 142, 18, (255, 240, 160), edge, 2)
    c.text(90, 142, "福", 18, (200, 40, 40), emblem=True)
    c.line([(56, 118), (124, 118)], (220, 40, 60), 5)
    eyes(c, 90, 84, 20, 7, m); mouth(c, 90, 102, 8, m)
    _star(c, 30, 40, 10, (255, 255, 200)); _star(c, 150, 150, 8, (255, 255, 200))


def m117(c, m):  # marshmallow cloud
    for dx, dy, r in ((-40, 110, 32), (40, 110, 32), (-20, 84, 34), (22, 80, 36), (0, 118, 44)):
        c.circle(90 + dx, dy, r, (255, 246, 250), (220, 190, 210), 3)
    for dx, dy, r in ((-40, 110, 30), (40, 110, 30), (-20, 84, 32), (22, 80, 34), (0, 118, 42)):
        c.circle(90 + dx, dy, r, (255, 246, 250))
    for dx in (-24, 0, 24):
        c.ellipse(90 + dx, 166, 6, 10, (190, 220, 255, 200))
    eyes(c, 90, 104, 20, 7, m); blush(c, 90, 118, 32, 8); mouth(c, 90, 124, 8, m)


def m118(c, m):  # hibiscus
    for s in (-1, 1):
        c.ellipse(90 + s * 40, 160, 30, 12, (70, 170, 80), (40, 110, 50), 2)
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        c.ellipse(90 + math.cos(a) * 42, 100 + math.sin(a) * 42, 34, 34, (240, 50, 80), (160, 20, 50), 3)
    c.circle(90, 100, 34, (255, 120, 130), (200, 60, 80), 2)
    c.line([(110, 86), (140, 50)], (255, 220, 60), 4); c.circle(140, 50, 6, (255, 220, 60))
    eyes(c, 90, 96, 14, 6, m); mouth(c, 90, 114, 7, m)


def m119(c, m):  # pixel slime
    cells = ["....XXXX....", "..XXXXXXXX..", ".XXXXXXXXXX.", "XXXXXXXXXXXX", "XXXXXXXXXXXX", "XXXXXXXXXXXX", ".XXXXXXXXXX."]
    px = 13
    for r, row in enumerate(cells):
        for col, ch in enumerate(row):
            if ch == "X":
                shade = (70, 140, 255) if (r + col) % 5 else (120, 180, 255)
                c.rect(12 + col * px, 86 + r * px, 12 + (col + 1) * px, 86 + (r + 1) * px, shade)
    c.rect(38, 98, 52, 112, (200, 230, 255))
    if m in ("normal", "blink"):
        for s in (-1, 1):
            c.rect(90 + s * 22 - 6, 120, 90 + s * 22 + 6, 120 + (14 if m == "normal" else 4), (20, 30, 60))
    else:
        eyes(c, 90, 126, 22, 7, m)
    c.rect(80, 146, 100, 152, (20, 30, 60))


def m120(c, m):  # gloomy crow
    c.circle(90, 110, 70, (120, 60, 160, 60))
    c.ellipse(90, 126, 48, 44, (40, 36, 50), (10, 10, 20), 3)
    for s in (-1, 1):
        c.poly([(90 + s * 40, 112), (90 + s * 78, 140), (90 + s * 44, 156)], (30, 28, 40), (10, 10, 20), 2)
    c.circle(90, 80, 34, (40, 36, 50), (10, 10, 20), 3)
    c.poly([(70, 86), (110, 86), (90, 104)], (250, 200, 60), (160, 120, 20), 2)
    c.poly([(74, 48), (86, 40), (90, 52)], (40, 36, 50))
    if m in ("normal", "blink"):
        for s in (-1, 1):
            c.line([(90 + s * 8, 70), (90 + s * 24, 74)], (230, 220, 240), 3)
    else:
        eyes(c, 90, 74, 16, 6, m, col=(230, 220, 240), white=False)
    for s in (-1, 1):
        c.line([(90 + s * 12, 166), (90 + s * 14, 178)], (250, 200, 60), 4)


def b113(c, m):  # dream-eating tapir (boss canvas 340)
    c.ellipse(170, 230, 140, 90, (170, 140, 220), (90, 60, 140), 4)
    for dx in (-90, -40, 40, 90):
        c.rect(170 + dx - 18, 280, 170 + dx + 18, 336, (150, 120, 200), (90, 60, 140), 4, radius=10)
    c.ellipse(110, 160, 80, 70, (180, 150, 230), (90, 60, 140), 4)
    c.poly([(40, 170), (6, 210), (20, 228), (52, 200)], (180, 150, 230), (90, 60, 140), 4)
    c.poly([(120, 96), (200, 60), (240, 90), (160, 110)], (80, 60, 160), (40, 20, 90), 3)
    c.circle(244, 88, 12, (255, 240, 150))
    eyes(c, 120, 150, 26, 10, m); blush(c, 120, 178, 40, 12)
    for i, (x, y) in enumerate(((250, 150), (290, 190), (270, 120))):
        _star(c, x, y, 12 + i * 3, (255, 240, 150))
    c.text(290, 60, "Zzz", 30, (120, 90, 200))


def b114(c, m):  # glitch king
    for off, col in ((-8, (255, 0, 200, 140)), (8, (0, 230, 255, 140))):
        c.rect(70 + off, 120, 270 + off, 320, col, radius=20)
    c.rect(70, 120, 270, 320, (60, 70, 90), (20, 20, 30), 4, radius=20)
    c.rect(96, 150, 244, 250, (20, 240, 160), (10, 120, 80), 3, radius=10)
    for i in range(5):
        c.rect(96, 160 + i * 18, 96 + (i * 37) % 148, 166 + i * 18, (10, 140, 100))
    c.poly([(90, 122), (110, 60), (140, 100), (170, 40), (200, 100), (230, 60), (250, 122)], (255, 210, 60), (170, 120, 20), 4)
    for x in (110, 170, 230):
        c.circle(x, 74 if x != 170 else 54, 8, (255, 60, 120))
    eyes(c, 170, 190, 36, 12, m, col=(10, 60, 40), white=False); mouth(c, 170, 228, 14, m, col=(10, 60, 40))
    for s in (-1, 1):
        c.rect(170 + s * 120 - 14, 180, 170 + s * 120 + 14, 280, (60, 70, 90), (20, 20, 30), 3, radius=8)


def b115(c, m):  # party dragon
    green, edge = (120, 220, 150), (50, 130, 80)
    for s in (-1, 1):
        c.poly([(170 + s * 40, 170), (170 + s * 150, 90), (170 + s * 130, 200)], (255, 140, 200), (180, 60, 130), 4)
    c.ellipse(170, 250, 100, 82, green, edge, 4)
    c.ellipse(170, 262, 60, 56, (250, 250, 200))
    c.line([(250, 280), (320, 320), (330, 290)], green, 18)
    c.ellipse(170, 140, 80, 66, green, edge, 4)
    c.poly([(140, 80), (170, 10), (200, 80)], (255, 220, 60), (190, 150, 20), 3)
    for i in range(3):
        c.circle(160 + i * 10, 60 - i * 14, 5, (255, 80, 140))
    if m in ("normal", "blink"):
        for s in (-1, 1):
            c.rect(170 + s * 34 - 28, 118, 170 + s * 34 + 28, 146, (20, 20, 30), radius=10)
        c.line([(146, 128), (194, 128)], (20, 20, 30), 6)
    else:
        eyes(c, 170, 130, 34, 11, m)
    mouth(c, 170, 178, 18, m)
    for s in (-1, 1):
        c.circle(170 + s * 16, 162, 5, darker(green))


def b116(c, m):  # the envy: a shadow of the heroine
    c.circle(170, 170, 150, (90, 30, 120, 70))
    shadow = Canvas(340, 340)
    draw_heroine(shadow, 1, 170, 334, 1.35, {"mood": "normal"})
    sil = shadow.img.copy()
    dark = Image.new("RGBA", sil.size, (40, 20, 60, 255))
    dark.putalpha(sil.getchannel("A"))
    c.img.alpha_composite(dark)
    ey = 334 - 150 * 1.35 + 12 * 1.35
    if m == "die":
        eyes(c, 170, ey, 27, 9, m, col=(255, 200, 255))
    elif m == "feel":
        eyes(c, 170, ey, 27, 10, m)
    else:
        for s in (-1, 1):
            c.ellipse(170 + s * 27, ey, 10, 13 if m != "blink" else 2, (255, 80, 200))
    for (x, y, r) in ((60, 90, 20), (290, 120, 16), (270, 260, 22), (50, 250, 14)):
        c.poly([(x, y - r), (x + r * 0.6, y), (x, y + r), (x - r * 0.6, y)], (200, 220, 255, 200), (140, 150, 200), 2)


SHAPES = {101: m101, 102: m102, 103: m103, 104: m104, 105: m105, 106: m106, 107: m107, 108: m108, 109: m109,
          110: m110, 111: m111, 112: m112, 117: m117, 118: m118, 119: m119, 120: m120,
          113: b113, 114: b114, 115: b115, 116: b116}


def is_boss(mid):
    return 113 <= mid <= 116


def size_of(mid):
    return 340 if is_boss(mid) else 180


def portrait(mid, mood="normal"):
    n = size_of(mid)
    c = Canvas(n, n)
    SHAPES[mid](c, mood)
    return c.image()


def frame(mid, anim, index):
    """The index-th frame of animation `anim` for mob `mid`."""
    mood = {"stop": ["normal", "blink", "normal"], "walk": ["normal"] * 4, "feel": ["feel", "feel"],
            "damaged": ["damaged"] * 3, "die": ["die", "die"]}[anim][index]
    base = portrait(mid, mood)
    n = base.size[0]
    out = Image.new("RGBA", (n, n))
    if anim == "stop":
        out.alpha_composite(base, (0, -3 if index == 2 else 0))
    elif anim == "walk":
        squash = [1.0, 0.94, 1.0, 0.94][index]
        img = base.resize((int(n / squash) if squash < 1 else n, int(n * squash)), Image.LANCZOS)
        out.alpha_composite(img, ((n - img.size[0]) // 2, n - img.size[1] - [0, 0, 6, 0][index]))
    elif anim == "feel":
        out.alpha_composite(base)
        c = Canvas(n, n)
        k = n / 180
        for j, (dx, dy) in enumerate(((-50, 40), (48, 26), (0, 14))):
            _heart(c, n / 2 + dx * k, (dy - index * 10) * k + 20 * k, 11 * k, (255, 90, 150, 220))
        out.alpha_composite(c.image())
    elif anim == "damaged":
        red = Image.new("RGBA", base.size, (255, 60, 60, 0))
        tinted = Image.blend(base, Image.new("RGBA", base.size, (255, 80, 80, 255)), 0.35 if index != 1 else 0.15)
        tinted.putalpha(base.getchannel("A"))
        out.alpha_composite(tinted, ([-8, 8, -4][index], 0))
        del red
    else:  # die
        grey = ImageOps.grayscale(base.convert("RGB")).convert("RGBA")
        grey.putalpha(base.getchannel("A"))
        grey = ImageEnhance.Brightness(grey).enhance(1.2)
        h = int(n * (0.85 if index == 0 else 0.6))
        img = grey.resize((n, h), Image.LANCZOS)
        out.alpha_composite(img, (0, n - h))
    return out
