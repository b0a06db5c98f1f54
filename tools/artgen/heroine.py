"""The heroine in her eighteen forms: one chibi figure whose hair, outfit,
colours and accessories change per form. The same drawing serves the stage
frames, the large story sprites, the dialogue faces and the album pictures."""
import math
from paint import Canvas, darker, lighter

SKIN = (255, 226, 206)
LINE = (70, 40, 50)

# hair colour, hair style, outfit main, outfit accent, outfit style, eye colour, accessories
FORMS = {
    1: ((92, 64, 44), "braids", (120, 140, 110), (90, 105, 82), "jumper", (80, 60, 50), ["glasses"]),
    2: ((120, 78, 52), "bob", (255, 170, 190), (255, 250, 250), "blouse", (110, 70, 60), ["starpin"]),
    3: ((190, 130, 70), "long", (255, 214, 80), (255, 255, 240), "dress", (120, 80, 40), ["sunflower"]),
    4: ((200, 150, 95), "long", (190, 230, 180), (250, 255, 245), "dress", (90, 120, 70), ["bells"]),
    5: ((236, 206, 140), "long", (250, 250, 255), (170, 210, 255), "dress", (80, 120, 190), ["bigribbon"]),
    6: ((245, 224, 170), "long", (255, 255, 255), (255, 220, 235), "wedding", (90, 130, 200), ["veil", "bouquet"]),
    7: ((255, 236, 170), "long", (255, 255, 250), (255, 220, 120), "gown", (120, 170, 240), ["wings", "halo"]),
    8: ((40, 36, 52), "hime", (150, 140, 170), (90, 80, 110), "hoodie", (90, 70, 120), []),
    9: ((44, 40, 60), "hime", (160, 110, 200), (250, 160, 210), "hoodie", (120, 60, 160), ["catphones"]),
    10: ((30, 26, 36), "drills", (40, 36, 44), (230, 230, 235), "gothic", (200, 30, 60), ["minihat"]),
    11: ((60, 210, 210), "twin", (40, 50, 70), (70, 240, 230), "idol", (40, 160, 200), ["headset"]),
    12: ((150, 90, 200), "long", (90, 50, 130), (250, 210, 90), "dress", (150, 80, 200), ["witchhat"]),
    13: ((220, 220, 235), "long", (30, 20, 30), (190, 20, 50), "gown", (200, 20, 60), ["darkcrown", "batwings"]),
    14: ((150, 96, 60), "wavy", (255, 120, 170), (80, 130, 200), "tank", (110, 70, 50), ["hoops"]),
    15: ((250, 210, 90), "wavy", (255, 150, 60), (60, 60, 70), "tank", (120, 80, 40), ["sunglasses", "hoops"]),
    16: ((252, 220, 110), "side", (255, 255, 255), (255, 90, 160), "dress", (180, 90, 60), ["bigbow"]),
    17: ((255, 200, 60), "wavy", (220, 30, 60), (255, 210, 60), "gown", (200, 120, 30), ["tiara", "hoops"]),
    18: ((255, 150, 200), "curlytwin", (255, 180, 215), (255, 255, 255), "dress", (230, 80, 150), ["hearts"]),
}


def look(form):
    h, style, main, accent, outfit, eye, acc = FORMS[form]
    return dict(hair=h, style=style, main=main, accent=accent, outfit=outfit, eye=eye, acc=acc)


def _back_hair(c, L, x, y, k):
    h, st = L["hair"], L["style"]
    ol = darker(h, 0.6)
    if "veil" in L["acc"]:
        c.poly([(x - 46 * k, y - 36 * k), (x + 46 * k, y - 36 * k), (x + 80 * k, y + 130 * k), (x - 80 * k, y + 130 * k)],
               (255, 255, 255, 170), (220, 220, 235), 1.5 * k)
    if st in ("long", "hime", "wavy", "drills"):
        w = 52 if st != "wavy" else 58
        pts = [(x - w * k, y - 10 * k), (x + w * k, y - 10 * k), (x + (w + 6) * k, y + 70 * k), (x - (w + 6) * k, y + 70 * k)]
        if st == "wavy":
            pts = [(x - w * k, y - 10 * k), (x + w * k, y - 10 * k), (x + 66 * k, y + 40 * k), (x + 56 * k, y + 75 * k),
                   (x - 56 * k, y + 75 * k), (x - 66 * k, y + 40 * k)]
        c.poly(pts, h, ol, 2 * k)
    if st == "drills":
        for s in (-1, 1):
            for i in range(3):
                c.ellipse(x + s * 58 * k, y + (20 + i * 22) * k, 14 * k, 12 * k, h, ol, 2 * k)
    if st in ("twin", "curlytwin"):
        for s in (-1, 1):
            if st == "twin":
                c.poly([(x + s * 40 * k, y - 30 * k), (x + s * 78 * k, y - 10 * k), (x + s * 70 * k, y + 70 * k), (x + s * 48 * k, y + 20 * k)], h, ol, 2 * k)
            else:
                for i in range(3):
                    c.circle(x + s * (62 + i * 4) * k, y + (-10 + i * 24) * k, 18 * k, h, ol, 2 * k)
    if st == "side":
        c.poly([(x + 40 * k, y - 40 * k), (x + 82 * k, y - 20 * k), (x + 86 * k, y + 60 * k), (x + 56 * k, y + 10 * k)], h, ol, 2 * k)
    if st == "braids":
        for s in (-1, 1):
            for i in range(3):
                c.ellipse(x + s * 44 * k, y + (18 + i * 16) * k, 9 * k, 10 * k, h, ol, 2 * k)


