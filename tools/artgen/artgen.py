#!/usr/bin/env python3
"""Makes every picture, sprite sheet, sound and font file of the game from the
sources in this folder and the JSON content.

usage: artgen.py RESOURCES_DIR [--stamp FILE] [--icons DIR]

--icons DIR also draws the program's icon in the sizes a desktop menu asks
for, as DIR/NxN/velmira.png (the window's own icon is res/icon.png).

Every picture that carries words is drawn twice: in Japanese at its path and
in English (the same size and layout, the words from english.py or from the
content's translation files, in the Latin font) at lang/en/<its path>;
lang/en/pictures-with-words.txt lists them. A Japanese text of the pictures'
own with no English words stops the run; one of the content's with none is
named and drawn in Japanese.

It reads the content (unit models, items, stages, scenarios, albums) to learn
which files are named, draws each one from the rule that matches its path, and
fails on a named path no rule knows, so content and art cannot drift apart.
Output is deterministic: fixed seeds, no timestamps."""
import glob
import json
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio  # noqa: E402
import heroine  # noqa: E402
import mascot  # noqa: E402
import mobs  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402
import english  # noqa: E402
import paint  # noqa: E402
from paint import Canvas, darker, fit_size, font_path, lighter, save, set_english, set_language, vgradient, words, \
    words_drawn  # noqa: E402
from PIL import Image  # noqa: E402

ROOT = None
ATTACK = {1: "shot", 6: "shot", 18: "shot", 2: "drop", 5: "drop", 12: "drop", 15: "drop", 17: "drop",
          4: "charm", 10: "charm", 7: "volley", 9: "volley", 11: "swarm", 13: "sparkle", 16: "barrage"}


def out(path):
    return os.path.join(ROOT, path)


def load(path):
    with open(out(path), encoding="utf-8") as f:
        return json.load(f)


def listed(folder):
    return [load("json/%s/%s" % (folder, n)) for n in load("json/%s/FileList.json" % folder)]


