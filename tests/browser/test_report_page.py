"""The report page of the sample station as a real browser sees it.

ZQEKTGEN_BIN names the zqektgen program; CHROMIUM the browser (default
chromium). The sample project is built and its sheet of connections run
once; each test loads a page headless and reads the DOM the browser built,
or a screenshot of it."""
import json
import os
import shutil
import tempfile
import unittest

from pages import SAMPLES, load, screenshot_colours
import pages

_STATION = "FCS0101"


def zq(*args, check=0):
    return pages.zq(_root, *args, check=check)


def rows(table):
    body = table.one("tbody")
    return [[td.content() for td in tr.all("td")] for tr in body.all("tr")]


def read_json(path):
    with open(path) as f:
        return json.load(f)


def setUpModule():
    global _root, _results, _connections, _blocks
    _root = tempfile.mkdtemp(prefix="zqbrowser-")
    zq("build", os.path.join(SAMPLES, "plant.json"))
    _results = os.path.join(_root, "wiring.json")
    zq("connect", _STATION, os.path.join(SAMPLES, "wiring.csv"), "--report", _results, check=1)
    _connections = json.loads(zq("--json", "connections", _STATION))["connections"]
    _blocks = {}
    for inst in json.loads(zq("--json", "instances", _STATION))["instances"]:
        shown = json.loads(zq("--json", "show", _STATION, inst["name"]))
        if shown["block"]:
            _blocks[shown["name"]] = shown


def tearDownModule():
    shutil.rmtree(_root, ignore_errors=True)


def report(name, *extra):
    page = os.path.join(_root, name)
    zq("report", _STATION, "--html", page, *extra)
    return page


class ReportPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dom, cls.dumped = load(report("with-results.html", "--results", _results))

    def test_blocks_with_their_items_sitems_and_terminals(self):
        sections = {s.attrs["data-name"]: s for s in self.dom.all("section", cls="block")}
        self.assertEqual(set(sections), set(_blocks))
        self.assertIn("FIC100", sections)
        for name, shown in _blocks.items():
            with self.subTest(block=name):
                s = sections[name]
                for cls, key in (("items", "dataItems"), ("sitems", "sItems"), ("terminals", "terminals")):
                    expected = [x["name"] or "(unnamed)" for x in shown[key]]
                    tables = list(s.all("table", cls=cls))
                    self.assertEqual([r[0] for r in rows(tables[0])] if tables else [], expected, cls)
                    if not expected:
                        self.assertTrue(list(s.all("p", cls="none")))

    def test_connections_with_the_kinds_of_the_run(self):
        table = self.dom.one("section", id="connections").one("table", cls="connections")
        got = rows(table)
        self.assertEqual([r[1:7] for r in got],
                         [[c[end][f] for end in ("source", "destination") for f in ("tag", "label", "item")]
                          for c in _connections])
        kinds = {(r[1], r[3], r[4], r[6]): r[7] for r in got}
        self.assertEqual(kinds[("FIC100", "IN", "FT100", "PV")], "4")
        self.assertEqual(kinds[("FIC100", "OUT", "TIC101", "SET")], "8")
        self.assertEqual([r[8] for r in got], ["no" if c["unpaired"] else "yes" for c in _connections])

    def test_refused_and_malformed_rows_of_the_run(self):
        run = read_json(_results)
        expected = [str(r["line"]) for r in run["rows"] if not r.get("accepted")]
        got = rows(self.dom.one("section", id="run").one("table", cls="refused"))
        self.assertEqual([r[0] for r in got], expected)
        by_line = {r[0]: r for r in got}
        self.assertEqual(by_line["11"][4:6], ["NOSUCH", "2"])
        self.assertEqual(by_line["12"][5], "malformed")

    def test_wiring_inline_as_svg_by_loop(self):
        svgs = list(self.dom.one("section", id="wiring").all("svg"))
        self.assertTrue(svgs)
        nodes = {g.attrs.get("id") for svg in svgs for g in svg.all("g", cls="node")}
        connected = {c[end]["tag"] for c in _connections for end in ("source", "destination")} & set(_blocks)
        self.assertLessEqual({"node:" + b for b in connected}, nodes)
        # Every connection is drawn in exactly one loop.
        self.assertEqual(sum(len(list(svg.all("g", cls="edge"))) for svg in svgs), len(_connections))
        self.assertNotIn("<?xml", self.dumped)
        self.assertNotIn("DOCTYPE svg", self.dumped)


class ReportTextTest(unittest.TestCase):
    def test_without_results_kinds_are_unknown_and_no_run_is_shown(self):
        dom, _ = load(report("plain.html"))
        got = rows(dom.one("table", cls="connections"))
        self.assertEqual(len(got), len(_connections))
        self.assertEqual({r[7] for r in got}, {"-"})
        self.assertEqual(list(dom.all("section", id="run")), [])

    def test_texts_are_shown_not_interpreted(self):
        run = read_json(_results)
        run["sheet"] = '<img id="hostile1" src="x">'
        refused = next(r for r in run["rows"] if r.get("accepted") is False)
        refused["target"] = '</td><b id="hostile2">&amp;</b>'
        forged = os.path.join(_root, "forged.json")
        with open(forged, "w") as f:
            json.dump(run, f)
        dom, _ = load(report("forged.html", "--results", forged))
        self.assertEqual(list(dom.all(id="hostile1")) + list(dom.all(id="hostile2")), [])
        self.assertIn(run["sheet"], dom.one("section", id="run").content())
        self.assertIn([refused["target"]], [r[4:5] for r in rows(dom.one("table", cls="refused"))])


class ScreenshotTest(unittest.TestCase):
    def test_page_is_not_blank(self):
        page = report("shot.html", "--results", _results)
        width, height, colours = screenshot_colours(page, os.path.join(_root, "report.png"), 1200, 900)
        self.assertEqual((width, height), (1200, 900))
        background = max(colours.values())
        # Headings, tables and the drawing cover a good part of the window.
        self.assertGreater(len(colours), 10)
        self.assertGreater(width * height - background, width * height // 50)


if __name__ == "__main__":
    unittest.main()
