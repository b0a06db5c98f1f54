#!/usr/bin/env python3
"""The engine's rasteriser draws what SDL's software calls draw.

The same build plays one autoplay route and one tour of the menus twice,
headless: once drawing through the engine's own rasteriser (as the game
does) and once with --sdl-drawing (SDL's software copies and triangles).
Every screenshot of the first is compared with the same screenshot of the
second.

The tolerance, and why: the two put the same picture regions at the same
places, but sample them differently. The rasteriser mixes the four texels
around each pixel's centre; SDL's copies take the nearest texel, and its
scaled copies first round the destination to whole pixels, so a hard edge
(an outline, a glyph, a stretched frame's border) can land up to two pixels
apart. A pixel therefore matches when each channel lies within TOLERANCE
levels of the range of the other picture's pixels within two pixels of it
(a 5 x 5 neighbourhood), checked both ways; the levels cover the rounding
of stacked translucent layers and the mixing inside gradients. At most
MAX_SHARE of a picture's pixels may miss that: SDL leaves one-pixel seams
between the slices of a stretched nine-slice frame (a dialog's rule), which
the rasteriser does not.

Pictures and a map of the misses of a failed comparison stay in the work folder.
"""
import argparse
import os
import pathlib
import shutil
import subprocess
import sys

try:
    from PIL import Image, ImageChops, ImageFilter
except ImportError:  # make test installs python3-pil through scripts/install-deps
    print("FAIL: Python's imaging library is missing (scripts/install-deps installs python3-pil)")
    sys.exit(1)

TOLERANCE = 32      # levels per channel, 0..255, beyond the neighbourhood's range
MAX_SHARE = 0.001   # of a picture's pixels that may miss
SEED = 1
CLOCK = 1767225600
TOUR_CLOCK = CLOCK + 2 * 86400   # two days on: the fever autoplay used has cooled down
RUN_TIMEOUT = 600

# The tour, on the stage over the save the route left: the menu and each of
# its screens (the back button bottom left), the credits from the settings,
# the stage behind the interstitial, the item dialog and a fever started
# through the rewarded video. Times in seconds of the run, design points.
TOUR = """\
3 tap 685 215
4 shot menu.png
4.5 tap 165 772
6 shot player-album.png
6.5 tap 40 40
7.5 tap 375 772
9 shot mob-album.png
9.5 tap 40 40
10.5 tap 585 772
12 shot toku-album.png
12.5 tap 40 40
13.5 tap 165 562
15 shot story-album.png
15.5 tap 40 40
16.5 tap 375 562
18 shot settings.png
18.5 tap 548 302
20 shot credits.png
20.5 tap 375 132
21.5 tap 40 40
22.5 tap 40 40
23 tap 375 667
24 shot stage.png
24.5 tap 235 1264
26 shot item-dialog.png
26.5 tap 100 60
27.5 tap 375 667
28.5 tap 85 215
29.5 tap 247 557
37 shot fever.png
"""
TOUR_SECONDS = 37.5
MODES = {"engine": [], "sdl": ["--sdl-drawing"]}


class Failure(Exception):
    pass


def run_side_by_side(runs):
    """Runs each (command, folder) at once and waits for all of them."""
    started = [(cmd, subprocess.Popen([str(part) for part in cmd], cwd=cwd, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.PIPE, text=True)) for cmd, cwd in runs]
    for cmd, process in started:
        _, errors = process.communicate(timeout=RUN_TIMEOUT)
        if process.returncode != 0:
            raise Failure(f"{' '.join(map(str, cmd))} exited {process.returncode}:\n{errors[-2000:]}")


def play_route(program, work):
    """The route's screenshots, drawn each way: {mode: folder}."""
    shots = {mode: work / f"route-{mode}" for mode in MODES}
    run_side_by_side([([program, "--headless", "--autoplay", "--seed", SEED, "--clock", CLOCK, "--data-dir",
                        work / f"route-{mode}-data", "--shots", shots[mode]] + MODES[mode], None)
                      for mode in MODES])
    return shots


