#!/usr/bin/python3
"""The kill test's rule for now_json, on written-out runs: what the save may
hold after a kill, given what the killed run printed. Its "saved" lines come
once a flush is done, so they lag the scene changes they belong to, and the
store may already hold a file whose start was never printed."""
import importlib.machinery
import importlib.util
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
loader = importlib.machinery.SourceFileLoader("kill_test", str(ROOT / "scripts" / "kill-test"))
spec = importlib.util.spec_from_loader("kill_test", loader)
kill_test = importlib.util.module_from_spec(spec)
loader.exec_module(kill_test)

# What a whole run on a fresh save showed of the game's flow.
WHOLE_RUN = ["t=0.0 scene StoryScene json/Scenario/a.json", "t=1.0 stage json/Stage/b.json",
             "t=2.0 scene StoryScene json/Scenario/c.json", "t=3.0 scene EndingScene"]


class Printed:
    def __init__(self, lines):
        self.lines = lines

    def events(self):
        return [e for e in map(kill_test.autoplay_runs.parse_event, self.lines) if e]


class NowJsonRuleTest(unittest.TestCase):
    def test_cases(self):
        a, b, c = "json/Scenario/a.json", "json/Stage/b.json", "json/Scenario/c.json"
        cases = [
            ("the file printed last as saved", [f"t=0 stage {b}", f"t=0 saved now_json {b}"], b, True),
            ("a file printed as saved went back",
             [f"t=0 scene StoryScene {a}", f"t=0 saved now_json {a}", f"t=1 stage {b}", f"t=1 saved now_json {b}"],
             a, False),
            ("a file started after the saved one", [f"t=0 stage {b}", f"t=0 saved now_json {b}",
                                                    f"t=2 scene StoryScene {c}"], c, True),
            ("the next file, written before its start was printed",
             [f"t=0 scene StoryScene {a}", f"t=0 saved now_json {a}"], b, True),
            ("emptied by the ending, whose scene came before the lagging saved line",
             [f"t=2 scene StoryScene {c}", "t=3 scene EndingScene", f"t=3 saved now_json {c}"], "", True),
            ("emptied without the ending", [f"t=0 stage {b}", f"t=1 saved now_json {b}"], "", False),
        ]
        for name, lines, held, accepted in cases:
            checker = kill_test.Checker(lambda: Printed(WHOLE_RUN).events())
            run = Printed(lines)
            checker.learn_flow(run.events())
            problem = checker.now_json_problem(run, {"now_json": held} if held else {})
            self.assertEqual(problem is None, accepted, f"{name}: {problem}")

    def test_what_a_passing_check_found_is_what_later_runs_go_on_from(self):
        # A run reached the ending and emptied now_json; the next, killed
        # before it printed anything, leaves it empty: no fault.
        checker = kill_test.Checker(lambda: Printed(WHOLE_RUN).events())
        ending = Printed(["t=2 scene StoryScene json/Scenario/c.json", "t=2 saved now_json json/Scenario/c.json",
                          "t=3 scene EndingScene"])
        self.assertIsNone(checker.now_json_problem(ending, {}))
        self.assertIsNone(checker.now_json_problem(Printed([]), {}))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
