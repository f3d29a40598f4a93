"""The jobs whose code is the zqektgen program's own, run through the
program: drawings of a station's wiring, its HTML report, and connection
sheets (read by the program's sheet reader, so a sheet means the same to
both).

The program is ZQEKTGEN_BIN when set, else ``zqektgen`` on the PATH. It
works on the package's projects root."""
from __future__ import annotations

import json
import os
import shutil
import subprocess
import tempfile
from typing import Any, Dict, List, Optional

from .errors import ProgramFailed
from .names import projects_root

_EXIT_NEGATIVE = 1     # the program's "no" (refused rows): still a result


def program() -> str:
    """The zqektgen program the package runs."""
    found = os.environ.get("ZQEKTGEN_BIN") or shutil.which("zqektgen")
    if not found:
        raise FileNotFoundError("the zqektgen program is not found: install it or set ZQEKTGEN_BIN")
    return found


def _run(project: str, args: List[str], what: str, negative_ok: bool = False) -> str:
    for a in args:
        if "\0" in a:
            raise ValueError(f"{what}: an argument holds a NUL character")
    argv = [program(), "--projects", projects_root(), "--project", project, *args]
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0 and not (negative_ok and done.returncode == _EXIT_NEGATIVE):
        raise ProgramFailed(what, done.returncode, done.stderr.decode("utf-8", "replace"))
    return done.stdout.decode("utf-8", "surrogateescape")


def graph(project: str, station: str, format: str = "svg", around: Optional[str] = None,
          depth: Optional[int] = None, results: Optional[str] = None) -> str:
    """The drawing of the station's connect table: SVG, or its Graphviz
    source with ``format="dot"``; ``around`` keeps the blocks within
    ``depth`` connections of a tag; ``results`` is a connect report (JSON)
    whose accepted rows colour the edges by kind."""
    args = ["graph", station, "--format", format]
    if around is not None:
        args += ["--around", around]
    if depth is not None:
        args += ["--depth", str(int(depth))]
    if results is not None:
        args += ["--results", os.fspath(results)]
    return _run(project, args, f"the drawing of station {station!r} cannot be made")


def report(project: str, station: str, html: Optional[str] = None, results: Optional[str] = None) -> str:
    """The station's self-contained HTML page, written to ``html`` when
    given; the page's text either way."""
    with tempfile.TemporaryDirectory(prefix="zqreport-") as scratch:
        out = os.fspath(html) if html is not None else os.path.join(scratch, "report.html")
        args = ["report", station, "--html", out]
        if results is not None:
            args += ["--results", os.fspath(results)]
        _run(project, args, f"the report of station {station!r} cannot be written")
        with open(out, encoding="utf-8", errors="surrogateescape") as f:
            return f.read()


def connect_sheet(project: str, station: str, sheet: str, dry_run: bool = False) -> Dict[str, Any]:
    """Checks a sheet of connection requests (CSV) and registers the
    accepted rows in one transaction (``dry_run``: registers nothing). The
    program's connect report: ``rows`` (each accepted, refused with its
    result and meaning, or malformed with its line) and ``summary``."""
    args = ["--json", "connect", station, os.fspath(sheet)] + (["--dry-run"] if dry_run else [])
    out = _run(project, args, f"sheet {sheet!r} cannot be run on station {station!r}", negative_ok=True)
    try:
        parsed = json.loads(out)
    except ValueError:
        raise ProgramFailed(f"the connect report of sheet {sheet!r} is no JSON", 0, out[:200]) from None
    if not isinstance(parsed, dict):
        raise ProgramFailed(f"the connect report of sheet {sheet!r} is no object", 0, out[:200])
    return parsed