def _front_hair(c, L, x, y, k):
    h, st = L["hair"], L["style"]
    ol = darker(h, 0.6)
    # crown of the head
    c.pieslice(x, y, 50 * k, 48 * k, 180, 360, h)
    c.arc(x, y, 50 * k, 48 * k, 180, 360, ol, 2 * k)
    if st == "hime":
        c.rect(x - 44 * k, y - 14 * k, x + 44 * k, y - 2 * k, h)
        c.line([(x - 44 * k, y - 2 * k), (x + 44 * k, y - 2 * k)], ol, 2 * k)
        for s in (-1, 1):
            c.rect(x + s * 50 * k - 8 * k, y - 10 * k, x + s * 50 * k + 8 * k, y + 34 * k, h, ol, 2 * k)
    else:
        # swept bangs: three soft points
        pts = [(x - 50 * k, y), (x - 30 * k, y - 6 * k), (x - 22 * k, y + 8 * k), (x - 4 * k, y - 12 * k),
               (x + 6 * k, y + 6 * k), (x + 26 * k, y - 8 * k), (x + 34 * k, y + 4 * k), (x + 50 * k, y),
               (x + 50 * k, y - 20 * k), (x - 50 * k, y - 20 * k)]
        c.poly(pts, h)
        c.line(pts[:8], ol, 2 * k)
    if st == "bob":
        for s in (-1, 1):
            c.ellipse(x + s * 46 * k, y + 14 * k, 12 * k, 26 * k, h, ol, 2 * k)
    # a shine on the hair
    c.arc(x - 8 * k, y - 22 * k, 28 * k, 14 * k, 200, 300, lighter(h, 0.5), 3 * k)


def _face(c, L, x, y, k, mood):
    eye, ol = L["eye"], LINE
    ex = 20 * k
    ey = y + 12 * k
    if mood == "blink":
        for s in (-1, 1):
            c.arc(x + s * ex, ey, 9 * k, 5 * k, 0, 180, ol, 3 * k)
    elif mood == "smile":
        for s in (-1, 1):
            c.arc(x + s * ex, ey + 3 * k, 9 * k, 8 * k, 200, 340, ol, 3 * k)
    elif mood == "wink":
        c.arc(x - ex, ey + 3 * k, 9 * k, 8 * k, 200, 340, ol, 3 * k)
        c.ellipse(x + ex, ey, 8 * k, 11 * k, eye, ol, 2 * k)
        c.circle(x + ex + 3 * k, ey - 4 * k, 3 * k, (255, 255, 255))
    else:
        r = 11 * k if mood == "surprise" else 8 * k
        for s in (-1, 1):
            c.ellipse(x + s * ex, ey, r, 11 * k if mood != "sad" else 9 * k, eye, ol, 2 * k)
            c.circle(x + s * ex + 3 * k, ey - 4 * k, 3 * k, (255, 255, 255))
            c.circle(x + s * ex - 2 * k, ey + 4 * k, 1.5 * k, (255, 255, 255))
        if mood == "sad":
            for s in (-1, 1):
                c.line([(x + s * (ex - 10 * k), ey - 16 * k), (x + s * (ex + 8 * k), ey - 12 * k)], ol, 2 * k)
    # cheeks
    for s in (-1, 1):
        c.ellipse(x + s * 32 * k, ey + 14 * k, 8 * k, 4 * k, (255, 170, 170, 170))
    my = y + 34 * k
    if mood in ("smile", "wink"):
        c.pieslice(x, my - 4 * k, 9 * k, 8 * k, 0, 180, (200, 70, 90))
    elif mood == "surprise":
        c.ellipse(x, my, 6 * k, 7 * k, (200, 70, 90), ol, 2 * k)
    elif mood == "sad":
        c.arc(x, my + 6 * k, 8 * k, 6 * k, 200, 340, ol, 2 * k)
    else:
        c.arc(x, my - 4 * k, 7 * k, 5 * k, 20, 160, ol, 2 * k)
    if "glasses" in L["acc"]:
        for s in (-1, 1):
            c.circle(x + s * ex, ey, 14 * k, None, (90, 70, 70), 3 * k)
        c.line([(x - 6 * k, ey), (x + 6 * k, ey)], (90, 70, 70), 3 * k)


