"""The project as source through the package: built from a description,
connections listed, registered without repeats and removed, tuning sets
applied. ZQEKTGEN_BIN names the program that builds and applies."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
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
            st_rows = st.connections()
        self.assertEqual(len(table), 5)
        self.assertEqual((table[0].source.tag, table[0].destination.tag, table[0].destination.item), ("FIC100", "FT100", "PV"))
        self.assertEqual(table, st_rows)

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


# A second process that registers a connection and holds the station's
# reference store in its open transaction until it reads a line.
_HOLDER = """
import sys, zqektgen
zqektgen.set_projects_root(sys.argv[1])
with zqektgen.open_station(sys.argv[2], sys.argv[3]) as st:
    tables = st._reference_tables()
    tables.begin()
    zqektgen.connect(st, "CNCT", "FIC100", "OUT", "RUN-CMD")
    print("held", flush=True)
    sys.stdin.readline()
    tables.commit()
"""


class SecondWriterTest(unittest.TestCase):
    """A registration while another process writes the station waits for it,
    within ZQ_WRITER_WAIT, or fails as ProjectBusy with nothing done."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="zqpy-busy-")
        zqektgen.set_projects_root(self.root)
        zqektgen.build(os.path.join(_SAMPLES, "plant.json"))
        self.holder = subprocess.Popen([sys.executable, "-c", _HOLDER, self.root, _PROJECT, _STATION],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.released, self.release_once = False, threading.Lock()
        self.assertEqual(self.holder.stdout.readline().strip(), "held")
        self.addCleanup(self._clean_up)

    def _release_holder(self):
        with self.release_once:
            if not self.released:
                self.released = True
                self.holder.stdin.write("\n")
                self.holder.stdin.flush()
        self.assertEqual(self.holder.wait(timeout=30), 0)

    def _clean_up(self):
        self._release_holder()
        self.holder.stdin.close()
        self.holder.stdout.close()
        zqektgen.set_projects_root(None)
        os.environ.pop("ZQ_WRITER_WAIT", None)
        shutil.rmtree(self.root, ignore_errors=True)

    def test_every_registration_call_gives_up_after_the_wait_with_nothing_done(self):
        os.environ["ZQ_WRITER_WAIT"] = "1"
        calls = [
            ("register_connection", lambda st: st.register_connection("CNCT", "FIC100", "IN", "FT100.PV")),
            ("register_connections", lambda st: st.register_connections([zqektgen.Request("CNCT", "FIC100", "IN",
                                                                                          "FT100.PV")])),
            ("connect", lambda st: zqektgen.connect(st, "CNCT", "FIC100", "OUT", "RUN-CMD")),
            ("disconnect", lambda st: zqektgen.disconnect(st, "CNCT", "FIC100", "IN", "FT100.PV")),
        ]
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            before = st.connections()
            for name, call in calls:
                with self.subTest(name):
                    start = time.monotonic()
                    with self.assertRaises(zqektgen.ProjectBusy) as busy:
                        call(st)
                    self.assertGreaterEqual(time.monotonic() - start, 1.0)
                    self.assertIsInstance(busy.exception, zqektgen.StationError)
                    self.assertIn("another writer holds", str(busy.exception))
                    self.assertNotIn("committed", str(busy.exception))
            self._release_holder()
            self.assertEqual(len(st.connections()), len(before) + 1)   # the holder's own connection

    def test_a_registration_waits_for_the_first_writer_and_then_runs(self):
        os.environ["ZQ_WRITER_WAIT"] = "30"
        threading.Timer(0.5, self._release_holder).start()
        with zqektgen.open_station(_PROJECT, _STATION) as st:
            again = zqektgen.connect(st, "CNCT", "FIC100", "OUT", "RUN-CMD")
            self.assertEqual((again.code, again.registered, again.already), (0, False, True))


if __name__ == "__main__":
    unittest.main()
