#!/usr/bin/env python3
"""The site in a real browser (headless Chromium): every shipped recording played in the page
gives the result the desktop's replay gives, and a broken level link shows the game's own
error dialog, never a blank page.

Usage: tests/web/browser_test.py SITE_FOLDER LEVELS_FOLDER

Each page is loaded with --dump-dom under virtual time: the browser runs the page until it is
idle and its (generous) virtual-time budget is spent, then prints the document, whose
data-result / data-dialog attributes are what the game set. No fixed waits.
"""

import base64
import concurrent.futures
import functools
import http.server
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading

# Virtual milliseconds the page may run: far more than any recording takes in the fast mode.
VIRTUAL_BUDGET_MS = 600_000
# Wall-clock limit of one browser run, only against a hung browser.
RUN_DEADLINE_S = 600


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("browser test: no chromium found (scripts/web.sh installs it)")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    handler = functools.partial(QuietHandler, directory=str(site))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def page_attributes(url, flags=()):
    """The data-* attributes of <html> once the page has run (`flags`: the browser's own)."""
    with tempfile.TemporaryDirectory(prefix="dv-browser-") as profile:
        try:
            out = subprocess.run(
                [chromium(), "--headless", "--no-sandbox", "--disable-gpu",
                 f"--user-data-dir={profile}", f"--virtual-time-budget={VIRTUAL_BUDGET_MS}",
                 *flags, "--dump-dom", url],
                capture_output=True, text=True, timeout=RUN_DEADLINE_S, check=False)
        except subprocess.TimeoutExpired:
            return {"error": f"the browser did not finish within {RUN_DEADLINE_S} s"}
    tag = re.search(r"<html[^>]*>", out.stdout)
    if not tag:
        return {"error": "no document: " + out.stderr[-400:]}
    return dict(re.findall(r'data-([a-z-]+)="([^"]*)"', tag.group(0)))


def main():
    site, levels = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    server = serve(site)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    cases = []  # (name, url, the attributes wanted: a value, or None for "not set")
    for win in sorted(levels.glob("level*.win"), key=lambda p: int(re.sub(r"\D", "", p.stem))):
        track = win.with_suffix(".trk").name
        cases.append((f"recording {win.name}",
                      f"{base}?play={track}&replay={win.name}&fast=1", {"result": "complete"}))
    # A level link: a shipped level plays; a cut one and one that is not base64 at all open
    # the error dialog; the page never stays blank.
    level1 = (levels / "level1.trk").read_bytes()
    link = base64.urlsafe_b64encode(level1).decode().rstrip("=")
    cases += [
        ("link to a shipped level opens it", f"{base}#track={link}",
         {"ready": "1", "dialog": None, "result": None}),
        ("link cut short shows the error dialog", f"{base}#track={link[:200]}",
         {"ready": "1", "dialog": "1"}),
        ("link that is not base64 shows the error dialog", f"{base}#track=%21%21",
         {"ready": "1", "dialog": "1"}),
        ("recording of another level ends incomplete",
         f"{base}?play=level2.trk&replay=level1.win&fast=1", {"result": "incomplete"}),
        ("a name outside the shipped files is refused", f"{base}?play=../index.html",
         {"result": "error: not a shipped file name: ../index.html"}),
    ]
    # A browser that refuses its storage: the game starts with its one notice; one that keeps
    # it starts with none.
    flagged = {"refused storage gives one notice": ("--disable-local-storage",)}
    cases += [
        ("refused storage gives one notice", base, {"ready": "1", "dialog": "1"}),
        ("kept storage gives no notice", base, {"ready": "1", "dialog": None}),
    ]
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        runs = {name: pool.submit(page_attributes, url, flagged.get(name, ()))
                for name, url, _ in cases}
        for name, url, wanted in cases:
            got = runs[name].result()
            seen = {key: got.get(key) for key in wanted}
            ok = seen == wanted
            failures += not ok
            print(f"{'ok  ' if ok else 'FAIL'} {name}: {seen}"
                  + ("" if ok else f" (wanted {wanted}; page {got}; {url[:120]})"))
    server.shutdown()
    print(f"browser test: {len(cases) - failures} of {len(cases)} cases as wanted")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
