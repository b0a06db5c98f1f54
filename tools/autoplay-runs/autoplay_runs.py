"""Running the game's autoplay from the tools and scripts that study it.

The balance report, the kill test, the README pictures and the whole-run
benchmarks all start `velmira --headless --autoplay` and read what it prints;
this module builds that command and reads its lines, so they agree on both.
"""
import argparse
import json
import os
import pathlib
import re
import shlex
import subprocess
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
DEFAULT_BUILD = ROOT / "build"

# A fixed wall clock, so that a seed plays the same game on every machine.
FIXED_CLOCK = 1767225600

# The final forms each route can end in; --form picks one of them.
FINAL_FORMS = {"pure": (6, 7), "gyaru": (17, 18), "subcul": (11, 12, 13)}

EXIT_REACHED = 0
EXIT_STUCK = 3


def program(build):
    return pathlib.Path(build) / "velmira"


def route_of_form(form):
    for route, forms in FINAL_FORMS.items():
        if form in forms:
            return route
    return None


def all_targets():
    """Every (route, final form) pair, in a fixed order."""
    return [(route, form) for route, forms in FINAL_FORMS.items() for form in forms]


def command(velmira, data_dir, seed, route=None, form=None, until=None, shots=None, summary=None,
            speed=None, clock=FIXED_CLOCK, extra=()):
    cmd = [str(velmira), "--headless", "--autoplay", "--data-dir", str(data_dir), "--seed", str(seed)]
    if clock is not None:
        cmd += ["--clock", str(clock)]
    for option, value in (("--route", route), ("--form", form), ("--until", until), ("--shots", shots),
                          ("--summary-json", summary), ("--speed", speed)):
        if value is not None:
            cmd += [option, str(value)]
    return cmd + list(extra)


def command_text(cmd):
    return shlex.join(str(part) for part in cmd)


_EVENT = re.compile(r"^t=(?P<t>[0-9]+(?:\.[0-9]+)?) (?P<kind>\S+)(?: (?P<rest>.*))?$")


def parse_event(line):
    """One progress line as {"t": game seconds, "kind": word, "args": [words]},
    or None for the other lines (the header, the summary, stuck)."""
    match = _EVENT.match(line.rstrip("\n"))
    if not match:
        return None
    rest = match.group("rest")
    return {"t": float(match.group("t")), "kind": match.group("kind"), "args": rest.split(" ") if rest else []}


def parse_summary(line):
    """The `summary:` line's key=value pairs as strings, or None."""
    if not line.startswith("summary:"):
        return None
    return dict(pair.split("=", 1) for pair in line[len("summary:"):].split() if "=" in pair)


def run_measured(cmd, stdout, stderr, timeout=None, env=None):
    """Runs `cmd` to its end (killing it after `timeout` wall seconds) and
    returns (exit code, wall seconds, peak RSS in MB of the process itself);
    the exit code is None when it was killed for taking too long."""
    start = time.monotonic()
    process = subprocess.Popen(cmd, stdout=stdout, stderr=stderr, env=env)
    timed_out = threading.Event()

    def kill():
        timed_out.set()
        process.kill()

    timer = threading.Timer(timeout, kill) if timeout else None
    if timer:
        timer.start()
    # wait4 rather than wait: it gives this child's own peak memory.
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if timer:
        timer.cancel()
    process.returncode = os.waitstatus_to_exitcode(status)
    return (None if timed_out.is_set() else process.returncode), wall, usage.ru_maxrss / 1024.0


def whole_run_arguments(description):
    """The options of the commands that measure one whole autoplay."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--build", default=str(DEFAULT_BUILD), help="the build folder (default build/)")
    parser.add_argument("--route", choices=sorted(FINAL_FORMS), default="pure", help="the route (default pure)")
    parser.add_argument("--form", type=int, help="the final form to aim for (default: autoplay's choice)")
    parser.add_argument("--seed", type=int, default=1, help="autoplay's seed (default 1)")
    args = parser.parse_args()
    if not program(args.build).exists():
        parser.error(f"no program at {program(args.build)} (build it first, or give --build)")
    return args


def play_whole_run(args, env=None, extra=(), prepare=None):
    """One autoplay of args' route from a fresh save to the ending, in a
    temporary folder, with the extra options. `prepare(data_dir)`, when given,
    fills the data folder first (a save that is not fresh). Returns a dict:
    exit, wall_seconds, peak_rss_mb (as the kernel counted it for the
    process), summary (its --summary-json, {} when none was written) and
    command."""
    with tempfile.TemporaryDirectory(prefix="velmira-whole-run-") as folder:
        folder = pathlib.Path(folder)
        if prepare:
            (folder / "data").mkdir()
            prepare(folder / "data")
        cmd = command(program(args.build), folder / "data", args.seed, route=args.route, form=args.form,
                      summary=folder / "summary.json", extra=extra)
        code, wall, rss = run_measured(cmd, subprocess.DEVNULL, subprocess.DEVNULL, env=env)
        try:
            summary = json.loads((folder / "summary.json").read_text())
        except (OSError, ValueError):
            summary = {}
    return {"exit": code, "wall_seconds": wall, "peak_rss_mb": rss, "summary": summary,
            "command": command_text(cmd)}
