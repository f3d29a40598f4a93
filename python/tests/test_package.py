"""The package's texts, errors, queries and jobs against the built library
and the sample project."""
import importlib.metadata
import os
import sys
import unittest

import zqektgen

from sample import PROJECT, REPO, STATION, WIRING, Root


def setUpModule():
    global _root
    _root = Root()
    zqektgen.set_projects_root(_root.path)


def tearDownModule():
    zqektgen.set_projects_root(None)
    _root.remove()


class TextTest(unittest.TestCase):
    def test_names_beyond_ascii_list_and_connect_as_built(self):
        other = Root(rename={"TIC101": "TÄG101"})
        try:
            zqektgen.set_projects_root(other.path)
            with zqektgen.open_station(PROJECT, STATION) as st:
                self.assertIn("TÄG101", [name for _n, name in st.instance_names()])
                self.assertEqual(st.instance("TÄG101").name, "TÄG101")
                c = st.register_connection("CNCT", "TI102", "IN", "TÄG101.PV")
                self.assertTrue(c.accepted and c.registered, c)
                self.assertIn("TÄG101", [row.destination.tag for row in st.connections()])
        finally:
            zqektgen.set_projects_root(_root.path)
            other.remove()

    def test_texts_the_library_cannot_take_are_refused_plainly(self):
        cases = [
            (5, TypeError, "must be a str, not int"),
            ("FCS\x000101", zqektgen.InvalidText, "NUL"),
            ("FCS\ud800", zqektgen.InvalidText, "code page"),
        ]
        for station, error, words in cases:
            with self.subTest(station=station):
                with self.assertRaises(error) as ctx:
                    zqektgen.open_station(PROJECT, station)
                self.assertIn(words, str(ctx.exception))


class ErrorTest(unittest.TestCase):
    def test_open_failures_say_what_is_missing_or_damaged(self):
        damaged = Root()
        try:
            path = os.path.join(damaged.path, PROJECT, "FCS", STATION, "instance.zqsi")
            with open(path, "r+b") as f:
                f.write(b"XXXX")
            zqektgen.set_projects_root(damaged.path)
            cases = [
                ((PROJECT, "NOSUCH"), zqektgen.StationNotFound, "has no station 'NOSUCH'; its stations are FCS0101"),
                (("NOPE", STATION), zqektgen.StationNotFound, "there is no project 'NOPE'"),
                ((PROJECT, "../FCS"), zqektgen.StationNotFound, "is no station name"),
                ((PROJECT, STATION), zqektgen.DamagedFile, "instance file of station 'FCS0101' cannot be read"),
            ]
            for args, error, words in cases:
                with self.subTest(args=args):
                    with self.assertRaises(error) as ctx:
                        zqektgen.open_station(*args)
                    message = str(ctx.exception)
                    self.assertIn(words, message)
                    self.assertTrue(message.endswith(f"(code {ctx.exception.code})"), message)
                    self.assertIsInstance(ctx.exception, zqektgen.StationError)
        finally:
            zqektgen.set_projects_root(_root.path)
            damaged.remove()

    def test_a_second_station_names_the_open_one(self):
        with zqektgen.open_station(PROJECT, STATION):
            with self.assertRaises(zqektgen.StationError) as ctx:
                zqektgen.open_station(PROJECT, "FCS0102")
        self.assertIn("station 'FCS0101' of project 'PLANT1' is open", str(ctx.exception))
        with zqektgen.open_station(PROJECT, "FCS0102") as st:
            self.assertTrue(list(st.instance_names()))

    def test_lookups_raise_not_found(self):
        with zqektgen.open_station(PROJECT, STATION) as st:
            for call in (lambda: st.instance("NOSUCH"), lambda: st.pio("%Z099999"),
                         lambda: zqektgen.canonical_label("FIC100"), lambda: zqektgen.path(PROJECT, "NoSuchGetter")):
                with self.assertRaises(zqektgen.NotFound):
                    call()
        for name_type in ("", "NO_NAME", "TGN_NAME||NO_NAME", "TGN_NAME|ARA_NAME"):
            with self.subTest(name_type=name_type), self.assertRaises(zqektgen.UnknownNameType):
                zqektgen.check_name(name_type, "FIC100")
        self.assertIsNone(zqektgen.check_name("TGN_NAME||ARA_NAME", "FIC 100"))


class ConnectionsTest(unittest.TestCase):
    def test_many_requests_keep_the_accepted_and_leave_nothing_of_the_refused(self):
        requests = [zqektgen.Request("CNCT", "TI102", "IN", "FT200.OUT"),
                    zqektgen.Request("CNCT", "FIC100", "OUT", "NOSUCH")]
        with zqektgen.open_station(PROJECT, STATION) as st:
            before = st.connections()
            dry = st.register_connections(requests, dry_run=True)
            self.assertEqual([(r.code, r.registered) for r in dry], [(0, False), (2, False)])
            self.assertEqual(st.connections(), before)
            done = st.register_connections(requests)
            self.assertEqual([(r.code, r.registered) for r in done], [(0, True), (2, False)])
            added = [row for row in st.connections() if row not in before]
        self.assertEqual([(a.source.tag, a.source.item, a.destination.tag, a.destination.item) for a in added],
                         [("TI102", "IN", "FT200", "OUT")])
        self.assertTrue(added[0].unpaired)

    def test_process_io_elements(self):
        with zqektgen.open_station(PROJECT, STATION) as st:
            element = st.pio("%Z011101")
        self.assertEqual((element.tag, element.label), ("FT100", "%Z011101"))


