"""python/README.md as a user meets it: its example (and the project
README's) runs against the sample built into ./projects, and every call its
table names is in the package."""
import contextlib
import io
import os
import re
import shutil
import unittest

import zqektgen

from sample import REPO, Root

_README = os.path.join(REPO, "python", "README.md")
_PROJECT_README = os.path.join(REPO, "README.md")


def _readme(path=_README):
    with open(path, encoding="utf-8") as f:
        return f.read()


class ReadmeTest(unittest.TestCase):
    def test_the_examples_run(self):
        blocks = [(path, block) for path in (_README, _PROJECT_README)
                  for block in re.findall(r"```python\n(.*?)```", _readme(path), re.S)]
        self.assertGreaterEqual(len(blocks), 2)
        root = Root()
        here = os.getcwd()
        try:
            # The examples name ./projects and the repository's samples/.
            shutil.copytree(os.path.join(REPO, "samples"), os.path.join(root.top, "samples"))
            os.chdir(root.top)
            for path, block in blocks:
                out = io.StringIO()
                with self.subTest(readme=path), contextlib.redirect_stdout(out):
                    exec(compile(block, path, "exec"), {})
                self.assertIn("FIC100", out.getvalue())
        finally:
            os.chdir(here)
            zqektgen.set_projects_root(None)
            root.remove()

    def test_every_call_of_the_table_exists(self):
        table = _readme().split("## Calls", 1)[1].split("\n## ", 1)[0]
        names = re.findall(r"`(?:(Station)\.)?([a-z_]+)\(", table)
        self.assertGreater(len(names), 15)
        for owner, name in names:
            with self.subTest(call=f"{owner or 'zqektgen'}.{name}"):
                self.assertTrue(callable(getattr(zqektgen.Station if owner else zqektgen, name, None)))


if __name__ == "__main__":
    unittest.main()