def _head_acc(c, L, x, y, k):
    a = L["acc"]
    if "starpin" in a:
        _star(c, x + 34 * k, y - 26 * k, 10 * k, (255, 220, 60))
    if "sunflower" in a:
        for i in range(8):
            ang = i * math.pi / 4
            c.circle(x + 38 * k + math.cos(ang) * 9 * k, y - 30 * k + math.sin(ang) * 9 * k, 6 * k, (255, 200, 30))
        c.circle(x + 38 * k, y - 30 * k, 7 * k, (140, 80, 30))
    if "bells" in a:
        c.line([(x + 26 * k, y - 44 * k), (x + 48 * k, y - 20 * k)], (80, 150, 80), 3 * k)
        for i in range(3):
            c.circle(x + (30 + i * 8) * k, y - (34 - i * 8) * k, 5 * k, (255, 255, 255), (150, 170, 150), 1 * k)
    if "bigribbon" in a:
        col = L["accent"]
        c.poly([(x, y - 44 * k), (x - 34 * k, y - 64 * k), (x - 30 * k, y - 30 * k)], col, darker(col), 2 * k)
        c.poly([(x, y - 44 * k), (x + 34 * k, y - 64 * k), (x + 30 * k, y - 30 * k)], col, darker(col), 2 * k)
        c.circle(x, y - 44 * k, 7 * k, col, darker(col), 2 * k)
    if "bigbow" in a:
        col = L["accent"]
        c.poly([(x + 30 * k, y - 40 * k), (x + 4 * k, y - 62 * k), (x + 8 * k, y - 24 * k)], col, darker(col), 2 * k)
        c.poly([(x + 30 * k, y - 40 * k), (x + 58 * k, y - 60 * k), (x + 54 * k, y - 22 * k)], col, darker(col), 2 * k)
    if "halo" in a:
        c.ellipse(x, y - 66 * k, 30 * k, 8 * k, None, (255, 210, 60), 4 * k)
    if "tiara" in a:
        c.poly([(x - 26 * k, y - 40 * k), (x - 16 * k, y - 62 * k), (x - 6 * k, y - 46 * k), (x, y - 70 * k),
                (x + 6 * k, y - 46 * k), (x + 16 * k, y - 62 * k), (x + 26 * k, y - 40 * k)], (255, 215, 60), (180, 130, 20), 2 * k)
        c.circle(x, y - 52 * k, 4 * k, (230, 40, 80))
    if "darkcrown" in a:
        c.poly([(x - 24 * k, y - 42 * k), (x - 20 * k, y - 66 * k), (x - 8 * k, y - 50 * k), (x, y - 72 * k),
                (x + 8 * k, y - 50 * k), (x + 20 * k, y - 66 * k), (x + 24 * k, y - 42 * k)], (60, 40, 70), (20, 10, 20), 2 * k)
        c.circle(x, y - 52 * k, 4 * k, (200, 20, 60))
    if "minihat" in a:
        c.rect(x + 14 * k, y - 62 * k, x + 40 * k, y - 40 * k, (30, 25, 35), (10, 10, 10), 2 * k)
        c.rect(x + 8 * k, y - 42 * k, x + 46 * k, y - 36 * k, (30, 25, 35))
        c.circle(x + 40 * k, y - 46 * k, 5 * k, (200, 30, 60))
    if "witchhat" in a:
        col = (60, 30, 90)
        c.ellipse(x, y - 40 * k, 64 * k, 12 * k, col, (30, 10, 50), 2 * k)
        c.poly([(x - 36 * k, y - 42 * k), (x + 36 * k, y - 42 * k), (x + 30 * k, y - 110 * k), (x + 50 * k, y - 120 * k)], col, (30, 10, 50), 2 * k)
        c.rect(x - 34 * k, y - 54 * k, x + 34 * k, y - 44 * k, (250, 210, 90))
    if "catphones" in a:
        col = L["accent"]
        for s in (-1, 1):
            c.poly([(x + s * 20 * k, y - 40 * k), (x + s * 44 * k, y - 70 * k), (x + s * 48 * k, y - 30 * k)], col, darker(col), 2 * k)
        c.arc(x, y - 4 * k, 54 * k, 50 * k, 180, 360, (90, 90, 100), 5 * k)
        for s in (-1, 1):
            c.ellipse(x + s * 52 * k, y + 4 * k, 10 * k, 16 * k, col, darker(col), 2 * k)
    if "headset" in a:
        c.arc(x, y - 4 * k, 54 * k, 50 * k, 180, 360, (40, 40, 50), 4 * k)
        c.ellipse(x - 52 * k, y + 4 * k, 8 * k, 12 * k, (70, 240, 230), (20, 80, 80), 2 * k)
        c.line([(x - 50 * k, y + 14 * k), (x - 24 * k, y + 36 * k)], (40, 40, 50), 3 * k)
    if "sunglasses" in a:
        c.rect(x - 36 * k, y - 30 * k, x - 6 * k, y - 18 * k, (30, 30, 40), radius=5 * k)
        c.rect(x + 6 * k, y - 30 * k, x + 36 * k, y - 18 * k, (30, 30, 40), radius=5 * k)
    if "hoops" in a:
        for s in (-1, 1):
            c.circle(x + s * 48 * k, y + 34 * k, 8 * k, None, (255, 210, 60), 3 * k)
    if "hearts" in a:
        _heart(c, x + 40 * k, y - 34 * k, 9 * k, (255, 80, 150))
    if "veil" in a:
        for i in range(5):
            c.circle(x + (i - 2) * 14 * k, y - 42 * k, 6 * k, (255, 240, 250), (220, 200, 210), 1 * k)


