"""The review page of the changes between two versions of the sample, as a
headless browser sees it: the summary first, links to the changed blocks,
the drawing with its marks, a screenshot that is not blank."""
import json
import os
import shutil
import tempfile
import unittest

from pages import SAMPLES, load, screenshot_colours
import pages


def zq(*args, check=0):
    return pages.zq(_root, *args, check=check)


def setUpModule():
    global _root, _page
    _root = tempfile.mkdtemp(prefix="zqdiffpage-")
    # The sample without the wiring and tuning sets its build registers: the
    # sheets below register the two versions' wiring.
    with open(os.path.join(SAMPLES, "plant.json")) as f:
        desc = json.load(f)
    for station in desc["stations"]:
        station.pop("connections", None)
        station.pop("tuningSets", None)
    for catalog in desc.get("catalogs", []):
        os.makedirs(os.path.dirname(os.path.join(_root, catalog)), exist_ok=True)
        shutil.copy(os.path.join(SAMPLES, catalog), os.path.join(_root, catalog))
    base = os.path.join(_root, "plant1.json")
    with open(base, "w") as f:
        json.dump(desc, f)
    zq("build", base)
    # B: a block added, one block's DRP number changed, one connection moved; a
    # hostile name shows as text.
    desc["project"] = "PLANT2"
    instances = desc["stations"][0]["instances"]
    added = json.loads(json.dumps(instances[0]))
    added.update(name="<b id=x>", number=4200)
    instances.append(added)
    instances[0]["drpNo"] = 3
    changed = os.path.join(_root, "plant2.json")
    with open(changed, "w") as f:
        json.dump(desc, f)
    zq("build", changed)
    sheet_a = os.path.join(_root, "a.csv")
    sheet_b = os.path.join(_root, "b.csv")
    with open(sheet_a, "w") as f:
        f.write("type,own,own_item,target\nCNCT,FIC100,OUT,TIC101.SET\nCNCT,TIC101,OUT,%Z011101.PV\n")
    with open(sheet_b, "w") as f:
        f.write("type,own,own_item,target\nCNCT,FIC100,OUT,TIC101.SET\nCNCT,TIC101,OUT,%Z011102.PV\n")
    zq("--project", "PLANT1", "connect", "FCS0101", sheet_a)
    zq("--project", "PLANT2", "connect", "FCS0101", sheet_b)
    _page = os.path.join(_root, "review.html")
    zq("diff", "PLANT1", "PLANT2", "--html", _page, check=1)


def tearDownModule():
    shutil.rmtree(_root, ignore_errors=True)


class DiffPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dom, cls.dumped = load(_page)

    def test_summary_comes_first_and_links_to_each_changed_block(self):
        body = self.dom.one("body")
        sections = list(body.all("section"))
        self.assertEqual(sections[0].attrs["id"], "summary")
        links = [a.attrs["href"] for a in sections[0].all("a") if a.attrs["href"].startswith("#block-")]
        self.assertIn("#block-FCS0101-FIC100", links)
        self.assertEqual(len(links), 2)
        for href in links:
            with self.subTest(link=href):
                target = self.dom.one("article", id=href[1:])
                self.assertIn("block", target.classes())
        fic = self.dom.one("article", id="block-FCS0101-FIC100")
        self.assertIn("drpNo", fic.content())

    def test_names_are_text(self):
        self.assertEqual(list(self.dom.all(id="x")), [])
        self.assertIn("<b id=x>", self.dom.one("article", cls="added").content())

    def test_drawing_marks_added_removed_and_changed(self):
        svg = self.dom.one("section", cls="station").one("svg")
        edges = {c for g in svg.all("g", cls="edge") for c in g.classes()}
        self.assertLessEqual({"removed", "changed"}, edges)
        nodes = {g.attrs.get("id"): g.classes() for g in svg.all("g", cls="node")}
        self.assertIn("changed", nodes["node:FIC100"])
        self.assertIn("added", nodes["node:~3Cb~20id~3Dx~3E"])


class DiffScreenshotTest(unittest.TestCase):
    def test_page_is_not_blank(self):
        width, height, colours = screenshot_colours(_page, os.path.join(_root, "review.png"), 1200, 900)
        self.assertEqual((width, height), (1200, 900))
        self.assertGreater(len(colours), 10)
        self.assertLess(max(colours.values()), 0.97 * width * height)