def play_tour(program, work, played_save):
    """The tour's screenshots, drawn each way, each over a copy of `played_save`."""
    (work / "tour.txt").write_text(TOUR)
    shots = {}
    runs = []
    for mode in MODES:
        data = work / f"tour-{mode}-data"
        shutil.copytree(played_save, data)
        (data / "instance.lock").unlink(missing_ok=True)
        shots[mode] = work / f"tour-{mode}"
        shots[mode].mkdir()
        runs.append(([program, "--headless", "--data-dir", data, "--start", "json/Stage/pure1.json", "--seed", SEED,
                      "--clock", TOUR_CLOCK, "--input", work / "tour.txt", "--seconds", TOUR_SECONDS] + MODES[mode],
                     shots[mode]))
    run_side_by_side(runs)
    return shots


def misses(picture, other):
    """Per pixel, how far beyond the tolerance `picture` lies from the range
    of `other` around it (0 where it matches), as one grey picture."""
    # Two passes over 3 x 3 give the 5 x 5 range, at a third of the cost.
    low = other.filter(ImageFilter.MinFilter(3)).filter(ImageFilter.MinFilter(3))
    high = other.filter(ImageFilter.MaxFilter(3)).filter(ImageFilter.MaxFilter(3))
    beyond = ImageChops.lighter(ImageChops.subtract(picture, high), ImageChops.subtract(low, picture))
    r, g, b = beyond.split()
    worst = ImageChops.lighter(ImageChops.lighter(r, g), b)
    return worst.point(lambda v: 255 if v > TOLERANCE else 0)


def compare(engine_file, sdl_file):
    """(share of pixels that miss, pixels identical?, the map of misses)."""
    a = Image.open(engine_file).convert("RGB")
    b = Image.open(sdl_file).convert("RGB")
    if a.size != b.size:
        raise Failure(f"{engine_file.name}: {a.size} drawn by the engine, {b.size} by SDL")
    # Only where the two differ by more than the tolerance itself can a pixel
    # miss: look at that part (and its neighbours) alone.
    r, g, b_ = ImageChops.difference(a, b).split()
    far = ImageChops.lighter(ImageChops.lighter(r, g), b_).point(lambda v: 255 if v > TOLERANCE else 0).getbbox()
    if far is None:
        return 0.0, ImageChops.difference(a, b).getbbox() is None, None
    box = (max(far[0] - 4, 0), max(far[1] - 4, 0), min(far[2] + 4, a.size[0]), min(far[3] + 4, a.size[1]))
    a_part, b_part = a.crop(box), b.crop(box)
    both = ImageChops.lighter(misses(a_part, b_part), misses(b_part, a_part))
    missed = both.histogram()[255]
    return missed / (a.size[0] * a.size[1]), False, both


def compare_folders(engine_dir, sdl_dir, label):
    names = sorted(p.name for p in engine_dir.glob("*.png"))
    other = sorted(p.name for p in sdl_dir.glob("*.png"))
    if names != other:
        raise Failure(f"{label}: the two runs took different screenshots:\n  engine {names}\n  sdl    {other}")
    if not names:
        raise Failure(f"{label}: no screenshots")
    failures = []
    identical = 0
    worst = (0.0, names[0])
    for name in names:
        share, same, both = compare(engine_dir / name, sdl_dir / name)
        identical += same
        worst = max(worst, (share, name))
        if share > MAX_SHARE:
            both.save(engine_dir.parent / f"misses-{label}-{name}")
            failures.append(f"{label}/{name}: {100 * share:.3f} % of pixels beyond the tolerance")
    print(f"{label}: {len(names)} screenshots compared, {identical} identical pixel for pixel; "
          f"most pixels beyond the tolerance: {100 * worst[0]:.3f} % in {worst[1]}")
    return failures, len(names), identical


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    program = pathlib.Path(args.program).resolve()
    work = pathlib.Path(args.work).resolve()
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    try:
        route = play_route(program, work)
        tour = play_tour(program, work, work / "route-engine-data")
        failures = []
        total = 0
        identical = 0
        for label, folders in (("route", route), ("tour", tour)):
            found, count, same = compare_folders(folders["engine"], folders["sdl"], label)
            failures += found
            total += count
            identical += same
        if identical == total:
            failures.append("every screenshot is the same both ways: --sdl-drawing did not change the drawing")
        if failures:
            raise Failure("\n".join(failures))
    except (Failure, subprocess.TimeoutExpired) as problem:
        print(f"FAIL: {problem}\n(pictures in {work})")
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
