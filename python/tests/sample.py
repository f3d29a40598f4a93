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
    throughout the sample's files (the description and the files it names,
    copied beside the root)."""
    desc = SAMPLE
    if rename:
        copy = os.path.join(os.path.dirname(root), "samples")
        shutil.copytree(os.path.dirname(SAMPLE), copy, dirs_exist_ok=True)
        for name in os.listdir(copy):
            path = os.path.join(copy, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for old, new in rename.items():
                text = text.replace(old, new)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        desc = os.path.join(copy, os.path.basename(SAMPLE))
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