class ValuesTest(unittest.TestCase):
    def test_initial_values_by_item_name_with_and_without_scales(self):
        with zqektgen.open_station(PROJECT, STATION) as st:
            plain = st.initial_values("FIC100")
            scaled = st.initial_values("FIC100", scales=True)
            with self.assertRaises(ValueError):
                st.initial_values("FIC100", scales={"NOPE": 1.0})
        by_item = {v.item: v for v in plain}
        self.assertEqual(by_item["SH"].value, 100.0)
        self.assertFalse(any(v.from_scale for v in plain))
        self.assertEqual(scaled, plain)   # no item of the sample's blocks derives from a scale

    def test_tuning_pairs(self):
        with zqektgen.open_station(PROJECT, STATION) as st:
            sv, xx = st.tuning("FIC100", "SV=50.0,XX=1")
            self.assertEqual((sv.converted, sv.value, sv.meaning), (True, 50.0, "converted"))
            self.assertEqual((xx.converted, xx.status, xx.value), (False, 50, None))
            for pairs in ("", "SV=1,XX", "=5"):
                with self.subTest(pairs=pairs), self.assertRaises(zqektgen.InvalidText):
                    st.tuning("FIC100", pairs)


class SequenceTest(unittest.TestCase):
    def test_checks_of_a_sequence_program(self):
        with zqektgen.open_station(PROJECT, STATION) as st:
            cases = [("FIC100.PV", 0, 29), ("FIC100.NOSUCH", 3, None), ("NOSUCH.PV", 2, None)]
            for target, result, kind in cases:
                with self.subTest(target=target):
                    check = st.gfnc_check(target)
                    self.assertEqual((check.result, check.type), (result, kind))
                    self.assertTrue(check.meaning)
            mode = st.voxal_type(0x1001, "@MODE")
            self.assertEqual((mode.instance, mode.found, mode.type, mode.dims), ("FIC100", True, 24, 0))
            self.assertFalse(st.voxal_type(0x1001, "@NOSUCH").found)
            self.assertEqual(len(st.voxal_function("RAMP")), 3)
            with self.assertRaises(zqektgen.NotFound):
                st.voxal_function("NOSUCH")
        # The context goes with the station: the next one checks afresh.
        with zqektgen.open_station(PROJECT, STATION) as st:
            self.assertTrue(st.gfnc_check("FIC100.PV").valid)

    def test_design_information_fields(self):
        path = os.path.join(_root.top, "design.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write("AAA:BBB:first:second;\nCCC:DDD:x;\n")
        self.assertEqual(zqektgen.design_info(path, "AAA", "BBB", 4), "second")
        for args in ((path, "AAA", "NO", 3), (path + ".missing", "AAA", "BBB", 3)):
            with self.subTest(args=args), self.assertRaises(zqektgen.NotFound):
                zqektgen.design_info(*args)


class ProgramTest(unittest.TestCase):
    def test_drawing_report_and_sheet(self):
        self.assertIn("FIC100", zqektgen.graph(PROJECT, STATION, format="dot"))
        page = zqektgen.report(PROJECT, STATION)
        self.assertIn('data-name="FIC100"', page)
        with zqektgen.open_station(PROJECT, STATION) as st:
            before = st.connections()
        report = zqektgen.connect_sheet(PROJECT, STATION, WIRING, dry_run=True)
        self.assertEqual((report["summary"]["accepted"], report["summary"]["refused"]), (8, 2))
        with zqektgen.open_station(PROJECT, STATION) as st:
            self.assertEqual(st.connections(), before)
        with self.assertRaises(zqektgen.ProgramFailed) as ctx:
            zqektgen.graph(PROJECT, "NOSUCH")
        self.assertTrue(ctx.exception.stderr)


class PackageTest(unittest.TestCase):
    def test_version_and_metadata_have_one_home(self):
        self.assertEqual(zqektgen.__version__, importlib.metadata.version("zqektgen"))
        self.assertEqual(zqektgen.__version__, zqektgen.library_version())
        meta = importlib.metadata.metadata("zqektgen")
        if sys.version_info >= (3, 11):
            import tomllib
            with open(os.path.join(REPO, "python", "pyproject.toml"), "rb") as f:
                project = tomllib.load(f)["project"]
            self.assertEqual((meta["Summary"], meta["Requires-Python"]),
                             (project["description"], project["requires-python"]))
        self.assertIn("## Calls", meta.get_payload())

    def test_projects_and_stations(self):
        self.assertEqual(zqektgen.projects(), [PROJECT])
        self.assertEqual(zqektgen.stations(PROJECT), ["FCS0101", "FCS0102"])


if __name__ == "__main__":
    unittest.main()
