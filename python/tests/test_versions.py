"""export and diff through the package: the changes as dataclasses."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import zqektgen

_REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_SAMPLE = os.path.join(_REPO, "samples", "plant.json")


def zq(*args):
    subprocess.run([os.environ.get("ZQEKTGEN_BIN", "zqektgen"), "--projects", _root, *args], check=True,
                   stdout=subprocess.DEVNULL)


def unwired_sample(folder):
    """The sample without the wiring and tuning sets a build registers, with
    the catalogs it names copied beside the copy; its description."""
    with open(_SAMPLE) as f:
        desc = json.load(f)
    for station in desc["stations"]:
        station.pop("connections", None)
        station.pop("tuningSets", None)
    for catalog in desc.get("catalogs", []):
        os.makedirs(os.path.dirname(os.path.join(folder, catalog)), exist_ok=True)
        shutil.copy(os.path.join(os.path.dirname(_SAMPLE), catalog), os.path.join(folder, catalog))
    return desc


def setUpModule():
    global _root, _changed
    _root = tempfile.mkdtemp(prefix="zqpyver-")
    desc = unwired_sample(_root)
    base = os.path.join(_root, "plant1.json")
    with open(base, "w") as f:
        json.dump(desc, f)
    zq("build", base)
    desc["project"] = "PLANT2"
    fic = desc["stations"][0]["instances"][0]
    fic["drpNo"] = 3
    _changed = os.path.join(_root, "plant2.json")
    with open(_changed, "w") as f:
        json.dump(desc, f)
    zq("build", _changed)
    zqektgen.set_projects_root(_root)


def tearDownModule():
    zqektgen.set_projects_root(None)
    shutil.rmtree(_root, ignore_errors=True)


class DiffTest(unittest.TestCase):
    def test_changes_come_as_dataclasses(self):
        changes = zqektgen.diff("PLANT1", "PLANT2")
        self.assertTrue(changes.changed)
        self.assertEqual((changes.project_a, changes.project_b), ("PLANT1", "PLANT2"))
        station = changes.station("FCS0101")
        self.assertEqual(len(station.blocks), 1)
        block = station.blocks[0]
        self.assertIsInstance(block, zqektgen.BlockChange)
        self.assertEqual((block.change, block.name), ("changed", "FIC100"))
        self.assertEqual(block.fields, (zqektgen.FieldChange("drpNo", 2, 3),))
        self.assertFalse(changes.station("FCS0102").changed)

    def test_a_description_against_its_build_is_no_change(self):
        changes = zqektgen.diff(_changed, os.path.join(_root, "PLANT2"))
        self.assertFalse(changes.changed)

    def test_a_damaged_version_raises_with_its_path(self):
        shutil.copytree(os.path.join(_root, "PLANT1"), os.path.join(_root, "BROKEN"))
        with open(os.path.join(_root, "BROKEN", "SYSTEM", "status.tbl"), "w") as f:
            f.write("not a table\n")
        with self.assertRaises(zqektgen.VersionError) as ctx:
            zqektgen.diff("BROKEN", "PLANT1")
        self.assertIn("status.tbl", str(ctx.exception))


class ExportTest(unittest.TestCase):
    def test_export_builds_the_same_description(self):
        exported = zqektgen.export("PLANT1")
        self.assertEqual(exported["project"], "PLANT1")
        path = os.path.join(_root, "exported.json")
        with open(path, "w") as f:
            json.dump(exported, f)
        self.assertFalse(zqektgen.diff(path, "PLANT1").changed)
        one = zqektgen.export("PLANT1", station="FCS0102")
        self.assertEqual([s["name"] for s in one["stations"]], ["FCS0102"])
        with self.assertRaises(zqektgen.VersionError):
            zqektgen.export("PLANT1", station="NONE")

    def test_export_with_the_catalog_writes_types(self):
        catalog = os.path.join(os.path.dirname(_SAMPLE), "blocktypes.json")
        typed = zqektgen.export("PLANT1", catalog=catalog)
        kinds = {i["name"]: i.get("type") for i in typed["stations"][0]["instances"]}
        self.assertEqual(kinds["TIC101"], "PID")
        self.assertIsNone(kinds["FT200"])
        path = os.path.join(_root, "typed.json")
        with open(path, "w") as f:
            json.dump(typed, f)
        self.assertFalse(zqektgen.diff(path, "PLANT1").changed)
        with self.assertRaises(zqektgen.VersionError) as ctx:
            zqektgen.export("PLANT1", catalog=os.path.join(_root, "none.json"))
        self.assertIn("none.json", str(ctx.exception))
