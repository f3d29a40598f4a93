#!/usr/bin/env python3
"""Drawings and report pages of generated stations, each timed against a
job of the same run: prints RESULT lines for scripts/bench.sh.

    python3 scripts/bench-pages.py BIN_DIR [REPETITIONS]

- graph --loops of 1,000 blocks with 8,000 connections, against listing the
  same connect table (`connections --json`);
- report --html of 300 and of 5,000 blocks, the same alternative; the
  page's size is given;
- headless chromium loading and laying out the 5,000-block page (until its
  screenshot is taken), against a plain page of the same size.
Exits 3 when an aim is not met."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

_HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(_HERE, "..", "tests", "browser"))
import generated_station  # noqa: E402

BIN = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "build/default/bin", "zqektgen")
REPS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
CHROMIUM = os.environ.get("CHROMIUM", "chromium")
missed = False


def timed(args):
    times = []
    for _ in range(REPS):
        start = time.perf_counter()
        subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def result(job, measured, alternative, ratio, aim=None, met=None):
    global missed
    if met is False:
        missed = True
    print("RESULT | %s | %s | %s | %.2fx | %s | %s |" % (job, measured, alternative, ratio, aim or "-",
                                                         "-" if met is None else ("yes" if met else "NO")))


def station(work, blocks, per_block):
    root = os.path.join(work, "p%d" % blocks)
    description, sheet = os.path.join(work, "g%d.json" % blocks), os.path.join(work, "g%d.csv" % blocks)
    generated_station.write(blocks, description, sheet, per_block)
    zq = [BIN, "--projects", root]
    subprocess.run(zq + ["build", description], check=True, stdout=subprocess.DEVNULL)
    results = os.path.join(work, "r%d.json" % blocks)
    subprocess.run(zq + ["connect", generated_station.STATION, sheet, "--report", results], check=True,
                   stdout=subprocess.DEVNULL)
    listing = timed(zq + ["--json", "connections", generated_station.STATION])
    return zq, results, listing


def browser(page, profile):
    shot = os.path.join(profile, "shot.png")
    return timed([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                  "--user-data-dir=" + profile, "--window-size=1920,1080", "--screenshot=" + shot, "file://" + page])


def plain_page(path, size):
    line = "<p>Plain text of the same size as the report, one paragraph a line, nothing else.</p>\n"
    with open(path, "w") as f:
        f.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>plain</title></head><body>\n")
        f.write(line * (size // len(line)))
        f.write("</body></html>\n")


def main():
    work = tempfile.mkdtemp(prefix="zqbench-pages-")
    try:
        zq, results, listing = station(work, 1000, 8)
        loops = timed(zq + ["graph", generated_station.STATION, "--results", results, "--loops",
                            os.path.join(work, "loops")])
        result("`graph --loops`, 1,000 blocks, 8,000 connections", "%.2f s" % loops,
               "`connections --json`: %.3f s" % listing, loops / listing, "<= 3 s", loops <= 3.0)
        for blocks in (300, 5000):
            zq, results, listing = station(work, blocks, 4)
            page = os.path.join(work, "page%d.html" % blocks)
            seconds = timed(zq + ["report", generated_station.STATION, "--results", results, "--html", page])
            size = os.path.getsize(page)
            result("`report --html`, %d blocks, %d connections (page %.1f MB)" % (blocks, 4 * blocks, size / 1e6),
                   "%.2f s" % seconds, "`connections --json`: %.3f s" % listing, seconds / listing)
        profile = os.path.join(work, "profile")
        os.mkdir(profile)
        plain = os.path.join(work, "plain.html")
        plain_page(plain, size)
        browser(plain, profile)   # a first start fills the fresh profile
        loaded, baseline = browser(page, profile), browser(plain, profile)
        result("chromium loads and lays out the 5,000-block page", "%.2f s" % loaded,
               "a plain page of the same size: %.2f s" % baseline, loaded / baseline, "<= 2x",
               loaded / baseline <= 2.0)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 3 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
