"""The description's JSON Schema (docs/description.schema.json) stays true:
every description the program builds validates, every fault that a schema
can see is refused by it, and the faults only the build can see (names that
repeat, references, catalogs on disk) pass it."""
import copy
import json
import os
import pathlib
import re
import subprocess
import unittest

import jsonschema

REPO = pathlib.Path(__file__).resolve().parents[2]
SCHEMA = json.loads((REPO / "docs/description.schema.json").read_text())


def validator(definition=None):
    schema = SCHEMA if definition is None else {"definitions": SCHEMA["definitions"],
                                                "$ref": "#/definitions/" + definition}
    return jsonschema.Draft7Validator(schema)


def sample():
    return json.loads((REPO / "samples/plant.json").read_text())


def with_change(change):
    doc = sample()
    change(doc)
    return doc


def instance(doc, i=0):
    return doc["stations"][0]["instances"][i]


class Valid(unittest.TestCase):
    def assert_valid(self, doc, definition=None):
        errors = [f"{'/'.join(map(str, e.absolute_path))}: {e.message}"
                  for e in validator(definition).iter_errors(doc)]
        self.assertEqual(errors, [])

    def test_the_schema_is_a_draft_7_schema(self):
        jsonschema.Draft7Validator.check_schema(SCHEMA)

    def test_the_sample_and_its_catalog(self):
        self.assert_valid(sample())
        self.assert_valid(json.loads((REPO / "samples/blocktypes.json").read_text()), "catalog")

    def test_the_documented_examples(self):
        text = (REPO / "docs/description.md").read_text()
        complete = text.index("```json\n", text.index("## A complete example"))
        self.assert_valid(json.loads(text[complete + 8:text.index("```", complete + 8)]))
        # The fragments of a station's fields, each in a station of its own.
        for key in ("connections", "tuningSets"):
            fragment = re.search(r'```json\n("%s": \[.*?\n\])\n```' % key, text, re.S)
            self.assertIsNotNone(fragment, key)
            station = json.loads("{" + fragment.group(1) + "}")
            self.assert_valid({"project": "P", "stations": [dict(name="S1", **station)]})

    def test_the_generated_descriptions(self):
        program = os.environ.get("ZQ_GENERATE_DESCRIPTION")
        if not program:
            self.skipTest("ZQ_GENERATE_DESCRIPTION names no generator")
        self.assert_valid(json.loads(subprocess.run([program], check=True, capture_output=True).stdout))


# Faults of the description tests: (what, change to the sample, seen by the schema).
FAULTS = [
    ("unknown top-level field", lambda d: d.update(extra=1), True),
    ("no stations", lambda d: d.update(stations=[]), True),
    ("project name too long", lambda d: d.update(project="PLANT1234"), True),
    ("number beyond u16", lambda d: instance(d).update(number=70000), True),
    ("number with a fraction", lambda d: instance(d).update(number=1.5), True),
    ("number text that is no integer", lambda d: instance(d).update(number="12abc"), True),
    ("instance without a number", lambda d: instance(d).pop("number"), True),
    ("name longer than 8", lambda d: instance(d).update(name="LONGNAME9"), True),
    ("unknown item field", lambda d: instance(d)["dataItems"][0].update(colour=1), True),
    ("more than 4 check methods", lambda d: instance(d)["dataItems"][0].update(checkMethods=[1, 2, 3, 4, 5]), True),
    ("hex text with a bad digit", lambda d: instance(d)["sItems"][0].update(raw="0g"), True),
    ("type name not a text", lambda d: instance(d, 1).update(type=5), True),
    ("block type without a name", lambda d: d.update(blockTypes=[{"drpNo": 1}]), True),
    ("block type naming a type", lambda d: d.update(blockTypes=[{"name": "T", "type": "U"}]), True),
    ("absolute catalog", lambda d: d.update(catalogs=["/etc/types.json"]), True),
    ("connection without a type", lambda d: d["stations"][0]["connections"].append({"own": "FIC100"}), True),
    ("connection direction", lambda d: d["stations"][0]["connections"][0].update(direction="X"), True),
    ("connection field unknown", lambda d: d["stations"][0]["connections"][0].update(kind=8), True),
    ("tuning set value with a ';'", lambda d: d["stations"][0]["tuningSets"][0].update(values="SV=1;"), True),
    ("tuning set without values", lambda d: d["stations"][0]["tuningSets"][0].pop("values"), True),
    ("status bit 33", lambda d: d["system"]["statusTables"]["table1"][0].update(bit=33), True),
    # Only the build sees these: they pass the schema.
    ("duplicate instance number", lambda d: instance(d, 1).update(number=instance(d)["number"]), False),
    ("type that is not defined", lambda d: instance(d, 1).update(type="NONE"), False),
    ("override of an item the type lacks", lambda d: instance(d, 1).update(dataItems=[{"name": "QQ"}]), False),
    ("catalog out of the folder", lambda d: d.update(catalogs=["../types.json"]), False),
    ("connection given twice", lambda d: d["stations"][0]["connections"].append(
        copy.deepcopy(d["stations"][0]["connections"][0])), False),
]


class Faults(unittest.TestCase):
    def test_each_fault_is_seen_where_a_schema_can_see_it(self):
        for what, change, seen in FAULTS:
            with self.subTest(what):
                errors = list(validator().iter_errors(with_change(change)))
                self.assertEqual(bool(errors), seen, [e.message for e in errors])


if __name__ == "__main__":
    unittest.main()
