"""The sample project built into scratch projects roots for the tests.

ZQEKTGEN_BIN names the zqektgen program that builds it."""
import os
import shutil
import subprocess
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLE = os.path.join(REPO, "samples", "plant.json")
WIRING = os.path.join(REPO, "samples", "wiring.csv")
PROJECT, STATION = "PLANT1", "FCS0101"


def program():
    return os.environ.get("ZQEKTGEN_BIN", "zqektgen")


def build(root, rename=None):
    """Builds the sample under root, with each name of ``rename`` replaced
    throughout the description."""
    desc = SAMPLE
    if rename:
        with open(SAMPLE, encoding="utf-8") as f:
            text = f.read()
        for old, new in rename.items():
            text = text.replace(old, new)
        desc = os.path.join(root, "description.json")
        with open(desc, "w", encoding="utf-8") as f:
            f.write(text)
    subprocess.run([program(), "--projects", root, "build", desc], check=True, stdout=subprocess.DEVNULL)


class Root:
    """A scratch projects root with the sample built into it."""

    def __init__(self, rename=None, folder="projects"):
        self.top = tempfile.mkdtemp(prefix="zqpy-")
        self.path = os.path.join(self.top, folder)
        os.mkdir(self.path)
        build(self.path, rename)

    def remove(self):
        shutil.rmtree(self.top, ignore_errors=True)
