#!/usr/bin/python3
"""The balance report, run on the real program: two seeds up to the tutorial,
each played by both kinds of player, write the page, its plots and a
summary line per player, and a run that cannot finish is listed with its
seed and command instead of being dropped.

    balance_report_test.py BUILD_DIR
"""
import pathlib
import subprocess
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else ROOT / "build")
REPORT = ROOT / "tools" / "balance-report"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def balance_report(out, *options):
    return subprocess.run([str(REPORT), "--build", str(BUILD), "--out", str(out), *options],
                          capture_output=True, text=True, timeout=600)


class BalanceReportTest(unittest.TestCase):
    def test_two_seeds_write_the_page_and_every_plot(self):
        out = BUILD / "balance-report-test" / "two-seeds"
        done = balance_report(out, "--seeds", "2", "--jobs", "2", "--until", "json/Stage/tutorial.json")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        index = out / "index.html"
        self.assertTrue(done.stdout.strip().endswith(str(index)), "the last line names the report: " + done.stdout)
        for plot in ("stage-times.png", "stage-scores.png", "outcomes.png", "players.png"):
            self.assertTrue((out / plot).read_bytes().startswith(PNG_SIGNATURE), plot)
        page = index.read_text()
        self.assertIn("4 autoplay runs", page)
        self.assertIn("4 of 4 runs done", done.stderr, "progress is shown while it runs")
        for player in ("route", "careless"):
            self.assertIn(f"balance-report: {player}: 2 runs, 0 reached a bad end (0 %, 0 bad ends)", done.stdout)
        careless = (out / "runs" / "careless" / "seed-1" / "stdout.txt").read_text()
        self.assertIn(" player careless", careless.splitlines()[0], "the careless runs play as the careless player")

    def test_a_run_that_cannot_finish_is_listed_with_its_seed_and_command(self):
        out = BUILD / "balance-report-test" / "killed"
        done = balance_report(out, "--seeds", "1", "--timeout", "0.2")
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        page = (out / "index.html").read_text()
        self.assertIn("killed after", page)
        self.assertIn("--autoplay --data-dir", page, "the page shows the command to run it again")
        self.assertIn("route seed 1: killed after", done.stdout)
        self.assertIn("careless seed 1: killed after", done.stdout)


if __name__ == "__main__":
    unittest.main()