def _star(c, x, y, r, col):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        ang = -math.pi / 2 + i * math.pi / 5
        pts.append((x + math.cos(ang) * rr, y + math.sin(ang) * rr))
    c.poly(pts, col, darker(col), max(1, r / 6))


def _heart(c, x, y, r, col):
    c.circle(x - r * 0.5, y - r * 0.2, r * 0.55, col)
    c.circle(x + r * 0.5, y - r * 0.2, r * 0.55, col)
    c.poly([(x - r * 1.02, y), (x + r * 1.02, y), (x, y + r)], col)


def _body(c, L, x, y, k, pose):
    """y is the neck; the feet end at y + 96 k."""
    main, acc, o = L["main"], L["accent"], L["outfit"]
    ol = darker(main, 0.55)
    leg = pose.get("leg", 0)
    # legs and shoes
    for s, ph in ((-1, leg), (1, -leg)):
        lx = x + s * 12 * k + ph * 6 * k
        c.rect(lx - 6 * k, y + 56 * k, lx + 6 * k, y + 90 * k, SKIN, LINE, 1.5 * k)
        c.ellipse(lx, y + 92 * k, 10 * k, 6 * k, darker(acc, 0.6) if o != "wedding" else (240, 240, 250), LINE, 1.5 * k)
    if "wings" in L["acc"]:
        for s in (-1, 1):
            c.poly([(x + s * 10 * k, y + 16 * k), (x + s * 76 * k, y - 30 * k), (x + s * 90 * k, y + 10 * k),
                    (x + s * 70 * k, y + 30 * k), (x + s * 74 * k, y + 52 * k), (x + s * 20 * k, y + 44 * k)],
                   (255, 255, 255), (200, 200, 220), 2 * k)
    if "batwings" in L["acc"]:
        for s in (-1, 1):
            c.poly([(x + s * 10 * k, y + 16 * k), (x + s * 70 * k, y - 16 * k), (x + s * 62 * k, y + 10 * k),
                    (x + s * 78 * k, y + 22 * k), (x + s * 56 * k, y + 30 * k), (x + s * 20 * k, y + 40 * k)],
                   (60, 20, 50), (20, 5, 20), 2 * k)
    # torso and skirt by outfit style
    if o in ("dress", "gown", "wedding", "gothic", "idol", "blouse"):
        flare = {"gown": 56, "wedding": 60, "gothic": 46, "idol": 40, "blouse": 38}.get(o, 44)
        c.poly([(x - 18 * k, y + 4 * k), (x + 18 * k, y + 4 * k), (x + flare * k, y + 66 * k), (x - flare * k, y + 66 * k)], main, ol, 2 * k)
        if o == "gothic":
            for i in range(7):
                c.circle(x + (-42 + i * 14) * k, y + 66 * k, 8 * k, acc, darker(acc), 1 * k)
        elif o == "wedding":
            c.poly([(x - 60 * k, y + 66 * k), (x + 60 * k, y + 66 * k), (x + 66 * k, y + 80 * k), (x - 66 * k, y + 80 * k)], lighter(acc, 0.3), darker(acc), 1 * k)
        else:
            c.line([(x - flare * k + 4 * k, y + 60 * k), (x + flare * k - 4 * k, y + 60 * k)], acc, 4 * k)
        if o == "blouse":
            c.rect(x - 18 * k, y + 2 * k, x + 18 * k, y + 26 * k, acc, darker(acc, 0.8), 2 * k)
        if o == "idol":
            c.rect(x - 18 * k, y + 30 * k, x + 18 * k, y + 36 * k, acc)
    elif o in ("jumper", "hoodie", "tank"):
        c.rect(x - 22 * k, y + 2 * k, x + 22 * k, y + 40 * k, main, ol, 2 * k, radius=8 * k)
        skirt = acc if o != "jumper" else darker(main, 0.8)
        c.poly([(x - 22 * k, y + 38 * k), (x + 22 * k, y + 38 * k), (x + 30 * k, y + 60 * k), (x - 30 * k, y + 60 * k)], skirt, darker(skirt), 2 * k)
        if o == "hoodie":
            c.ellipse(x, y + 2 * k, 24 * k, 8 * k, darker(main, 0.85), ol, 2 * k)
            c.line([(x - 6 * k, y + 6 * k), (x - 6 * k, y + 22 * k)], acc, 2 * k)
            c.line([(x + 6 * k, y + 6 * k), (x + 6 * k, y + 22 * k)], acc, 2 * k)
        if o == "tank":
            _heart(c, x, y + 20 * k, 7 * k, (255, 255, 255))
    # arms
    raise_arm = pose.get("arm", 0)
    for s in (-1, 1):
        up = raise_arm if s == 1 else 0
        ax, ay = x + s * 20 * k, y + 10 * k
        hx, hy = x + s * (30 + up * 14) * k, y + (42 - up * 58) * k
        c.line([(ax, ay), (hx, hy)], main if o not in ("tank",) else SKIN, 9 * k)
        c.circle(hx, hy, 6 * k, SKIN, LINE, 1.5 * k)
        if up and pose.get("sparkle"):
            _star(c, hx + 6 * k, hy - 14 * k, 14 * k, (255, 240, 120))
    if "bouquet" in L["acc"]:
        for i in range(5):
            c.circle(x - 4 * k + (i - 2) * 6 * k, y + 40 * k - (i % 2) * 6 * k, 6 * k, (255, 180, 200), (200, 120, 150), 1 * k)


