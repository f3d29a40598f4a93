"""The report page of the sample station as a real browser sees it.

ZQEKTGEN_BIN names the zqektgen program; CHROMIUM the browser (default
chromium). The sample project is built and its sheet of connections run
once; each test loads a page headless and reads the DOM the browser built,
or a screenshot of it."""
import html.parser
import json
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

_REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_SAMPLES = os.path.join(_REPO, "samples")
_STATION = "FCS0101"
_BIN = os.environ.get("ZQEKTGEN_BIN", "zqektgen")
_CHROMIUM = os.environ.get("CHROMIUM", "chromium")
_BROWSER_TIMEOUT = 180   # the first start of a fresh profile can be slow


def zq(*args, check=0):
    r = subprocess.run([_BIN, "--projects", _root, *args], capture_output=True, text=True, timeout=120)
    if r.returncode != check:
        raise AssertionError("zqektgen %s: exit %d, expected %d\n%s" % (" ".join(args), r.returncode, check,
                                                                       r.stderr))
    return r.stdout


def browser(*args):
    """Runs headless chromium with a profile of its own; its standard output."""
    with tempfile.TemporaryDirectory(prefix="zqchrome-") as profile:
        r = subprocess.run([_CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                            "--user-data-dir=" + profile, *args],
                           capture_output=True, text=True, timeout=_BROWSER_TIMEOUT)
    if r.returncode != 0:
        raise AssertionError("chromium exit %d\n%s" % (r.returncode, r.stderr[-2000:]))
    return r.stdout


class Element:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent = tag, dict(attrs), parent
        self.children, self.text = [], ""

    def classes(self):
        return (self.attrs.get("class") or "").split()

    def all(self, tag=None, cls=None, **attrs):
        """Descendants by tag, class and attribute values, in document order."""
        for c in self.children:
            if ((tag is None or c.tag == tag) and (cls is None or cls in c.classes())
                    and all(c.attrs.get(k.replace("_", "-")) == v for k, v in attrs.items())):
                yield c
            yield from c.all(tag, cls, **attrs)

    def one(self, tag=None, cls=None, **attrs):
        found = list(self.all(tag, cls, **attrs))
        if len(found) != 1:
            raise AssertionError("%d elements <%s class=%s %s>" % (len(found), tag, cls, attrs))
        return found[0]

    def content(self):
        return self.text + "".join(c.content() for c in self.children)


class DomReader(html.parser.HTMLParser):
    """The serialised DOM as a tree; enough for what the browser writes."""
    VOID = {"meta", "link", "br", "hr", "img", "input", "col", "area", "base", "source", "wbr"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = self.at = Element("#document", [], None)

    def handle_starttag(self, tag, attrs):
        e = Element(tag, attrs, self.at)
        self.at.children.append(e)
        if tag not in self.VOID:
            self.at = e

    def handle_startendtag(self, tag, attrs):
        self.at.children.append(Element(tag, attrs, self.at))

    def handle_endtag(self, tag):
        e = self.at
        while e is not None and e.tag != tag:
            e = e.parent
        if e is not None and e.parent is not None:
            self.at = e.parent

    def handle_data(self, data):
        self.at.text += data


def load(page):
    """The DOM of the page after the browser loaded it, and its text."""
    dumped = browser("--dump-dom", "file://" + page)
    reader = DomReader()
    reader.feed(dumped)
    return reader.root, dumped


def rows(table):
    body = table.one("tbody")
    return [[td.content() for td in tr.all("td")] for tr in body.all("tr")]


def read_json(path):
    with open(path) as f:
        return json.load(f)


def setUpModule():
    global _root, _results, _connections, _blocks
    _root = tempfile.mkdtemp(prefix="zqbrowser-")
    zq("build", os.path.join(_SAMPLES, "plant.json"))
    _results = os.path.join(_root, "wiring.json")
    zq("connect", _STATION, os.path.join(_SAMPLES, "wiring.csv"), "--report", _results, check=1)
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


def png_pixels(path):
    """Width, height and rows of pixel tuples of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format"
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    prev, out = bytearray(stride), []
    for y in range(height):
        filt, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if filt == 1:
                line[i] = (line[i] + a) & 0xFF
            elif filt == 2:
                line[i] = (line[i] + b) & 0xFF
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        out.append([tuple(line[x:x + bpp]) for x in range(0, stride, bpp)])
        prev = line
    return width, height, out


class ScreenshotTest(unittest.TestCase):
    def test_page_is_not_blank(self):
        shot = os.path.join(_root, "report.png")
        browser("--screenshot=" + shot, "--window-size=1200,900", "file://" + report("shot.html", "--results", _results))
        width, height, pixels = png_pixels(shot)
        self.assertEqual((width, height), (1200, 900))
        colours = {}
        for line in pixels:
            for p in line:
                colours[p] = colours.get(p, 0) + 1
        background = max(colours.values())
        # Headings, tables and the drawing cover a good part of the window.
        self.assertGreater(len(colours), 10)
        self.assertGreater(width * height - background, width * height // 50)


if __name__ == "__main__":
    unittest.main()
