"""What the web benchmarks share: the page driver of the browser test, and
the build folder and page they measure."""
import argparse
import os
import sys

sys.dont_write_bytecode = True   # nothing written into the source tree
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import page_driver  # noqa: E402,F401

GOAL_FRAME_SHARE = 50.0


def arguments(description, extra=None):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--build-web", default=os.path.join(ROOT, "build-web"))
    parser.add_argument("--page", default="velmira.html")
    if extra:
        extra(parser)
    args = parser.parse_args()
    missing = page_driver.browser_missing()
    if missing:
        sys.exit(missing)
    page_driver.require_page(args.build_web, args.page)
    return args