def draw(c, form, cx, foot, k=1.0, pose=None):
    """Draws form `form` with its feet at (cx, foot); k scales a 180x240 figure."""
    pose = pose or {}
    L = look(form)
    bob = pose.get("bob", 0) * k
    head_y = foot - 150 * k + bob
    neck = foot - 96 * k + bob
    _back_hair(c, L, cx, head_y, k)
    _body(c, L, cx, neck, k, pose)
    c.ellipse(cx, head_y + 8 * k, 46 * k, 44 * k, SKIN, LINE, 2 * k)
    _face(c, L, cx, head_y, k, pose.get("mood", "normal"))
    _front_hair(c, L, cx, head_y, k)
    _head_acc(c, L, cx, head_y, k)


def face(form, mood, size=197):
    """A dialogue face: the head and shoulders, framed."""
    c = Canvas(size, size)
    L = look(form)
    c.rect(4, 4, size - 4, size - 4, lighter(L["main"], 0.6), darker(L["main"], 0.6), 4, radius=28)
    inner = Canvas(size, size)
    draw(inner, form, size / 2, size * 1.32, k=size / 150, pose={"mood": mood})
    mask = Canvas(size, size)
    mask.rect(8, 8, size - 8, size - 8, (255, 255, 255, 255), radius=24)
    inner.img.putalpha(Image_min(inner.img.getchannel("A"), mask.img.getchannel("A")))
    c.img.alpha_composite(inner.img)
    return c.image()


def Image_min(a, b):
    from PIL import ImageChops
    return ImageChops.darker(a, b)
