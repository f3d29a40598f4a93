"""The project as source through the package: built from a description,
connections listed, registered without repeats and removed, tuning sets
applied. ZQEKTGEN_BIN names the program that builds and applies."""
import json
import os
import shutil
import tempfile
import unittest

import zqektgen

_REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_SAMPLES = os.path.join(_REPO, "samples")
_PROJECT, _STATION = "PLANT1", "FCS0101"


class SourceTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="zqpy-src-")
        zqektgen.set_projects_root(self.root)
        self.built = zqektgen.build(os.path.join(_SAMPLES, "plant.json"))

    def tearDown(self):
        zqektgen.set_projects_root(None)
        shutil.rmtree(self.root, ignore_errors=True)

    def test_a_build_registers_the_descriptions_wiring(self):
        self.assertEqual((self.built.project, self.built.stations, self.built.connections, self.built.tuning_sets),
                         (_PROJECT, 2, 7, 1))
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            table = zqektgen.registered_connections(st)
        self.assertEqual(len(table), 5)
        self.assertEqual((table[0].src_tag, table[0].dst_tag, table[0].dst_item), ("FIC100", "FT100", "PV"))

    def test_a_refused_connection_fails_the_build_and_keeps_the_project(self):
        with open(os.path.join(_SAMPLES, "plant.json")) as f:
            doc = json.load(f)
        doc["stations"][0]["connections"].append({"type": "CNCT", "own": "FIC100", "ownItem": "IN", "target": "NOSUCH"})
        shutil.copy(os.path.join(_SAMPLES, "blocktypes.json"), self.root)   # its catalog, beside it
        with self.assertRaises(zqektgen.BuildFailed) as refused:
            zqektgen.build(doc, folder=self.root)
        self.assertEqual(refused.exception.exit_code, 1)
        self.assertTrue(any("/stations/0/connections/5: refused: result 2" in f for f in refused.exception.faults),
                        refused.exception.faults)
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            self.assertEqual(len(zqektgen.registered_connections(st)), 5)

    def test_connect_twice_adds_once_and_disconnect_restores_the_table(self):
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            before = zqektgen.registered_connections(st)
            first = zqektgen.connect(st, "CNCT", "FIC100", "OUT", "RUN-CMD")
            again = zqektgen.connect(st, "CNCT", "FIC100", "OUT", "RUN-CMD")
            self.assertEqual((first.code, first.registered, first.already), (0, True, False))
            self.assertEqual((again.code, again.registered, again.already), (0, False, True))
            self.assertEqual(len(zqektgen.registered_connections(st)), len(before) + 1)
            gone = zqektgen.disconnect(st, "CNCT", "FIC100", "OUT", "RUN-CMD")
            self.assertTrue(gone.found and gone.removed)
            self.assertEqual(zqektgen.registered_connections(st), before)
            missing = zqektgen.disconnect(st, "CNCT", "FIC100", "OUT", "RUN-CMD")
            self.assertFalse(missing.found)
            refused = zqektgen.connect(st, "CNCT", "FIC100", "IN", "NOSUCH")
            self.assertEqual((refused.code, refused.registered), (2, False))

    def test_a_tuning_set_is_kept_and_a_bad_one_refused(self):
        sets = os.path.join(_SAMPLES, "tuning-sets.txt")
        zqektgen.apply_tuning_set(_STATION, "FIC-RUN", sets)
        with self.assertRaises(zqektgen.BuildFailed) as refused:
            zqektgen.apply_tuning_set(_STATION, "FIC-BAD", sets)
        self.assertTrue(any('item "SV"' in f for f in refused.exception.faults), refused.exception.faults)


if __name__ == "__main__":
    unittest.main()
