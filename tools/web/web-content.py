#!/usr/bin/env python3
"""Makes the browser build's content tree: the desktop's resources tree with
its fonts cut to the characters the game can show and its pictures made
smaller, so the page's download stays small.

    web-content.py RESOURCES SOURCE_TREE OUT [--typed-font fonts/X.ttf]... [--jobs N]

Pictures: every PNG is stored with a palette of at most 256 colours chosen
for it (pngquant, at a quality that keeps the flat drawn art as it looks);
one the palette would make worse or no smaller is kept as it is. That
takes the pictures to about a third of their size.

Every text of the content (each file of RESOURCES that reads as UTF-8: the
JSON files, the strings files of every language) and of the game's own
sources (the texts written into the code) gives the characters each font
keeps. A font named with --typed-font keeps, on top, what a player can type
into the name input: ASCII and Latin-1, kana, the punctuation and full-width
forms of Japanese input, and the kanji of JIS X 0208 (levels 1 and 2). OUT is
made afresh; every other file is copied unchanged. The fonts and sizes are
printed.
"""
import concurrent.futures
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE_FOLDERS = ["common", "toolkit", "bridge", "units", "stage", "scenario", "menus", "app", "engine", "platform"]
SOURCE_SUFFIXES = (".cpp", ".h")


def text_of(path):
    with open(path, "rb") as f:
        data = f.read()
    if b"\0" in data:
        return ""
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return ""


def content_characters(resources, source_tree):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for folder, _, files in os.walk(resources):
        if os.path.relpath(folder, resources).split(os.sep)[0] == "fonts":
            continue
        for name in files:
            chars.update(text_of(os.path.join(folder, name)))
    for top in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(source_tree, top)):
            for name in files:
                if name.endswith(SOURCE_SUFFIXES):
                    chars.update(c for c in text_of(os.path.join(folder, name)) if ord(c) > 0x7F)
    return {c for c in chars if c.isprintable() or c == "\u3000"}


def jis_x_0208():
    """Every character of JIS X 0208 (its rows 1-84), through EUC-JP."""
    chars = set()
    for row in range(0xA1, 0xF5):
        for cell in range(0xA1, 0xFF):
            try:
                chars.add(bytes([row, cell]).decode("euc_jp"))
            except UnicodeDecodeError:
                pass
    return chars


def typed_characters():
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0xA0, 0x100))
    ranges = [(0x3000, 0x303F), (0x3041, 0x309F), (0x30A0, 0x30FF), (0xFF01, 0xFF9F)]
    for low, high in ranges:
        chars.update(chr(c) for c in range(low, high + 1))
    chars.update(jis_x_0208())
    return chars


def cut(font, chars, output):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as text:
        text.write("".join(sorted(chars)))
    try:
        subprocess.run([sys.executable, "-m", "fontTools.subset", font, "--text-file=" + text.name,
                        "--output-file=" + output, "--layout-features=*", "--notdef-outline",
                        "--name-IDs=*", "--no-hinting"], check=True)
    finally:
        os.unlink(text.name)


def quantize(png):
    # Exit status 98/99: the palette would be no smaller or below the
    # quality floor; the original stays.
    result = subprocess.run(["pngquant", "--quality=70-95", "--speed=4", "--skip-if-larger", "--strip",
                             "--force", "--ext", ".png", png], stderr=subprocess.DEVNULL)
    if result.returncode not in (0, 98, 99):
        raise SystemExit("pngquant failed on %s" % png)


def shrink_pictures(out, jobs):
    pngs = [os.path.join(folder, name) for folder, _, files in os.walk(out) for name in files
            if name.endswith(".png")]
    before = sum(os.path.getsize(p) for p in pngs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        list(pool.map(quantize, pngs))
    after = sum(os.path.getsize(p) for p in pngs)
    print("%d pictures: %d bytes (were %d)" % (len(pngs), after, before))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("resources")
    parser.add_argument("source_tree")
    parser.add_argument("out")
    parser.add_argument("--typed-font", action="append", default=[])
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()

    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    shutil.copytree(args.resources, args.out, ignore=shutil.ignore_patterns("*.ttf", "*.otf", ".gitignore"))

    chars = content_characters(args.resources, args.source_tree)
    typed = typed_characters()
    fonts = os.path.join(args.resources, "fonts")
    for name in sorted(os.listdir(fonts)):
        if not name.endswith((".ttf", ".otf")):
            continue
        relative = "fonts/" + name
        keep = chars | typed if relative in args.typed_font else chars
        output = os.path.join(args.out, relative)
        cut(os.path.join(fonts, name), keep, output)
        print("%-28s %5d characters %9d bytes (was %d)" % (relative, len(keep), os.path.getsize(output),
                                                          os.path.getsize(os.path.join(fonts, name))))
    shrink_pictures(args.out, args.jobs)


if __name__ == "__main__":
    main()
