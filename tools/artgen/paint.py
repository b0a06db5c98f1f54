"""Small drawing helpers over PIL: supersampled canvases, gradients, outlined
shapes and captions. Everything here is deterministic: no clocks, and random
choices come from the caller's seeded random.Random."""
import glob
import os
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 3  # supersampling factor: shapes are drawn large and scaled down smooth

FONT_CANDIDATES = {
    "round": ["/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"],
    "gothic": ["/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"],
    # the Latin letters of the English texts, rounded like "round"
    "latin": ["/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"],
    # what labels draw the characters the two fonts lack (an emoji in a name) in
    "emoji": ["/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"],
}
_font_cache = {}


def font_path(kind):
    for path in FONT_CANDIDATES[kind]:
        if os.path.exists(path):
            return path
    name = os.path.basename(FONT_CANDIDATES[kind][0])
    found = glob.glob("/usr/share/fonts/**/" + name, recursive=True)
    if not found:
        raise SystemExit("artgen: font %s not found; run scripts/install-deps" % name)
    return found[0]


def font(size, kind="round"):
    key = (size, kind)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(font_path(kind), size)
    return _font_cache[key]


def rgba(c, a=255):
    return tuple(c[:3]) + ((c[3],) if len(c) > 3 else (a,))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def darker(c, f=0.7):
    return tuple(int(v * f) for v in c[:3]) + tuple(c[3:])


def lighter(c, f=0.4):
    return tuple(int(v + (255 - v) * f) for v in c[:3]) + tuple(c[3:])


class Canvas:
    """A supersampled RGBA drawing surface; `image()` gives the final size."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), bg)
        self.d = ImageDraw.Draw(self.img)

    def s(self, *v):
        return [x * SS for x in v]

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=3):
        box = self.s(cx - rx, cy - ry, cx + rx, cy + ry)
        self.d.ellipse(box, fill=fill, outline=outline, width=int(width * SS) if outline else 0)

    def circle(self, cx, cy, r, fill, outline=None, width=3):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=3, radius=0):
        box = self.s(x0, y0, x1, y1)
        if radius:
            self.d.rounded_rectangle(box, radius * SS, fill=fill, outline=outline, width=int(width * SS) if outline else 0)
        else:
            self.d.rectangle(box, fill=fill, outline=outline, width=int(width * SS) if outline else 0)

    def poly(self, pts, fill, outline=None, width=3):
        p = [(x * SS, y * SS) for x, y in pts]
        self.d.polygon(p, fill=fill)
        if outline:
            self.d.line(p + [p[0]], fill=outline, width=int(width * SS), joint="curve")

    def line(self, pts, fill, width=3):
        self.d.line([(x * SS, y * SS) for x, y in pts], fill=fill, width=int(width * SS), joint="curve")

    def arc(self, cx, cy, rx, ry, start, end, fill, width=3):
        self.d.arc(self.s(cx - rx, cy - ry, cx + rx, cy + ry), start, end, fill=fill, width=int(width * SS))

    def pieslice(self, cx, cy, rx, ry, start, end, fill):
        self.d.pieslice(self.s(cx - rx, cy - ry, cx + rx, cy + ry), start, end, fill=fill)

    def text(self, x, y, txt, size, fill, kind="round", anchor="mm", stroke=0, stroke_fill=None, spacing=6, align="center"):
        f = font(size * SS, kind)
        self.d.multiline_text((x * SS, y * SS), txt, font=f, fill=fill, anchor=anchor,
                              stroke_width=stroke * SS, stroke_fill=stroke_fill, align=align,
                              spacing=spacing * SS)

    def paste(self, other, x, y):
        """Pastes another Canvas (same supersampling) with its top-left at (x, y)."""
        self.img.alpha_composite(other.img, (int(x * SS), int(y * SS)))

    def image(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def text_width(txt, size, kind="round"):
    f = font(size, kind)
    return max(f.getlength(line) for line in txt.split("\n"))


def fit_size(txt, size, max_w, kind="round"):
    while size > 10 and text_width(txt, size, kind) > max_w:
        size -= 2
    return size


def vgradient(w, h, top, bottom):
    img = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=rgba(mix(top, bottom, y / max(1, h - 1))))
    return img


def glow(img, radius, colour):
    """A soft halo of `colour` behind the opaque parts of img."""
    alpha = img.getchannel("A").filter(ImageFilter.GaussianBlur(radius))
    halo = Image.new("RGBA", img.size, rgba(colour))
    halo.putalpha(alpha)
    halo.alpha_composite(img)
    return halo


def save(img, path, jpeg=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if jpeg:
        img.convert("RGB").save(path, "JPEG", quality=88, optimize=True)
    else:
        img.save(path, "PNG", optimize=True)
