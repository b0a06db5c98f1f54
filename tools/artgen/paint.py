"""Small drawing helpers over PIL: supersampled canvases, gradients, outlined
shapes and captions. Everything here is deterministic: no clocks, and random
choices come from the caller's seeded random.Random.

Captions are drawn in the language set_language chose: in English each
Japanese text is replaced by its English words (the table set_english gives)
and the rounded font by the Latin one, the same for measuring (text_width,
fit_size) as for drawing, so a caption fitted to a space fits in both."""
import glob
import os
import re
import sys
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

# Kana, CJK ideographs and punctuation, and full-width forms: a caption with
# any of them is Japanese words.
JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]")

_language = "ja"
_english = {}         # Japanese text -> English words
_content_texts = set()  # the Japanese texts the content has (names, titles)
_words_drawn = 0      # Japanese texts measured or drawn since words_drawn() was last asked
missing = []          # Japanese texts of the artgen's own with no English words


def set_language(code):
    global _language
    _language = code


def set_english(captions, content_texts=()):
    """The English words of each Japanese text, and the texts that are the
    content's: those may lack English words (the content checker names them),
    and are then drawn in Japanese."""
    _english.clear()
    _english.update(captions)
    _content_texts.clear()
    _content_texts.update(content_texts)


def words_drawn():
    """How many Japanese texts were measured or drawn since the last call."""
    global _words_drawn
    n, _words_drawn = _words_drawn, 0
    return n


def words(txt):
    """The text in the current language."""
    global _words_drawn
    if not JAPANESE.search(txt):
        return txt
    _words_drawn += 1
    if _language == "ja":
        return txt
    if txt in _english:
        return _english[txt]
    if txt not in _content_texts and txt not in missing:
        missing.append(txt)
    elif txt in _content_texts and txt not in _untranslated_content:
        _untranslated_content.append(txt)
        print("artgen: no English for the content's %r; the English picture shows it in Japanese" % txt,
              file=sys.stderr)
    return txt


_untranslated_content = []


def shown(txt, kind):
    """The words and the font kind a caption is drawn with in the current
    language. A text left in Japanese keeps the Japanese font."""
    txt = words(txt)
    if _language == "en" and kind == "round" and not JAPANESE.search(txt):
        kind = "latin"
    return txt, kind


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

    def text(self, x, y, txt, size, fill, kind="round", anchor="mm", stroke=0, stroke_fill=None, spacing=6, align="center",
             emblem=False):
        """Draws a caption in the current language; an emblem (a sign that is
        part of a drawing, like the character on a lucky cat's coin) stays as
        it is."""
        if not emblem:
            txt, kind = shown(txt, kind)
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
    txt, kind = shown(txt, kind)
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
