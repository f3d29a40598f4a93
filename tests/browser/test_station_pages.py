"""Report pages and loop drawings of the sample station and of generated
stations of 30 and 300 blocks, as headless chromium loads them: links
resolve, the filter narrows and the page without script lists everything,
legends name the kinds drawn, loop pictures fit a screen.

ZQEKTGEN_BIN names the zqektgen program; CHROMIUM the browser."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import urllib.parse
from xml.etree import ElementTree

import generated_station
import pages
from pages import parse

_BIN = pages.BIN
_SAMPLES = pages.SAMPLES
# A screen of 1920 pixels, three screens of 1080 high; Graphviz writes points.
_MAX_WIDTH_PX, _MAX_HEIGHT_PX = 1920, 3 * 1080


def zq(root, *args, check=0):
    return pages.zq(root, *args, check=check, timeout=600)


def svg_size_px(svg_attrs):
    size = []
    for key in ("width", "height"):
        m = re.fullmatch(r"([0-9.]+)(pt|px)?", svg_attrs[key])
        value = float(m.group(1))
        size.append(value * 4 / 3 if m.group(2) in (None, "pt") else value)
    return size


class Station:
    """A built station with its connect run, its page and its loop drawings."""

    def __init__(self, name, description, sheet, station, connect_exit):
        self.root = tempfile.mkdtemp(prefix="zqpages-%s-" % name)
        self.projects = os.path.join(self.root, "projects")
        self.station = station
        zq(self.projects, "build", description)
        self.results = os.path.join(self.root, "run.json")
        zq(self.projects, "connect", station, sheet, "--report", self.results, check=connect_exit)
        self.page = os.path.join(self.root, "page.html")
        zq(self.projects, "report", station, "--html", self.page, "--results", self.results)
        self.loops = os.path.join(self.root, "loops")
        zq(self.projects, "graph", station, "--results", self.results, "--loops", self.loops)
        self.dumped = pages.browser("--dump-dom", "file://" + self.page)
        self.dom = parse(self.dumped)

    def filtered(self, words):
        url = "file://" + self.page + "?filter=" + urllib.parse.quote(words)
        return parse(pages.browser("--dump-dom", "--virtual-time-budget=5000", url))

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


def generated(blocks, hostile=False):
    work = tempfile.mkdtemp(prefix="zqgen-")
    description, sheet = os.path.join(work, "station.json"), os.path.join(work, "sheet.csv")
    generated_station.write(blocks, description, sheet, hostile=hostile)
    try:
        return Station("g%d" % blocks, description, sheet, generated_station.STATION, 0)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def sample():
    return Station("sample", os.path.join(_SAMPLES, "plant.json"), os.path.join(_SAMPLES, "wiring.csv"), "FCS0101", 1)


class PageChecks:
    """The checks every station's page passes; subclasses name the station."""

    station = None

    @classmethod
    def tearDownClass(cls):
        cls.station.close()

    def ids(self):
        return {e.attrs["id"] for e in self.station.dom.all() if "id" in e.attrs}

    def test_every_link_of_the_page_resolves(self):
        ids = self.ids()
        toc = [a.attrs["href"] for a in self.station.dom.one("nav", cls="toc").all("a")]
        self.assertTrue(toc)
        internal = [a.attrs["href"] for a in self.station.dom.all("a") if a.attrs.get("href", "").startswith("#")]
        self.assertLessEqual(set(toc), set(internal))
        for href in internal:
            self.assertIn(href[1:], ids, href)
        # Blocks in the drawings link to their sections too.
        for a in self.station.dom.one("section", id="wiring").all("a"):
            target = a.attrs.get("xlink:href") or a.attrs.get("href")
            self.assertIn(target[1:], ids, target)

    def test_a_block_links_its_connections_and_their_other_ends(self):
        dom = self.station.dom
        connections = {tr.attrs["id"]: [td.content() for td in tr.all("td")]
                       for tr in dom.one("table", cls="connections").one("tbody").all("tr")}
        blocks = list(dom.all("section", cls="block"))
        by_id = {e.attrs["id"]: e for e in dom.all() if "id" in e.attrs}
        checked = 0
        for section in blocks:
            name = section.attrs["data-name"]
            for table in section.all("table", cls="block-connections"):
                for tr in table.one("tbody").all("tr"):
                    links = [a.attrs["href"][1:] for a in tr.all("a")]
                    other, row = links[0], connections[links[-1]]
                    # The connection names this block at one end and the
                    # linked node at the other.
                    self.assertIn(name, (row[1], row[4]))
                    target = by_id[other]
                    other_names = ({target.attrs["data-name"]} if target.tag == "section"
                                   else {td.content() for td in target.all("td")})
                    self.assertTrue(other_names & {row[1], row[2], row[4], row[5]}, (name, other, row))
                    checked += 1
        self.assertGreater(checked, 0)

    def test_filter_narrows_and_without_script_everything_is_listed(self):
        block = self.filter_word
        dom = self.station.filtered(block)
        shown = [tr for tr in dom.one("table", cls="connections").one("tbody").all("tr") if "hidden" not in tr.attrs]
        every = list(dom.one("table", cls="connections").one("tbody").all("tr"))
        self.assertTrue(shown)
        self.assertLess(len(shown), len(every))
        for tr in shown:
            self.assertIn(block.lower(), tr.attrs["data-filter"].lower())
        sections = [s for s in dom.all("section", cls="block") if "hidden" not in s.attrs]
        self.assertIn(block, [s.attrs["data-name"] for s in sections])
        self.assertLess(len(sections), len(list(dom.all("section", cls="block"))))
        self.assertNotIn("hidden", dom.one("div", cls="filter").attrs)

        # The same page with a policy that names no script's hash: the
        # browser runs no script, as one without scripts would.
        with open(self.station.page) as f:
            text = f.read()
        blocked = os.path.join(self.station.root, "blocked.html")
        with open(blocked, "w") as f:
            f.write(text.replace("script-src 'sha256-", "script-src 'sha256-0"))
        plain = parse(pages.browser("--dump-dom", "file://" + blocked + "?filter=" + block))
        rows = list(plain.one("table", cls="connections").one("tbody").all("tr"))
        self.assertEqual(len(rows), len(every))
        self.assertFalse([e for e in plain.all() if "hidden" in e.attrs and e.tag != "div"])
        self.assertIn("hidden", plain.one("div", cls="filter").attrs)

    def test_legends_name_each_kind_drawn(self):
        svgs = list(self.station.dom.one("section", id="wiring").all("svg"))
        files = [f for f in os.listdir(self.station.loops) if f.endswith(".svg")]
        self.assertEqual(len(files), len(svgs))
        for svg in svgs:
            drawn = {int(c[len("kind"):]) for g in svg.all("g", cls="edge") for c in g.classes() if c.startswith("kind")}
            legend = [t.content() for t in svg.one("g", cls="legend").all("text")]
            named = {int(t.split()[0]) for t in legend[1:] if t.split()[0].isdigit()}
            named |= {0} if "kind not known" in legend else set()
            self.assertEqual(drawn, named)

    def test_loop_drawings_fit_a_screen(self):
        for svg in self.station.dom.one("section", id="wiring").all("svg"):
            width, height = svg_size_px(svg.attrs)
            self.assertLessEqual(width, _MAX_WIDTH_PX)
            self.assertLessEqual(height, _MAX_HEIGHT_PX)
        with open(os.path.join(self.station.loops, "index.html")) as f:
            index = parse(f.read())
        linked = [a.attrs["href"] for a in index.one("table", cls="loops").all("a")]
        self.assertEqual(sorted(linked), sorted(f for f in os.listdir(self.station.loops) if f.endswith(".svg")))
        for name in linked:
            with open(os.path.join(self.station.loops, name)) as f:
                root = next(parse(f.read()).all("svg"))
            width, height = svg_size_px(root.attrs)
            self.assertLessEqual(width, _MAX_WIDTH_PX, name)
            self.assertLessEqual(height, _MAX_HEIGHT_PX, name)

    def test_screenshot_is_not_blank(self):
        shot = os.path.join(self.station.root, "page.png")
        width, height, colours = pages.screenshot_colours(self.station.page, shot, 1920, 1080)
        self.assertGreater(len(colours), 10)
        self.assertGreater(width * height - max(colours.values()), width * height // 50)


class SampleStationPages(PageChecks, unittest.TestCase):
    filter_word = "TIC101"

    @classmethod
    def setUpClass(cls):
        cls.station = sample()


class Generated30Pages(PageChecks, unittest.TestCase):
    """Its first blocks and transmitters have comments of markup, escapes and
    control characters."""
    filter_word = "B000017"

    @classmethod
    def setUpClass(cls):
        cls.station = generated(30, hostile=True)

    def test_hostile_comments_are_shown_as_written_and_every_drawing_parses(self):
        def shown(text):
            return "".join(chr(0x2400 + ord(c)) if ord(c) < 0x20 else "\u2421" if c == "\x7f" else c for c in text)

        pictures = sorted(f for f in os.listdir(self.station.loops) if f.endswith(".svg"))
        texts = []
        for name in pictures:
            with open(os.path.join(self.station.loops, name), encoding="utf-8") as f:
                svg = f.read()
            self.assertFalse(re.search("[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]", svg), name)
            root = ElementTree.fromstring(svg)   # strict XML: an undefined entity or a control character fails
            texts += ["".join(t.itertext()).replace("\xa0", " ") for t in root.iter("{http://www.w3.org/2000/svg}text")]
        with open(self.station.page, encoding="utf-8") as f:
            self.assertFalse(re.search("[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]", f.read()))
        comments = {p.content() for p in self.station.dom.all("p", cls="comment")}
        for comment in generated_station.HOSTILE_COMMENTS:
            with self.subTest(comment=comment):
                self.assertIn(shown(comment), texts)
                self.assertIn(shown(comment), comments | {td.content() for td in self.station.dom.all("td")})
        self.assertEqual([], list(self.station.dom.all("b")))


class Generated300Pages(PageChecks, unittest.TestCase):
    filter_word = "B000123"

    @classmethod
    def setUpClass(cls):
        cls.station = generated(300)

    def test_one_picture_of_the_whole_station_is_refused_with_the_way_out(self):
        r = subprocess.run([_BIN, "--projects", self.station.projects, "graph", self.station.station], capture_output=True,
                           text=True, timeout=60)
        self.assertEqual((r.returncode, r.stdout), (2, ""), r.stderr)
        self.assertIn("at most 300 nodes", r.stderr)
        self.assertIn("--loops DIR", r.stderr)
        self.assertIn("--around TAG", r.stderr)


if __name__ == "__main__":
    unittest.main()
