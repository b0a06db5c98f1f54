#!/usr/bin/python3
"""The layout check (`velmira --layout-check`) over the shipped content: every
screen autoplay visits on each of the three routes, and a scripted tour of
every menu screen - on a played save the stage's item dialog with both tabs,
the movie and share dialogs, the top menu, every album, the settings with
their how-to pages and credits (the tour scripts/screen-sheet plays), the
title's reset and skip questions; on a fresh save the empty item dialog and
special album, and the name input with both of its notices and its
confirmation. The routes and the menu tour run in English (`--lang en`) as
well. Each run must end well and print no `layout:` line.

    layout_check_test.py BUILD_DIR
"""
import importlib.machinery
import importlib.util
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else ROOT / "build")
PROGRAM = BUILD / "velmira"
CLOCK = 1767225600
# The languages the routes and the menu tour are checked in.
LANGUAGES = {"ja": "Japanese", "en": "English"}


def load_screen_sheet():
    loader = importlib.machinery.SourceFileLoader("screen_sheet", str(ROOT / "scripts" / "screen-sheet"))
    spec = importlib.util.spec_from_loader("screen_sheet", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


SHEET = load_screen_sheet()

# From the title of a played save: the reset question, and after the reset
# the question that offers to skip the prologue seen before.
TITLE = """\
2 shot {dir}/title.png
2.5 tap 90 1284
4 shot {dir}/title-reset-question.png
4.5 tap 230 559
6 tap 375 700
7.5 shot {dir}/title-skip-question.png
8 quit
"""

# A new game through the first prologue to the name input, then each of its
# notices and its confirmation.
PROLOGUE_TAPS = "".join(f"{2 + i * 0.3:.1f} tap 375 200\n" for i in range(50))
NAME_INPUT = PROLOGUE_TAPS + """\
18 shot {dir}/name-input.png
18.5 tap 210 914
19 key backspace
19.1 key backspace
19.2 key backspace
19.3 key backspace
20 tap 375 634
21.5 shot {dir}/name-input-family-notice.png
22 tap 375 607
23 tap 210 914
23.5 text 山田
24 tap 540 914
24.5 key backspace
24.6 key backspace
24.7 key backspace
25 tap 375 634
26.5 shot {dir}/name-input-given-notice.png
27 tap 375 607
28 tap 540 914
28.5 text 花子
29 tap 375 634
30.5 shot {dir}/name-input-confirmation.png
31 quit
"""


def layout_lines(output):
    return [line for line in output.splitlines() if line.startswith("layout:")]


class LayoutCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="velmira-layout-check-"))
        # The played save the menu tour and the title tour start from.
        cls.played = cls.work / "played"
        cls.played_run = cls.run_program("--autoplay", "--until", SHEET.TOUR_STAGE, "--layout-check",
                                         "--data-dir", str(cls.played))

    @classmethod
    def tearDownClass(cls):
        # Kept for a look at the shots when asked.
        if os.environ.get("VELMIRA_KEEP_LAYOUT_CHECK"):
            print(f"the runs and their shots are in {cls.work}")
        else:
            shutil.rmtree(cls.work, ignore_errors=True)

    @staticmethod
    def run_program(*arguments):
        return subprocess.run([str(PROGRAM), "--headless", "--seed", "1", *arguments], capture_output=True,
                              text=True, timeout=600)

    def assert_clean(self, run, what):
        problems = layout_lines(run.stdout)
        self.assertEqual(problems, [], f"{what}: layout problems:\n" + "\n".join(problems))
        self.assertEqual(run.returncode, 0, f"{what}: exit {run.returncode}\n{run.stdout[-2000:]}{run.stderr}")

    def play_script(self, name, script, data, *arguments, seconds):
        folder = self.work / name
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "script.txt").write_text(script.format(dir=folder))
        return self.run_program("--data-dir", str(data), "--input", str(folder / "script.txt"), "--seconds",
                                str(seconds), "--layout-check", *arguments)

    def copy_of_played(self, name):
        data = self.work / name / "data"
        shutil.copytree(self.played, data)
        (data / "instance.lock").unlink(missing_ok=True)
        return data

    def test_every_route_autoplay_visits(self):
        self.assert_clean(self.played_run, "autoplay up to the tour's stage")
        for lang in LANGUAGES:
            for route in ("pure", "gyaru", "subcul"):
                with self.subTest(route=route, lang=lang):
                    run = self.run_program("--autoplay", "--route", route, "--layout-check", "--lang", lang,
                                           "--data-dir", str(self.work / f"route-{route}-{lang}"))
                    self.assert_clean(run, f"the {route} route in {LANGUAGES[lang]}")

    def test_the_menu_tour_of_a_played_save(self):
        for lang in LANGUAGES:
            with self.subTest(lang=lang):
                name = f"tour-{lang}"
                data = self.copy_of_played(name)
                run = self.play_script(name, SHEET.TOUR, data, "--start", SHEET.TOUR_STAGE, "--clock",
                                       str(SHEET.TOUR_CLOCK), "--lang", lang, seconds=75)
                self.assert_clean(run, f"the menu tour in {LANGUAGES[lang]}")
                self.assertEqual(len(list((self.work / name).glob("*.png"))), SHEET.TOUR.count(" shot "))

    def test_the_title_questions_of_a_played_save(self):
        data = self.copy_of_played("title")
        self.assert_clean(self.play_script("title", TITLE, data, "--clock", str(CLOCK), seconds=10), "the title")

    def test_a_fresh_saves_empty_menus_and_the_name_input(self):
        fresh = self.play_script("fresh", SHEET.FRESH, self.work / "fresh" / "data", "--start", SHEET.FRESH_STAGE,
                                 "--clock", str(CLOCK), seconds=12)
        self.assert_clean(fresh, "a fresh save's menus")
        names = self.play_script("names", NAME_INPUT, self.work / "names" / "data", "--clock", str(CLOCK),
                                 seconds=33)
        self.assert_clean(names, "the name input")
        self.assertEqual(len(list((self.work / "names").glob("*.png"))), 4)


if __name__ == "__main__":
    unittest.main(verbosity=2)
