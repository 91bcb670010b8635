#!/usr/bin/env python3
"""Measures the web build in headless Chromium as a phone (412 x 915 CSS pixels at 2.625 device
pixels each, a 1080 x 2400 screen) would load and play it:

  - the first visit's download: every response's bytes on the wire (compressed), summed;
  - the time from the start of the navigation to the first frame the game drew;
  - the work of one frame (update, draw, present) on the largest level while a finger drags a
    piece about: median and 95th percentile of the drawn frames.

    scripts/web-measure.py [build/web] [--runs N] [--level N]

Each figure is the median over the runs, each run in a fresh browser profile (a first visit).
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import cdp  # noqa: E402
from browser_test import Page  # noqa: E402

PHONE = (412, 915, 2.625)


def one_run(chromium, url, level):
    with cdp.Browser(chromium) as browser:
        tab = cdp.Tab(browser, PHONE[0], PHONE[1], PHONE[2])
        tab.send("Network.setCacheDisabled", {"cacheDisabled": True})
        while not tab.browser.events.empty():
            tab.browser.events.get()
        page = Page(tab)
        page.open(f"{url}?level={level}")
        first_frame = tab.evaluate("slidegatePage.firstFrameMs")
        time.sleep(0.5)
        wire = 0
        while not browser.events.empty():
            event = browser.events.get()
            if event.get("method") == "Network.loadingFinished":
                wire += event["params"]["encodedDataLength"]
        probe = page.wait(lambda p: p["screens"], "a screen")
        if "privacy" in probe["screens"]:
            page.tap_button("btnAgree")
        probe = page.tap_until("btnStartLevel", lambda p: "level" in p["screens"] and len(p["shapes"]) > 1,
                               f"level {level}")
        time.sleep(1)  # the board's arrival
        probe = page.probe()
        tab.evaluate("Module._slidegate_forget_frames()")
        # A finger drags pieces to and fro for three seconds: every frame changes.
        shapes = probe["shapes"]
        deadline = time.monotonic() + 3
        i = 0
        while time.monotonic() < deadline:
            a = page.css(shapes[i % len(shapes)]["at"], probe)
            tab.touch("touchStart", *a)
            for k in range(20):
                tab.touch("touchMove", a[0] + 30 * (k % 5), a[1] + 20 * (k % 3))
                time.sleep(0.016)
            tab.touch("touchEnd")
            i += 1
        probe = page.probe()
        frames = probe["frames"]
        canvas = probe["canvas"]
        return {"wire": wire, "firstFrameMs": first_frame, "medianMs": frames["medianMs"], "p95Ms": frames["p95Ms"],
                "frames": frames["drawn"], "canvas": canvas}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dir", nargs="?", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--level", type=int, default=268, help="the largest board: 9 x 12 cells, 22 pieces")
    args = parser.parse_args()
    chromium = cdp.find_chromium()
    if not chromium:
        sys.exit("web-measure: no Chromium")
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve.py"), args.dir, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().split()[-1]
        runs = []
        for n in range(args.runs):
            run = one_run(chromium, url, args.level)
            runs.append(run)
            print("run", n + 1, json.dumps(run), flush=True)
        med = {k: statistics.median(r[k] for r in runs) for k in ("wire", "firstFrameMs", "medianMs", "p95Ms")}
        print(f"web-measure: first visit {med['wire'] / 1e6:.2f} MB on the wire, first frame at "
              f"{med['firstFrameMs']:.0f} ms, level {args.level} frame median {med['medianMs']:.2f} ms "
              f"(95th percentile {med['p95Ms']:.2f} ms) at {runs[0]['canvas'][0]} x {runs[0]['canvas'][1]}; "
              f"medians of {len(runs)} runs")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
