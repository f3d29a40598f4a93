"""The package against the built library and the sample project.

ZQEKTGEN_LIB_DIR names the folder of the built libraries, ZQEKTGEN_BIN the
zqektgen program that builds the sample into a scratch projects root."""
import os
import shutil
import subprocess
import tempfile
import unittest

import zqektgen

_REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_SAMPLE = os.path.join(_REPO, "samples", "plant.json")
_PROJECT, _STATION = "PLANT1", "FCS0101"


def setUpModule():
    global _root
    _root = tempfile.mkdtemp(prefix="zqpy-")
    subprocess.run([os.environ.get("ZQEKTGEN_BIN", "zqektgen"), "--projects", _root, "build", _SAMPLE],
                   check=True, stdout=subprocess.DEVNULL)
    zqektgen.set_projects_root(_root)


def tearDownModule():
    zqektgen.set_projects_root(None)
    shutil.rmtree(_root, ignore_errors=True)


class StationTest(unittest.TestCase):
    def test_instances_carry_their_items_and_terminals(self):
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            by_name = {i.name: i for i in st.instances()}
        fic = by_name["FIC100"]
        self.assertTrue(fic.items and fic.terminals)
        self.assertIn("PV", [i.name for i in fic.items])
        numbers = [i.number for i in by_name.values()]
        self.assertEqual(numbers, sorted(numbers))
        self.assertEqual(by_name["%Z"].number, 0x280)

    def test_station_closes_and_only_one_is_open(self):
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            with self.assertRaises(zqektgen.StationError):
                zqektgen.open_station(_PROJECT, _STATION)
        with self.assertRaises(zqektgen.StationError):
            st.instance("FIC100")
        with zqektgen.open_station(_PROJECT, _STATION) as again:
            self.assertEqual(again.instance("FIC100").name, "FIC100")

    def test_failures_carry_the_library_code(self):
        with self.assertRaises(zqektgen.StationError) as ctx:
            zqektgen.open_station(_PROJECT, "NOSUCH")
        self.assertNotEqual(ctx.exception.code, 0)
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            with self.assertRaises(zqektgen.ZqektgenError):
                st.instance("NOSUCH")


class ConnectionTest(unittest.TestCase):
    def test_check_registers_nothing_and_register_keeps_it(self):
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            checked = st.check_connection("CNCT", "FIC100", "OUT", "TIC101.SET")
            self.assertTrue(checked.accepted)
            self.assertFalse(checked.registered)
            self.assertEqual(len(checked.address), 8)
            self.assertEqual(st.check_connection("CNCT", "FIC100", "OUT", "TIC101.SET", kind_only=True).kind,
                             checked.kind)
            # The sample's wiring holds this one already: nothing is added.
            before = st.connections()
            again = st.register_connection("CNCT", "FIC100", "OUT", "TIC101.SET")
            self.assertEqual((again.accepted, again.registered, again.already_registered), (True, False, True))
            self.assertEqual(again.kind, checked.kind)
            self.assertEqual(st.connections(), before)
            registered = st.register_connection("CNCT", "TI102", "IN", "FT100")
            self.assertEqual((registered.registered, registered.already_registered), (True, False))
            self.assertEqual(len(st.connections()), len(before) + 1)
            # An array link is accepted but never registered.
            link = st.register_connection("ARLNK", "FIC100", "OUT", "TIC101.SET")
            self.assertEqual((link.accepted, link.registered), (True, False))

    def test_refusals_carry_the_code_and_register_nothing(self):
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            refused = st.check_connection("CNCT", "FIC100", "OUT", "NOSUCH")
            self.assertEqual((refused.code, refused.accepted), (2, False))
            self.assertTrue(refused.meaning)
            with self.assertRaises(zqektgen.ConnectionRefused) as ctx:
                st.register_connection("cnct", "FIC100", "OUT", "TIC101.SET")
            self.assertEqual(ctx.exception.code, 8)
            self.assertEqual(st.check_connection("CNCT", "NOSUCH", "OUT", "TIC101.SET").code, 6)


class NamesLabelsPathsTest(unittest.TestCase):
    def test_name_check(self):
        self.assertEqual(zqektgen.check_name("TGN_NAME", "fic100", upper=True), "FIC100")
        self.assertIsNone(zqektgen.check_name("TGN_NAME", "FIC 100"))

    def test_labels(self):
        self.assertEqual(zqektgen.canonical_label("%WB116"), "%WB000116")
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            label = st.label("%WB000116")
        self.assertEqual((label.prefix, label.element_no), ("%WB", 16))
        with self.assertRaises(zqektgen.ZqektgenError):
            zqektgen.canonical_label("FIC100")

    def test_paths(self):
        path = zqektgen.path(_PROJECT, "GetFCSRefrencePath", _STATION)
        self.assertTrue(path.startswith(_root) and path.endswith(".db"), path)
        with self.assertRaises(zqektgen.ZqektgenError):
            zqektgen.path(_PROJECT, "NoSuchGetter")


if __name__ == "__main__":
    unittest.main()