# ------------------------------------------------------------ sprite sheets
def write_sheet(plist_path, frames):
    """Packs frames (name -> image) into one texture next to the plist."""
    names = list(frames)
    fw = max(frames[n].size[0] for n in names)
    fh = max(frames[n].size[1] for n in names)
    cols = min(len(names), max(1, 2048 // fw))
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * fw, rows * fh))
    entries = []
    for i, n in enumerate(names):
        x, y = (i % cols) * fw, (i // cols) * fh
        img = frames[n]
        sheet.alpha_composite(img, (x, y))
        w, h = img.size
        entries.append((n, x, y, w, h))
    png = os.path.splitext(plist_path)[0] + ".png"
    save(sheet, out(png))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>", "    <key>frames</key>", "    <dict>"]
    for n, x, y, w, h in entries:
        lines += ["        <key>%s</key>" % n, "        <dict>",
                  "            <key>frame</key>", "            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
                  "            <key>offset</key>", "            <string>{0,0}</string>",
                  "            <key>rotated</key>", "            <false/>",
                  "            <key>sourceColorRect</key>", "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
                  "            <key>sourceSize</key>", "            <string>{%d,%d}</string>" % (w, h),
                  "        </dict>"]
    lines += ["    </dict>", "    <key>metadata</key>", "    <dict>",
              "        <key>format</key>", "        <integer>2</integer>",
              "        <key>realTextureFileName</key>", "        <string>%s</string>" % os.path.basename(png),
              "        <key>size</key>", "        <string>{%d,%d}</string>" % sheet.size,
              "        <key>textureFileName</key>", "        <string>%s</string>" % os.path.basename(png),
              "    </dict>", "</dict>", "</plist>", ""]
    os.makedirs(os.path.dirname(out(plist_path)), exist_ok=True)
    with open(out(plist_path), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def player_frame(form, anim, i):
    c = Canvas(180, 240)
    pose = {"stop": [{"mood": "normal"}, {"mood": "blink"}, {"mood": "smile", "bob": -3}],
            "walk": [{"leg": 1, "bob": 0}, {"leg": 0, "bob": -5}, {"leg": -1, "bob": 0}, {"leg": 0, "bob": -5}],
            "attack": [{"mood": "wink", "arm": 0.5}, {"mood": "wink", "arm": 1, "sparkle": True}, {"mood": "smile", "arm": 1}]}
    heroine.draw(c, form, 90, 236, 1.0, pose[anim][min(i, len(pose[anim]) - 1)])
    return c.image()


def unit_sheets(players, enemies):
    for m in players + enemies:
        frames = {}
        mid = m["model_id"]
        for a in m["animations"]:
            for i, fr in enumerate(a["frames"]):
                if fr in frames:
                    continue
                frames[fr] = player_frame(mid, a["name"], i) if mid <= 100 else mobs.frame(mid, a["name"], i)
        write_sheet(m["plist"], frames)


# ------------------------------------------------------------ album pictures
def album_face(mid):
    c = Canvas(160, 160)
    col = heroine.look(mid)["main"] if mid <= 100 else (255, 230, 240)
    c.rect(4, 4, 156, 156, lighter(col, 0.5), darker(col, 0.6) if mid <= 100 else ui.PINK, 5, radius=30)
    img = c.image()
    if mid <= 100:
        fc = Canvas(160, 160)
        heroine.draw(fc, mid, 80, 250, 1.1, {"mood": "smile"})
        part = fc.image()
    else:
        part = mobs.portrait(mid).resize((140, 140), Image.LANCZOS)
        tmp = Image.new("RGBA", (160, 160))
        tmp.alpha_composite(part, (10, 12))
        part = tmp
    mask = Canvas(160, 160)
    mask.rect(9, 9, 151, 151, (255, 255, 255, 255), radius=26)
    from PIL import ImageChops
    part.putalpha(ImageChops.darker(part.getchannel("A"), mask.image().getchannel("A")))
    img.alpha_composite(part)
    return img


def id_card(model):
    mid = model["model_id"]
    w, h = 730, 460
    col = heroine.look(mid)["main"] if mid <= 100 else ((200, 120, 220) if mobs.is_boss(mid) else (255, 170, 200))
    c = Canvas(w, h)
    c.rect(4, 4, w - 4, h - 4, lighter(col, 0.8), darker(col, 0.6), 6, radius=30)
    c.rect(4, 4, w - 4, 70, darker(col, 0.85), radius=30)
    kind = "PLAYER" if mid <= 100 else ("BOSS" if mobs.is_boss(mid) else "MOB")
    c.text(w / 2, 40, "%s  No.%03d" % (kind, mid), 32, (255, 255, 255), kind="gothic", stroke=2, stroke_fill=darker(col, 0.5))
    c.rect(30, 96, 300, 430, (255, 255, 255), darker(col, 0.6), 3, radius=20)
    img = c.image()
    if mid <= 100:
        fc = Canvas(270, 334)
        heroine.draw(fc, mid, 135, 326, 1.3, {"mood": "smile"})
        img.alpha_composite(fc.image(), (30, 96))
    else:
        p = mobs.portrait(mid).resize((250, 250), Image.LANCZOS)
        img.alpha_composite(p, (40, 150))
    t = Canvas(w, h)
    name = model.get("name", "")
    t.text(330, 130, name, fit_size(name, 44, 370), darker(col, 0.45), anchor="lm")
    if mid <= 100:
        ment = model.get("evol_ment", "")
        t.text(330, 280, ment, min(26, fit_size(ment, 26, 380)), (80, 60, 70), anchor="lm", spacing=12, align="left")
    else:
        rows = [("ベルミラ", model.get("velmira", 0)), ("ピュア", model.get("attr_pure", 0)),
                ("ギャル", model.get("attr_gyaru", 0)), ("サブカル", model.get("attr_subcul", 0))]
        for i, (label, v) in enumerate(rows):
            y = 210 + i * 52
            t.text(340, y, label, fit_size(label, 30, 230), (90, 70, 80), anchor="lm")
            t.text(680, y, "%+d" % v, 30, (220, 60, 110) if v >= 0 else (90, 110, 200), anchor="rm", kind="gothic")
    img.alpha_composite(t.image())
    return img


# ------------------------------------------------------------------- items
ITEM_LOOK = {1: ("lip", (255, 60, 120)), 2: ("heart", (255, 90, 150)), 3: ("tiara", (255, 210, 60)),
             4: ("bell", (130, 210, 140)), 5: ("neon", (80, 240, 255)), 6: ("game", (120, 110, 140)),
             7: ("ribbon", (240, 240, 255)), 8: ("lash", (60, 40, 60)), 9: ("phones", (250, 160, 210))}


def item_icon(iid, d=100):
    kind, col = ITEM_LOOK.get(iid, ("heart", (200, 200, 200)))
    c = Canvas(d, d)
    k = d / 100
    c.circle(50 * k, 50 * k, 46 * k, (255, 255, 255, 230), darker(col, 0.6) if kind != "ribbon" else (170, 170, 220), 3 * k)
    from heroine import _heart, _star
    if kind == "lip":
        c.rect(40 * k, 40 * k, 60 * k, 80 * k, (230, 200, 120), (150, 120, 60), 2 * k, radius=4 * k)
        c.rect(42 * k, 18 * k, 58 * k, 44 * k, col, darker(col), 2 * k, radius=6 * k)
    elif kind == "heart":
        _heart(c, 50 * k, 52 * k, 30 * k, col)
        c.circle(50 * k, 50 * k, 8 * k, (255, 240, 120))
    elif kind == "tiara":
        c.poly([(20 * k, 70 * k), (28 * k, 34 * k), (40 * k, 56 * k), (50 * k, 24 * k), (60 * k, 56 * k), (72 * k, 34 * k), (80 * k, 70 * k)], col, darker(col), 3 * k)
        c.circle(50 * k, 50 * k, 6 * k, (230, 40, 90))
    elif kind == "bell":
        c.line([(50 * k, 14 * k), (50 * k, 30 * k)], (80, 150, 80), 4 * k)
        c.pieslice(50 * k, 60 * k, 26 * k, 34 * k, 180, 360, (255, 255, 255))
        c.arc(50 * k, 60 * k, 26 * k, 34 * k, 180, 360, (150, 170, 150), 3 * k)
        c.rect(22 * k, 58 * k, 78 * k, 66 * k, (255, 255, 255), (150, 170, 150), 2 * k)
        c.circle(50 * k, 72 * k, 6 * k, (255, 220, 80))
    elif kind == "neon":
        c.rect(22 * k, 40 * k, 78 * k, 60 * k, (40, 30, 60), radius=10 * k)
        c.rect(26 * k, 44 * k, 74 * k, 56 * k, col, radius=6 * k)
        _star(c, 50 * k, 26 * k, 12 * k, (255, 100, 220))
    elif kind == "game":
        c.rect(16 * k, 34 * k, 84 * k, 70 * k, col, darker(col), 3 * k, radius=16 * k)
        c.rect(26 * k, 48 * k, 40 * k, 54 * k, (30, 30, 30)); c.rect(30 * k, 44 * k, 36 * k, 58 * k, (30, 30, 30))
        c.circle(66 * k, 48 * k, 5 * k, (240, 70, 80)); c.circle(72 * k, 58 * k, 5 * k, (80, 160, 240))
    elif kind == "ribbon":
        c.poly([(50 * k, 50 * k), (16 * k, 30 * k), (18 * k, 70 * k)], col, (150, 150, 200), 3 * k)
        c.poly([(50 * k, 50 * k), (84 * k, 30 * k), (82 * k, 70 * k)], col, (150, 150, 200), 3 * k)
        c.circle(50 * k, 50 * k, 9 * k, col, (150, 150, 200), 3 * k)
    elif kind == "lash":
        c.arc(50 * k, 64 * k, 30 * k, 20 * k, 180, 360, col, 5 * k)
        for i in range(7):
            x = (24 + i * 8.5) * k
            c.line([(x, 52 * k), (x - 4 * k, 30 * k)], col, 3 * k)
    else:
        c.arc(50 * k, 56 * k, 30 * k, 28 * k, 180, 360, (90, 90, 100), 6 * k)
        for s in (-1, 1):
            c.ellipse(50 * k + s * 30 * k, 60 * k, 10 * k, 16 * k, col, darker(col), 2 * k)
            c.poly([(50 * k + s * 12 * k, 34 * k), (50 * k + s * 28 * k, 14 * k), (50 * k + s * 32 * k, 38 * k)], col, darker(col), 2 * k)
    return c.image()


def item_cell(model):
    w, h = 660, 140
    c = Canvas(w, h)
    c.rect(3, 3, w - 3, h - 3, (255, 250, 253), ui.PINK, 4, radius=24)
    name = model.get("name", "")
    c.text(170, h / 2, name, fit_size(name, 38, 300), (120, 50, 80), anchor="lm")
    img = c.image()
    img.alpha_composite(item_icon(model["model_id"], 110), (30, 15))
    return img


def projectile(form, variant=0):
    L = heroine.look(form)
    col = L["accent"] if L["main"][0] > 230 and L["main"][1] > 230 else L["main"]
    c = Canvas(80, 80)
    from heroine import _heart, _star
    shape = (form + variant) % 3
    if shape == 0:
        _star(c, 40, 40, 34, lighter(col, 0.2))
    elif shape == 1:
        _heart(c, 40, 44, 30, lighter(col, 0.1))
    else:
        c.circle(40, 40, 26, lighter(col, 0.3), darker(col, 0.6), 4)
        c.circle(32, 32, 8, (255, 255, 255, 220))
    return c.image()


# ------------------------------------------------------------ story pictures
def standing(form, scale=2.2, mood="smile"):
    w, h = int(180 * scale), int(250 * scale)
    c = Canvas(w, h)
    heroine.draw(c, form, w / 2, h - 6, scale, {"mood": mood})
    return c.image()


def ending_picture(form, title):
    """An ending's full-screen picture. A share of it shows the middle of the
    screen (530 x 460 from 287 to 747 below the top), so the heroine's face
    stands there; the words go under her feet."""
    bad = form == 1
    img = scenes.background("darkness" if bad else "sky", "end%d" % form, final=not bad)
    fig = standing(form, 3.2, "sad" if bad else "smile")
    img.alpha_composite(fig, ((750 - fig.size[0]) // 2, 1334 - fig.size[1] - 420))
    if not bad:
        m = mascot.mira("happy", 220)
        img.alpha_composite(m, (500, 300))
    c = Canvas(750, 1334)
    c.rect(40, 1150, 710, 1290, (255, 255, 255, 210), ui.PINK if not bad else (120, 100, 160), 5, radius=40)
    c.text(375, 1220, title, fit_size(title, 60, 600), (220, 60, 120) if not bad else (90, 70, 130),
           stroke=3, stroke_fill=(255, 255, 255))
    c.text(375, 1045, "BAD END" if bad else "HAPPY END", 70, (255, 255, 255), kind="gothic", stroke=5,
           stroke_fill=(220, 80, 140) if not bad else (60, 40, 90))
    img.alpha_composite(c.image())
    return img


def share_frame():
    c = Canvas(750, 1334)
    c.rect(0, 0, 750, 1334, None, (255, 120, 170, 255), 24)
    c.rect(220, 20, 530, 90, (255, 120, 170), radius=30)
    c.text(375, 55, "#ベルミラ", fit_size("#ベルミラ", 40, 280), (255, 255, 255))
    return c.image()


def story_banner(entry, index):
    w, h = 640, 150
    hue = [(255, 150, 190), (120, 190, 255), (255, 200, 90), (170, 130, 230), (120, 210, 150)][index % 5]
    img = vgradient(w, h, lighter(hue, 0.4), hue)
    c = Canvas(w, h)
    c.rect(2, 2, w - 2, h - 2, None, darker(hue, 0.6), 5, radius=20)
    c.text(40, h / 2, "%02d" % (index + 1), 56, (255, 255, 255), kind="gothic", anchor="lm", stroke=3, stroke_fill=darker(hue, 0.5))
    title = entry.get("title", "")
    c.text(150, h / 2, title, fit_size(title, 46, 460), (255, 255, 255), anchor="lm", stroke=3, stroke_fill=darker(hue, 0.5))
    mask = Canvas(w, h)
    mask.rect(2, 2, w - 2, h - 2, (255, 255, 255, 255), radius=20)
    img.putalpha(mask.image().getchannel("A"))
    img.alpha_composite(c.image())
    return img


HOWTO = [
    ("モブをハントしよう", "ステージを歩くモブをタップすると、\nあなたが走っていって攻撃します。\nハントしたモブのぶんだけ\nベルミラがたまります。", "mob"),
    ("目標をめざそう", "右上のメーターの左がいまのベルミラ、\n右が目標です。\n目標にとどくとステージクリア！", "meter"),
    ("属性と進化", "モブにはピュア・ギャル・サブカルの\n属性があります。\nいちばん高い属性で、あなたの進化と\n物語の道が決まります。", "forms"),
    ("バッドエンドに注意", "ピュア・ギャル・サブカルの道では、\nその属性がいちばん高くないと\nクリアのときにバッドエンド……！\nハントするモブを選ぼう。", "bad"),
    ("アイテムとフィーバー", "落ちてくるアイテムをタップして拾い、\nアイテムボタンから使えます。\n動画を見ると15秒のフィーバー！\nベルミラが2倍になります。", "items"),
    ("アルバムとシェア", "出会ったモブや見た物語は\nアルバムに記録されます。\nシェアすると、ときどき\nアイテムがもらえるよ。", "album"),
]


def howto_page(i):
    title, text, pic = HOWTO[i]
    w, h = 640, 730
    img = Image.new("RGBA", (w, h))
    c = Canvas(w, h)
    c.rect(4, 4, w - 4, h - 4, (255, 252, 254), ui.PINK, 5, radius=30)
    c.rect(4, 4, w - 4, 90, lighter(ui.PINK, 0.3), radius=30)
    heading = "%d. %s" % (i + 1, words(title))
    c.text(w / 2, 48, heading, fit_size(heading, 38, w - 60), (255, 255, 255), stroke=3, stroke_fill=darker(ui.PINK, 0.5))
    c.text(w / 2, 540, text, fit_size(text, 28, w - 50), (90, 60, 80), spacing=14)
    img.alpha_composite(c.image())
    if pic == "mob":
        img.alpha_composite(standing(2, 1.1), (130, 120))
        img.alpha_composite(mobs.portrait(105), (350, 200))
    elif pic == "meter":
        img.alpha_composite(ui.meter_frame(ui.GREEN, "ベルミラ"), (145, 180))
    elif pic == "forms":
        for j, f in enumerate((5, 16, 10)):
            img.alpha_composite(standing(f, 0.9), (40 + j * 190, 130))
    elif pic == "bad":
        img.alpha_composite(standing(1, 1.1, "sad"), (230, 120))
    elif pic == "items":
        for j in range(3):
            img.alpha_composite(item_icon([1, 4, 8][j], 120), (110 + j * 150, 200))
    else:
        for j, m in enumerate((101, 110, 118)):
            img.alpha_composite(mobs.portrait(m).resize((150, 150)), (60 + j * 180, 200))
    return img


# ------------------------------------------------------------ path resolver
def boss_picture(kind, mid):
    p = mobs.portrait(mid)
    if kind == "Face":
        c = Canvas(197, 197)
        c.rect(4, 4, 193, 193, (60, 30, 80), (150, 100, 200), 4, radius=28)
        img = c.image()
        img.alpha_composite(p.crop((70, 20, 270, 220)).resize((189, 189)), (4, 4))
        return img
    return p.resize((520, 520), Image.LANCZOS)


def paint_path(path, models):
    """How to draw a content-named path: (the function that draws it, whether
    it is a JPEG), or None when no rule knows it."""
    base = os.path.basename(path)
    m = re.fullmatch(r"res/Stage/BG/bg_([a-z]+?)(_boss|_final)?\.jpeg", path)
    if m:
        return lambda: scenes.background(m.group(1), path, boss=m.group(2) == "_boss", final=m.group(2) == "_final"), True
    m = re.fullmatch(r"res/Scenario/BG/([a-z]+)\.jpeg", path)
    if m and m.group(1) in scenes.THEMES:
        return lambda: scenes.background(m.group(1), path), True
    m = re.fullmatch(r"res/Scenario/Face/hero_(\d\d)_([a-z]+)\.png", path)
    if m:
        return lambda: heroine.face(int(m.group(1)), m.group(2)), False
    m = re.fullmatch(r"res/Scenario/Face/mira_([a-z]+)\.png", path)
    if m:
        return lambda: mascot.mira_face(m.group(1)), False
    m = re.fullmatch(r"res/Scenario/(Face|Sprite)/boss_(\d{3})\.png", path)
    if m:
        return lambda: boss_picture(m.group(1), int(m.group(2))), False
    m = re.fullmatch(r"res/Scenario/Sprite/form_(\d\d)(?:_(sad|normal|surprise))?\.png", path)
    if m:
        return lambda: standing(int(m.group(1)), mood=m.group(2) or "smile"), False
    if path == "res/Scenario/Sprite/mira.png":
        return lambda: mascot.mira("normal", 260), False
    if path == "res/Scenario/Sprite/mirror.png":
        return lambda: mascot.mirror(), False
    m = re.fullmatch(r"res/Scenario/Ending/end_(\d\d)\.jpeg", path)
    if m:
        f = int(m.group(1))
        return lambda: ending_picture(f, models["players"][f]["name"]), True
    if path == "res/Scenario/Ending/share_frame.png":
        return lambda: share_frame(), False
    m = re.fullmatch(r"res/Unit/Album/(face|card)_([pe])(\d+)\.png", path)
    if m:
        mid = int(m.group(3))
        model = models["players" if m.group(2) == "p" else "enemies"][mid]
        return lambda: (album_face(mid) if m.group(1) == "face" else id_card(model)), False
    m = re.fullmatch(r"res/Stage/GUI/Item/list_(\d\d)\.png", path)
    if m:
        return lambda: item_cell(models["items"][int(m.group(1))]), False
    m = re.fullmatch(r"res/Stage/Item/drop_(\d\d)\.png", path)
    if m:
        return lambda: item_icon(int(m.group(1)), 100), False
    if base == "imo.png":
        return lambda: heroine.face(1, "normal"), False
    return None


def named_in(value, found):
    """Collects every string under keys that name pictures."""
    keys = {"album_face", "id_card", "list_img", "drop_img", "bg_sprite", "dialog_sprite", "nameplate_sprite",
            "face", "file_path", "sprite"}
    if isinstance(value, dict):
        for k, v in value.items():
            if k in keys and isinstance(v, str) and v:
                found.add(v)
            elif k == "share" and isinstance(v, list):
                found.update(s for s in v if isinstance(s, str))
            else:
                named_in(v, found)
    elif isinstance(value, list):
        for v in value:
            named_in(v, found)


def sounds_in(value, music, effects):
    if isinstance(value, dict):
        for k, v in value.items():
            if k == "bgm" and isinstance(v, str) and v:
                music.add(v)
            elif k == "se" and isinstance(v, str) and v:
                effects.add(v)
            else:
                sounds_in(v, music, effects)
    elif isinstance(value, list):
        for v in value:
            sounds_in(v, music, effects)


# ------------------------------------------------------------ program icon
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def program_icon(size):
    """The first form's smiling face: the window's and the menu entry's icon."""
    return heroine.face(1, "smile", 256).resize((size, size), Image.LANCZOS)


# ------------------------------------------------------------ fixed art
def fixed_art(models):
    """The pictures no content file names, each as the function that draws
    it (in the language set at the time), by path: PNGs, then JPEGs."""
    G = "res/Stage/GUI/"
    M = G + "Menu/"
    art = {
        G + "message_box_bg.png": lambda: ui.panel(723, 378),
        G + "btn_ok.png": lambda: ui.button(188, 90, "OK", ui.PINK),
        G + "btn_cancel.png": lambda: ui.button(188, 90, "キャンセル", ui.GREY),
        G + "btn_bg1.png": lambda: ui.button(188, 90, "", ui.BLUE),
        G + "talkbox_bg.png": lambda: ui.talk_bubble(),
        G + "btn_share.png": lambda: ui.round_icon_button(130, "シェア", ui.BLUE, icon=ui.share_icon),
        G + "btn_item.png": lambda: ui.round_icon_button(130, "アイテム", ui.YELLOW, "★"),
        G + "btn_movie_on.png": lambda: ui.round_icon_button(130, "フィーバー", ui.PINK, "▶"),
        G + "btn_movie_off.png": lambda: ui.waiting_button(130, ui.GREY),
        G + "btn_album.png": lambda: ui.round_icon_button(130, "メニュー", ui.PURPLE, "♥"),
        G + "movie_dialog.png": lambda: movie_panel(),
        G + "btn_movie_view.png": lambda: ui.button(220, 90, "見る", ui.PINK),
        G + "btn_movie_cancel.png": lambda: ui.button(220, 90, "やめる", ui.GREY),
        G + "btn_back.png": lambda: ui.button(160, 80, "もどる", ui.BLUE),
        G + "Pokauter/poka_blue.png": lambda: ui.meter_frame(ui.BLUE, "ピュア"),
        G + "Pokauter/poka_pupple.png": lambda: ui.meter_frame(ui.PURPLE, "ギャル"),
        G + "Pokauter/poka_yellow.png": lambda: ui.meter_frame(ui.YELLOW, "サブカル"),
        G + "Pokauter/poka_green.png": lambda: ui.meter_frame(ui.GREEN, "ベルミラ", bar=True),
        G + "Pokauter/seperater.png": lambda: ui.separator(),
        G + "Item/dialog_bg.png": lambda: ui.panel(740, 1000, title="アイテム"),
        G + "Item/tab1_bg.png": lambda: item_page(0),
        G + "Item/tab2_bg.png": lambda: item_page(1),
        G + "Item/btn_close.png": lambda: ui.button(160, 80, "とじる", ui.GREY),
        G + "Item/scrollbar_bg.png": lambda: ui.button(20, 620, "", (230, 210, 220), radius=10),
        G + "Item/scrollbar.png": lambda: ui.button(12, 90, "", ui.PINK, radius=6),
        G + "Item/btn_use.png": lambda: ui.button(150, 80, "つかう", ui.PINK),
        G + "Item/btn_get.png": lambda: ui.button(150, 80, "もらう", ui.BLUE),
        G + "Share/share_bg.png": lambda: share_panel(),
        G + "Share/btn_tw.png": lambda: ui.button(360, 100, "つぶやく", (90, 170, 240)),
        G + "Share/btn_fb.png": lambda: ui.button(360, 100, "フォトシェア", (70, 100, 190)),
        G + "Share/btn_close2.png": lambda: ui.button(360, 90, "とじる", ui.GREY),
        M + "sub_bg.png": lambda: ui.panel(700, 700, title="メニュー"),
        M + "btn_player.png": lambda: ui.round_icon_button(170, "わたし", ui.PINK, "♥"),
        M + "btn_mob.png": lambda: ui.round_icon_button(170, "モブ", ui.GREEN, "●"),
        M + "btn_toku.png": lambda: ui.round_icon_button(170, "とくべつ", ui.YELLOW, "★"),
        M + "btn_story.png": lambda: ui.round_icon_button(170, "ストーリー", ui.BLUE, "♪"),
        M + "btn_setting.png": lambda: ui.round_icon_button(170, "せってい", ui.GREY, "◎"),
        M + "btn_title.png": lambda: ui.round_icon_button(170, "タイトル", ui.PURPLE, "◆"),
        M + "grid_bg.png": lambda: ui.grid_bg(730, 732),
        M + "icon_hidden.png": lambda: hidden_icon(),
        M + "btn_back_on.png": lambda: ui.button(150, 80, "◀ まえ", ui.PINK),
        M + "btn_back_off.png": lambda: ui.button(150, 80, "◀ まえ", ui.GREY),
        M + "btn_next_on.png": lambda: ui.button(150, 80, "つぎ ▶", ui.PINK),
        M + "btn_next_off.png": lambda: ui.button(150, 80, "つぎ ▶", ui.GREY),
        M + "Story/label_bg.png": lambda: count_plate(ui.BLUE),
        M + "Story/sub_bg.png": lambda: ui.panel(740, 1040, title="ストーリー"),
        M + "Story/scrollbar_bg.png": lambda: scroll_track(),
        M + "Story/scrollbar.png": lambda: ui.button(16, STORY_THUMB_HEIGHT, "", ui.BLUE, radius=8),
        M + "Toku/label_bg.png": lambda: count_plate(ui.YELLOW),
        M + "Toku/sub_bg.png": lambda: toku_panel(),
        M + "Toku/btn_back.png": lambda: ui.button(120, 120, "◀", ui.PINK, radius=60),
        M + "Toku/btn_next.png": lambda: ui.button(120, 120, "▶", ui.PINK, radius=60),
        M + "Setting/group_snd.png": lambda: setting_group(300, "サウンド", [(0.705, "BGM（おんがく）"), (0.3, "こうかおん")]),
        M + "Setting/group_push.png": lambda: setting_group(160, None, [(0.5, "おしらせ（プッシュ通知）")]),
        M + "Setting/btn_on.png": lambda: ui.check_box(True),
        M + "Setting/btn_off.png": lambda: ui.check_box(False),
        M + "Setting/btn_howto.png": lambda: ui.button(300, 100, "あそびかた", ui.PINK),
        M + "Setting/btn_credit.png": lambda: ui.button(300, 100, "クレジット", ui.BLUE),
        M + "Setting/btn_help.png": lambda: ui.button(300, 100, "ヘルプ", ui.GREEN),
        M + "Setting/title.png": lambda: ui.button(360, 110, "せってい", ui.PURPLE, radius=30),
        M + "Setting/bg_dlg.png": lambda: ui.panel(750, 1334),
        "res/Scenario/GUI/DefaultDialog.png": lambda: ui.dialog_box(),
        "res/Scenario/GUI/DefaultNamePlate.png": lambda: ui.name_plate(),
        "res/Scenario/GUI/DialogNight.png": lambda: ui.dialog_box(True),
        "res/Scenario/GUI/NamePlateNight.png": lambda: ui.name_plate(True),
        "res/Scenario/GUI/name_input_bg.png": lambda: name_input_panel(),
        "res/Scenario/GUI/end_dialog.png": lambda: ui.panel(560, 312, title="おしまいにしますか？"),
        "res/Scenario/Face/imo.png": lambda: heroine.face(1, "normal"),
        "res/Title/label.png": lambda: ui.banner("タップしてスタート", ui.PINK, 560, 120),
        "res/Title/btn_reset.png": lambda: ui.button(150, 70, "リセット", ui.GREY),
        "res/icon.png": lambda: window_icon(),
        "res/Stage/Etc/fever_start.png": lambda: ui.banner("フィーバー スタート！", (255, 90, 150)),
        "res/Stage/Etc/fever_end.png": lambda: ui.banner("フィーバー おわり", (120, 140, 230)),
        "res/Stage/Etc/tuto_finger.png": lambda: ui.finger(),
        "res/Stage/Etc/tuto_mark.png": lambda: ui.star_mark(),
        "res/Stage/Etc/spot_light.png": lambda: ui.spot_light(),
        "res/Stage/Etc/pr.png": lambda: ui.button(60, 30, "PR", ui.GREY, radius=8),
        "res/Stage/Effect/boom_fog1.png": lambda: effect_fog(1), "res/Stage/Effect/boom_fog2.png": lambda: effect_fog(2),
        "res/Stage/Effect/boom_fog3.png": lambda: effect_fog(3), "res/Stage/Effect/particle_x.png": lambda: effect_particle(),
        "res/Stage/Effect/hit1.png": lambda: effect_hit(), "res/Stage/Effect/feel_danger.png": lambda: effect_question(),
        "res/Stage/Effect/hit_star1.png": lambda: ui.star_mark(50), "res/Stage/Effect/hit_star2.png": lambda: effect_star2(),
    }
    for i in range(7):
        art["res/Stage/GUI/Loading/char_%d.png" % i] = lambda i=i: ui.loading_char(loading_letter(i))
    for i in range(6):
        art[M + "Setting/HowTo/%d.png" % (i + 1)] = lambda i=i: howto_page(i)
    # The story's own controls and its backlog, and the story settings rows.
    SG = "res/Scenario/GUI/"
    art[SG + "btn_log.png"] = lambda: ui.story_toggle("ログ", False, ui.BLUE)
    for on in (True, False):
        state = "on" if on else "off"
        art[SG + "btn_auto_%s.png" % state] = lambda on=on: ui.story_toggle("オート", on)
        art[SG + "btn_skip_%s.png" % state] = lambda on=on: ui.story_toggle("スキップ", on, ui.PURPLE)
        for name, caption in (("slow", "ゆっくり"), ("normal", "ふつう"), ("fast", "はやい"), ("instant", "すぐ")):
            art[M + "Setting/speed_%s_%s.png" % (name, state)] = lambda caption=caption, on=on: ui.choice_button(caption, on)
    art[SG + "backlog_row.png"] = lambda: ui.panel(90, 90, col=(255, 250, 252), radius=24, alpha=240)
    art[SG + "backlog_title.png"] = lambda: ui.banner("これまでのおはなし", ui.PURPLE, 560, 100)
    art[SG + "btn_backlog_close.png"] = lambda: ui.button(220, 90, "とじる", ui.GREY)
    # The language switch carries no words: the screen writes each
    # language's name on it in its own words, the same in both languages.
    art[M + "Setting/group_lang.png"] = lambda: ui.panel(300, 150)
    for on in (True, False):
        art[M + "Setting/lang_%s.png" % ("on" if on else "off")] = lambda on=on: ui.choice_button("", on, 120)
    art[M + "Setting/group_story.png"] = lambda: ui.choice_group(660, 180, [(0.711, "もじのはやさ"), (0.289, "オートのはやさ")])
    for form, kind in ATTACK.items():
        if kind in ("volley", "swarm", "barrage"):
            for v in (1, 2, 3):
                art["res/Stage/Effect/%02d_att_%d.png" % (form, v)] = lambda form=form, v=v: projectile(form, v)
        else:
            art["res/Stage/Effect/%02d_att.png" % form] = lambda form=form: projectile(form)
    jpegs = {
        "res/Title/title_bg.jpeg": lambda: title_picture(),
        M + "menu_bg.jpeg": lambda: scenes.background("menu", "menu"),
        "res/Stage/Etc/evol_bg.jpeg": lambda: scenes.background("evol", "evol"),
        M + "Setting/title_howto.jpeg": lambda: ui.gradient_panel(500, 100, (255, 180, 210), (255, 120, 170), ui.PINK, "あそびかた").convert("RGB"),
        M + "Setting/title_credit.jpeg": lambda: ui.gradient_panel(500, 100, (170, 210, 255), (90, 170, 255), ui.BLUE, "クレジット").convert("RGB"),
    }
    return art, jpegs


def name_input_panel():
    """The name input's panel, with a box and a caption for each of its two
    fields (260 x 55, their bottom-left corners at (70, 100) and (403, 100)
    above the panel's bottom)."""
    w, h = 730, 300
    img = ui.panel(w, h, title="あなたのお名前は？")
    c = Canvas(w, h)
    for x, caption in ((70, "みょうじ"), (403, "なまえ")):
        c.rect(x - 8, h - 100 - 55 - 6, x + 268, h - 100 + 6, (255, 255, 255), lighter(ui.PINK, 0.2), 3, radius=12)
        c.text(x + 130, h - 100 - 55 - 24, caption, fit_size(caption, 22, 250), (160, 110, 135))
    img.alpha_composite(c.image())
    return img


def window_icon():
    """The program's window icon: the first form's face on a pink tile."""
    c = Canvas(128, 128)
    c.rect(2, 2, 126, 126, lighter(ui.PINK, 0.3), darker(ui.PINK, 0.6), 4, radius=26)
    img = c.image()
    face = heroine.face(2, "smile").resize((112, 112), Image.LANCZOS)
    img.alpha_composite(face, (8, 8))
    return img


def movie_panel():
    """The question before a rewarded video: what watching it gives, above
    the two buttons (they stand 130 above the panel's bottom)."""
    w, h = 640, 480
    img = ui.panel(w, h, title="動画を見てフィーバー！")
    c = Canvas(w, h)
    note = "動画をさいごまで見ると\n15秒間 ベルミラが2倍！"
    c.text(w / 2, 170, note, fit_size(note, 32, w - 60), (120, 70, 100), spacing=14)
    img.alpha_composite(c.image())
    return img


def item_page(tab):
    """A page of the item dialog. Both pages draw both tab headers, the open
    one joined to the page, on the strip above the list (the dialog takes a
    touch above y = 737 of its own space, left or right, as a tab's); under
    the list's first cell a note that shows only while the list is empty."""
    w, h = 730, 800
    cols = [((255, 240, 248), (255, 225, 240), ui.PINK), ((240, 248, 255), (225, 238, 255), ui.BLUE)]
    top, bottom, edge = cols[tab]
    img = Image.new("RGBA", (w, h))
    body = ui.gradient_panel(w, h - 96, top, bottom, edge, None)
    img.alpha_composite(body, (0, 96))
    c = Canvas(w, h)
    captions = ["もっているアイテム", "もらえるアイテム"]
    for i, (x0, x1) in enumerate(((62, 368), (380, 660))):
        t_top, _, t_edge = cols[i]
        if i == tab:
            c.rect(x0, 14, x1, 104, t_top, t_edge, 5, radius=18)
            c.rect(x0 + 5, 90, x1 - 5, 106, t_top)
            c.text((x0 + x1) / 2, 56, captions[i], fit_size(captions[i], 34, x1 - x0 - 30), darker(t_edge, 0.55))
        else:
            c.rect(x0 + 6, 30, x1 - 6, 94, (225, 222, 230), (165, 160, 175), 3, radius=16)
            c.text((x0 + x1) / 2, 62, captions[i], fit_size(captions[i], 28, x1 - x0 - 40), (130, 125, 140))
    note = "アイテムを もっていません\nステージで ひろえるよ" if tab == 0 else "いま もらえるアイテムは ありません"
    c.text(355, 170, note, fit_size(note, 30, w - 60), (150, 120, 140), spacing=10)
    img.alpha_composite(c.image())
    return img


def share_panel():
    """The share dialog's panel. The message stands top left (350 wide, from
    30 below the top) and the thumbnail top right (265 x 230, 20 below the
    top, 30 from the right), so the heading sits under both, above the
    buttons."""
    w, h = 700, 900
    c = Canvas(w, h)
    c.rect(3, 3, w - 3, h - 3, (255, 250, 252), ui.PINK, 5, radius=30)
    c.rect(14, 14, w - 14, h - 14, None, lighter(ui.PINK, 0.5), 2, radius=20)
    c.rect(26, 18, 398, 262, (255, 238, 246), lighter(ui.PINK, 0.3), 2, radius=16)
    c.rect(398, 12, 678, 258, (255, 255, 255), lighter(ui.PINK, 0.3), 2, radius=10)
    c.line([(60, 330), (640, 330)], lighter(ui.PINK, 0.5), 2)
    c.text(w / 2, 330, "  シェアする  ", fit_size("  シェアする  ", 40, 560), darker(ui.PINK, 0.6), stroke=8,
           stroke_fill=(255, 250, 252))
    c.text(w / 2, 395, "つぶやくか、写真をシェアしよう", fit_size("つぶやくか、写真をシェアしよう", 26, w - 60), (150, 110, 130))
    return c.image()


STORY_THUMB_HEIGHT = 160


def scroll_track():
    """The story album's scroll track. Its thumb hangs from y 800 down to
    y 220 above the track's bottom, so the track is drawn that tall and its
    groove spans exactly the thumb's way."""
    top, bottom = 806, 220 - STORY_THUMB_HEIGHT - 6
    w, h = 24, top
    c = Canvas(w, h)
    c.rect(2, h - top, w - 2, h - bottom, (220, 220, 235), (170, 170, 200), 2, radius=11)
    return c.image()


def count_plate(edge):
    """The plate under an album's count (red digits, white outline): light,
    so the red reads."""
    c = Canvas(300, 100)
    c.rect(3, 6, 297, 97, darker(edge, 0.7), radius=24)
    c.rect(3, 3, 297, 92, (255, 255, 255), edge, 4, radius=24)
    return c.image()


def toku_panel():
    """The special album's panel. A picture covers its middle once a scene is
    unlocked, so the note that none is yet shows only when there is none."""
    w, h = 750, 1100
    img = ui.panel(w, h, title="とくべつアルバム")
    c = Canvas(w, h)
    for y, note, size, spacing, ink in ((470, "まだ ひらいた\nとくべつシーンは ありません", 40, 18, (170, 130, 150)),
                                        (620, "ストーリーを すすめると\nここに ふえていきます", 30, 12, (180, 160, 170))):
        c.text(350, y, note, fit_size(note, size, w - 100), ink, spacing=spacing)
    img.alpha_composite(c.image())
    return img


def setting_group(h, title, rows):
    """A group of the settings screen: its heading top left, clear of the
    switches, and beside each switch (at the height fraction `rows` gives,
    the switch itself stands at the right) the words for what it does."""
    w = 660
    c = Canvas(w, h)
    c.rect(3, 3, w - 3, h - 3, (255, 250, 252), ui.PINK, 5, radius=30)
    c.rect(14, 14, w - 14, h - 14, None, lighter(ui.PINK, 0.5), 2, radius=20)
    if title:
        c.text(40, 40, title, fit_size(title, 32, 400), darker(ui.PINK, 0.6), anchor="lm")
    for fraction, words in rows:
        y = h - fraction * h
        c.text(60, y, words, fit_size(words, 34, 300), (90, 60, 80), anchor="lm")
    return c.image()


def hidden_icon():
    c = Canvas(160, 160)
    c.rect(4, 4, 156, 156, (225, 220, 232), (150, 140, 165), 5, radius=30)
    c.circle(80, 64, 30, (170, 160, 185))
    c.ellipse(80, 130, 46, 30, (170, 160, 185))
    c.text(80, 66, "?", 44, (255, 255, 255), kind="gothic")
    return c.image()


def effect_fog(n):
    c = Canvas(200, 200)
    for i, (dx, dy, r) in enumerate(((0, 0, 60), (-40, 20, 44), (40, 16, 48), (-10, -36, 44))[: 2 + n]):
        c.circle(100 + dx, 100 + dy, r, (255, 255, 255, 200))
    return c.image()


def effect_particle():
    c = Canvas(64, 64)
    c.poly([(32, 0), (38, 26), (64, 32), (38, 38), (32, 64), (26, 38), (0, 32), (26, 26)], (255, 255, 255))
    return c.image()


def effect_hit():
    c = Canvas(160, 160)
    pts = []
    import math
    for i in range(16):
        r = 76 if i % 2 == 0 else 34
        a = i * math.pi / 8
        pts.append((80 + math.cos(a) * r, 80 + math.sin(a) * r))
    c.poly(pts, (255, 240, 120), (255, 150, 60), 4)
    c.circle(80, 80, 22, (255, 255, 255))
    return c.image()


def effect_question():
    c = Canvas(80, 100)
    c.text(40, 50, "?", 86, (255, 80, 140), kind="gothic", stroke=5, stroke_fill=(255, 255, 255))
    return c.image()


def effect_star2():
    from heroine import _heart
    c = Canvas(50, 50)
    _heart(c, 25, 27, 20, (255, 110, 170))
    return c.image()


def title_picture():
    """The title's picture. The title puts its "tap to start" banner across
    the screen a fifth of the way up (its top about 1027 below the top), so
    the heroine stands on it rather than behind it."""
    img = scenes.background("title", "title")
    img.alpha_composite(standing(2, 2.2), (146, 465))
    img.alpha_composite(mascot.mira("happy", 240), (470, 520))
    c = Canvas(750, 1334)
    c.rect(60, 180, 690, 420, (255, 255, 255, 200), ui.PINK, 8, radius=60)
    c.text(375, 280, "ベルミラ", fit_size("ベルミラ", 130, 580), (255, 100, 160), stroke=8, stroke_fill=(255, 255, 255))
    c.text(375, 380, "〜わたしだけのキラキラ〜", fit_size("〜わたしだけのキラキラ〜", 40, 580), (150, 90, 200))
    img.alpha_composite(c.image())
    return img


def toku_picture(form, title):
    """A special album scene: the middle of its ending's picture."""
    pic = ending_picture(form, title)
    return pic.resize((700, 1245 * 700 // 750), Image.LANCZOS).crop((0, 80, 700, 960))


# ------------------------------------------------------------------ English
# English pictures stand in this folder under the same paths as the Japanese
# ones; the game looks here first when it plays in English. The list names
# every picture that carries words, and so has an English one.
ENGLISH_FOLDER = "lang/en/"
WORDED_LIST = "pictures-with-words.txt"


def draw_in_both_languages(make):
    """The picture make() draws in Japanese, and in English when it carries
    words (None when it has none: the Japanese one serves both)."""
    words_drawn()
    japanese = make()
    if not words_drawn():
        return japanese, None
    set_language("en")
    try:
        english_picture = make()
    finally:
        set_language("ja")
    return japanese, english_picture


def remove_stale_english(worded):
    """Removes the English pictures of an earlier run whose Japanese picture
    no longer carries words (or is gone), so the game never shows them."""
    keep = set(worded) | {WORDED_LIST}
    for path in glob.glob(out(ENGLISH_FOLDER + "**/*"), recursive=True):
        if os.path.isfile(path) and os.path.relpath(path, out(ENGLISH_FOLDER)) not in keep:
            os.remove(path)


def japanese_texts(value, found):
    if isinstance(value, str):
        if paint.JAPANESE.search(value):
            found.add(value)
    elif isinstance(value, dict):
        for v in value.values():
            japanese_texts(v, found)
    elif isinstance(value, list):
        for v in value:
            japanese_texts(v, found)


def content_translations():
    """The English of the content's texts, from the translation files beside
    the content files (X.en.json beside X.json: each text's Japanese and
    English by its place in the file); a text with no English has none here."""
    texts = {}
    for path in sorted(glob.glob(out("json/**/*.en.json"), recursive=True)):
        try:
            with open(path, encoding="utf-8") as f:
                entries = json.load(f).get("texts", {})
        except (OSError, ValueError, AttributeError):
            continue
        for entry in entries.values() if isinstance(entries, dict) else ():
            if isinstance(entry, dict) and entry.get("ja") and entry.get("en") and entry["ja"] not in texts:
                texts[entry["ja"]] = entry["en"]
    return texts


def content_japanese():
    """Every Japanese text of the content files (not their translations)."""
    found = set()
    for path in sorted(glob.glob(out("json/**/*.json"), recursive=True)):
        if path.endswith(".en.json"):
            continue
        try:
            with open(path, encoding="utf-8") as f:
                japanese_texts(json.load(f), found)
        except (OSError, ValueError):
            continue
    return found


def loading_letter(i):
    """The i-th of the loading sign's seven hopping letters."""
    return (words("ロード中…．．") + " " * 7)[i]


# ------------------------------------------------------------------ main
def main():
    global ROOT
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    ROOT = sys.argv[1]
    stamp = sys.argv[sys.argv.index("--stamp") + 1] if "--stamp" in sys.argv else None
    icons = sys.argv[sys.argv.index("--icons") + 1] if "--icons" in sys.argv else None

    os.makedirs(out("fonts"), exist_ok=True)
    shutil.copyfile(font_path("round"), out("fonts/MTLmr3m.ttf"))
    shutil.copyfile(font_path("gothic"), out("fonts/arial.ttf"))
    shutil.copyfile(font_path("emoji"), out("fonts/NotoColorEmoji.ttf"))
    shutil.copyfile(font_path("latin"), out("fonts/Quicksand-Bold.ttf"))

    players = listed("Player")
    enemies = listed("Enemy")
    items = listed("Item")
    models = {"players": {m["model_id"]: m for m in players}, "enemies": {m["model_id"]: m for m in enemies},
              "items": {m["model_id"]: m for m in items}}
    content = players + enemies + items
    content += [load(p[len(ROOT) + 1:]) for p in sorted(glob.glob(out("json/Stage/*.json")))]
    content += [load(p[len(ROOT) + 1:]) for p in sorted(glob.glob(out("json/Scenario/*.json")))]
    album = load("json/Etc/album.json")
    toku = load("json/Etc/toku_album.json")

    set_english({**content_translations(), **english.CAPTIONS}, content_japanese())
    unit_sheets(players, enemies)
    frames = ui.digits_sheet()
    write_sheet("fonts/CountingLabel.plist", frames)
    write_sheet("res/Stage/GUI/Loading/loading.plist", ui.loading_frames())

    art, jpegs = fixed_art(models)
    for i, e in enumerate(album):
        art[e["sprite"]] = lambda e=e, i=i: story_banner(e, i)
    for e in toku:
        f = int(re.search(r"(\d\d)\.json$", next(a["script"] for a in album if a["model_id"] == e["scenario_id"])).group(1)) \
            if e["scenario_id"] != 4 else 1
        art[e["sprite"]] = lambda f=f, e=e: toku_picture(f, e.get("title", ""))
    named = set()
    named_in(content, named)
    unknown = []
    for path in sorted(named - set(art) - set(jpegs)):
        made = paint_path(path, models)
        if made is None:
            unknown.append(path)
            continue
        (jpegs if made[1] else art)[path] = made[0]
    if unknown:
        sys.exit("artgen: no rule draws these named files:\n  " + "\n  ".join(unknown))
    worded = []
    for path, make, jpeg in [(p, m, False) for p, m in art.items()] + [(p, m, True) for p, m in jpegs.items()]:
        in_japanese, in_english = draw_in_both_languages(make)
        save(in_japanese, out(path), jpeg=jpeg)
        if in_english is not None:
            save(in_english, out(ENGLISH_FOLDER + path), jpeg=jpeg)
            worded.append(path)
    if paint.missing:
        sys.exit("artgen: no English words (tools/artgen/english.py) for:\n  " +
                 "\n  ".join(repr(t) for t in paint.missing))
    remove_stale_english(worded)
    with open(out(ENGLISH_FOLDER + WORDED_LIST), "w", encoding="utf-8") as f:
        f.write("".join(p + "\n" for p in sorted(worded)))

    music, effects = set(), set()
    sounds_in(content, music, effects)
    music.add("res/Sound/Stage/BGM/fever")
    effects |= {"res/Sound/Public/SE/Ok", "res/Sound/Public/SE/Cancel", "res/Sound/Scenario/SE/27_drumroll",
                "res/Sound/Scenario/SE/28_rollfinish", "res/Sound/Scenario/SE/11_trumpet"}
    for i, name in enumerate(sorted(music)):
        key = os.path.basename(name)
        if key not in audio.MUSIC:
            sys.exit("artgen: no tune for music " + name)
        audio.write_ogg(out(name + ".ogg"), audio.music(key), serial=1000 + i)
    for name in sorted(effects):
        audio.write_wav(out(name + ".wav"), audio.sound_effect(os.path.basename(name)))

    save(program_icon(128), out("res/icon.png"))
    if icons:
        for size in ICON_SIZES:
            save(program_icon(size), os.path.join(icons, "%dx%d" % (size, size), "velmira.png"))

    if stamp:
        os.makedirs(os.path.dirname(os.path.abspath(stamp)), exist_ok=True)
        with open(stamp, "w") as f:
            f.write("ok\n")


if __name__ == "__main__":
    main()
