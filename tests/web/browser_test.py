#!/usr/bin/env python3
"""The web build in a real browser: Debian's Chromium, headless, on a phone-sized page served by
scripts/web-serve.py on a free loopback port. A finger (touch events) plays level 1 to a win, and
the record is still there after a reload and after the tab is closed and opened again; the hint
shows its drag; a browser that refuses the page its storage shows the notice that progress can't
be saved.

    tests/web/browser_test.py build/web

Prints one line per case and "N passed, N failed"; exits non-zero when one failed.
"""

import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PHONE = (412, 915)  # CSS pixels of a 9:20 phone
UNSAVED_EN = "Progress can't be saved now"


class Page:
    """The game in one tab: its probe, and fingers placed on what the probe names."""

    def __init__(self, tab):
        self.tab = tab

    def open(self, url):
        self.tab.evaluate("window.leftBehind = true")  # tells the old document from the new one
        self.tab.send("Page.navigate", {"url": url})
        self.wait_started()

    def reload(self):
        self.tab.evaluate("window.leftBehind = true")
        self.tab.send("Page.reload")
        self.wait_started()

    def wait_started(self):
        self.tab.wait_for("!window.leftBehind && window.slidegatePage && slidegatePage.firstFrameMs !== null",
                          what="the first frame")

    def probe(self):
        return json.loads(self.tab.evaluate("Module.UTF8ToString(Module._slidegate_probe())"))

    def css(self, p, probe):
        """A point of the drawn frame in the page's CSS pixels."""
        fx, fy = probe["frame"][0], probe["frame"][1]
        per_px = self.tab.evaluate("document.getElementById('canvas').clientWidth") / probe["canvas"][0]
        return (fx + p[0]) * per_px, (fy + p[1]) * per_px

    def wait(self, test, what, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            probe = self.probe()
            if test(probe):
                return probe
            time.sleep(0.05)
        raise AssertionError(f"waited {timeout} s for {what}; last state: {json.dumps(probe)[:600]}")

    def tap_button(self, name):
        probe = self.wait(lambda p: name in p["buttons"], f"the button {name}")
        self.tab.tap(*self.css(probe["buttons"][name], probe))

    def tap_until(self, name, test, what, timeout=10, mouse=False):
        """Taps the button until the game shows `test`: a screen still arriving takes no taps, and a
        player taps again."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            probe = self.probe()
            if test(probe):
                return probe
            if name in probe["buttons"]:
                (self.tab.click if mouse else self.tab.tap)(*self.css(probe["buttons"][name], probe))
            time.sleep(0.4)
        raise AssertionError(f"tapped {name} for {timeout} s without {what}")

    def drag(self, start, end, steps=12):
        """A finger's drag: down, a frame's pause, a steady move, a moment held, up."""
        self.tab.touch("touchStart", *start)
        time.sleep(0.05)
        for i in range(1, steps + 1):
            t = i / steps
            self.tab.touch("touchMove", start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
            time.sleep(0.02)
        time.sleep(0.3)
        self.tab.touch("touchEnd")

    def store_idle(self):
        self.tab.wait_for("Module.slidegateStore.copies === 0", what="the store's copies")


def through_first_start(page):
    """The privacy notice is agreed to (when it shows); the simulated store logs in at once."""
    probe = page.wait(lambda p: "privacy" in p["screens"] or "level" in p["screens"] or "home" in p["screens"],
                      "the first screen")
    if "privacy" in probe["screens"]:
        page.tap_button("btnAgree")


def win_level_one(page):
    probe = page.wait(lambda p: "level" in p["screens"] and p["shapes"] and p["doors"], "level 1 on screen")
    shape = probe["shapes"][0]
    door = next(d for d in probe["doors"] if d["color"] == shape["color"])
    start = page.css(shape["at"], probe)
    cell = page.css(door["cell"], probe)
    # Through the door's cell and a cell beyond it, as a finger pushes a piece out.
    end = (cell[0] + (cell[0] - start[0]) * 0.5, cell[1] + (cell[1] - start[1]) * 0.5)
    page.drag(start, end)
    page.wait(lambda p: "result" in p["screens"], "the won level's result screen", timeout=15)
    # The reward counts up before continue takes a tap.
    page.tap_until("btnComplete", lambda p: "result" not in p["screens"], "the result screen closing")
    return page.wait(lambda p: p["record"]["level"] == 2 and p["record"]["gold"] > 0, "the win in the record")


def case_play_and_keep(chromium, url):
    with cdp.Browser(chromium) as browser:
        page = Page(cdp.Tab(browser, *PHONE))
        page.open(url)
        through_first_start(page)
        sound_before = page.tab.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
        won = win_level_one(page)
        assert not won["record"]["unsaved"], "the store counts the win as unsaved"
        sound = page.tab.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
        assert sound == "running", f"sound is {sound} after the first touches (was {sound_before})"
        gold = won["record"]["gold"]
        page.store_idle()

        page.reload()
        after = page.wait(lambda p: p["screens"], "a screen after the reload")
        assert "privacy" not in after["screens"], "the privacy notice came back after a reload"
        assert (after["record"]["level"], after["record"]["gold"]) == (2, gold), f"after a reload: {after['record']}"

        # The back gesture is the game's back key: on a level it opens the pause.
        # The mouse is the same pointer as the finger.
        page.tap_until("btnStartLevel", lambda p: "level" in p["screens"] and p["shapes"], "level 2 on screen",
                       mouse=True)
        page.tab.evaluate("history.back()")
        page.wait(lambda p: "pause" in p["screens"], "the pause after a back gesture", timeout=5)
        # Escape is the back key too: on the pause it goes back to the level.
        page.tab.key("Escape", "Escape", 27)
        page.wait(lambda p: "pause" not in p["screens"] and "level" in p["screens"], "the pause closed by Escape",
                  timeout=5)

        page.tab.close()
        page = Page(cdp.Tab(browser, *PHONE))
        page.open(url)
        again = page.wait(lambda p: p["screens"], "a screen in a new tab")
        assert (again["record"]["level"], again["record"]["gold"]) == (2, gold), f"in a new tab: {again['record']}"


def case_hint(chromium, url):
    """The page has no threads: the hint searches on the game's own, and its drag shows on the board
    while the game goes on."""
    with cdp.Browser(chromium) as browser:
        page = Page(cdp.Tab(browser, *PHONE))
        page.open(url + "?ads=test&level=3")  # the test provider grants the hint's advertisement at once
        through_first_start(page)
        page.tap_until("btnStartLevel", lambda p: "level" in p["screens"] and p["shapes"], "level 3 on screen")
        shown = page.tap_until("btnHint", lambda p: p["hint"], "the hint's drag on the board")
        page.wait(lambda p: p["frames"]["count"] > shown["frames"]["count"] + 10, "frames after the hint", timeout=5)


REFUSALS = {
    # Site data blocked, or a private window that has no IndexedDB to give.
    "storage blocked": "indexedDB.open = function () { throw new DOMException('blocked', 'SecurityError'); };",
    # Storage that opens but takes no writes: a full quota.
    "quota full": """(function () {
        var transaction = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function (names, mode, options) {
          if (mode === 'readwrite') throw new DOMException('full', 'QuotaExceededError');
          return transaction.apply(this, arguments);
        };
      })();""",
}


def case_refused(chromium, url, script):
    with cdp.Browser(chromium) as browser:
        tab = cdp.Tab(browser, *PHONE)
        tab.send("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        page = Page(tab)
        page.open(url + "?lang=en")
        through_first_start(page)
        probe = page.wait(lambda p: p["error"] == UNSAVED_EN, "the unsaved-progress notice")
        assert probe["record"]["unsaved"]


def main():
    page_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "web")
    chromium = cdp.find_chromium()
    if not chromium:
        print("web: skipped: no Chromium (Debian package chromium) to run the browser tests in")
        return 0
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve.py"), page_dir, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline()
        if "http://" not in line:
            print(f"web: the page's server did not start: {line.strip()}")
            return 1
        url = line.split()[-1]
        cases = [("a finger wins level 1; a reload and a new tab find the win", lambda: case_play_and_keep(chromium, url)),
                 ("the hint shows its drag", lambda: case_hint(chromium, url))]
        cases += [(f"{name}: the notice that progress can't be saved",
                   lambda s=script: case_refused(chromium, url, s)) for name, script in REFUSALS.items()]
        passed = failed = 0
        for name, run in cases:
            t0 = time.monotonic()
            try:
                run()
                passed += 1
                print(f"web: ok   {name} ({time.monotonic() - t0:.1f} s)", flush=True)
            except (AssertionError, cdp.CdpError, StopIteration, KeyError) as e:
                failed += 1
                print(f"web: FAIL {name}: {e}", flush=True)
        print(f"web: {passed} passed, {failed} failed")
        return 1 if failed else 0
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
