"""The project as source: a project built from its description, the connect
table of an open station listed, connections registered without repeats and
removed again, and tuning sets applied to a station's kept tuning data.

Building and applying tuning sets write project files: they run the zqektgen
program (``program``, else ZQEKTGEN_BIN, else ``zqektgen`` on the PATH), in
the projects root the package uses. Connections run in this process on an
open station."""
from __future__ import annotations

import ctypes
import json
import os
import shutil
import subprocess
import tempfile
from dataclasses import dataclass
from typing import TYPE_CHECKING, Any, Dict, List, Optional, Sequence, Union

from ._native import POINTER, Signature, c_char_p, c_int, c_void_p, declare, libs, text
from .connections import WRITER_BUSY, ConnectionRow, meaning
from .errors import ProjectBusy, ZqektgenError
from .names import projects_root

if TYPE_CHECKING:
    from .station import Station

_SIGNATURES: Dict[str, Signature] = {
    "ZqHostConnect": (c_int, [c_void_p, c_char_p, c_char_p, c_char_p, c_char_p, c_char_p, c_char_p, c_int, c_int,
                              POINTER(c_int), POINTER(c_int)]),
    "ZqHostDisconnect": (c_int, [c_void_p, c_char_p, c_char_p, c_char_p, c_char_p, c_char_p, c_char_p, c_int, c_int,
                                 POINTER(c_int), POINTER(c_int), POINTER(c_int), POINTER(c_int)]),
}


declare("host", _SIGNATURES)


def _host() -> ctypes.CDLL:
    return libs().host


class BuildFailed(ZqektgenError):
    """The program refused a build or a tuning set; ``faults`` holds each
    line of what it said, ``exit_code`` its exit code."""

    def __init__(self, call: str, exit_code: int, faults: List[str]) -> None:
        self.exit_code = exit_code
        self.faults = faults
        super().__init__(f"{call} failed: {'; '.join(faults)}" if faults else f"{call} failed", exit_code, call)


@dataclass(frozen=True)
class BuildResult:
    project: str
    folder: str
    stations: int
    instances: int
    elements: int
    tags: int
    connections: int
    tuning_sets: int


def _program(program: Optional[str]) -> str:
    found = program or os.environ.get("ZQEKTGEN_BIN") or shutil.which("zqektgen")
    if not found:
        raise FileNotFoundError("no zqektgen program: pass program= or set ZQEKTGEN_BIN")
    return found


def _run(program: Optional[str], args: Sequence[str], call: str) -> str:
    done = subprocess.run([_program(program), "--projects", projects_root(), *args], capture_output=True,
                          text=True, errors="replace")
    if done.returncode != 0:
        lines = [line.strip() for line in done.stderr.splitlines() if line.strip()]
        raise BuildFailed(call, done.returncode, lines)
    return done.stdout


def build(description: Union[str, "os.PathLike[str]", Dict[str, Any]], folder: Optional[str] = None,
          program: Optional[str] = None) -> BuildResult:
    """Builds the project a description gives: a path of a description file,
    or the description itself as a dict (written to a file in ``folder``,
    where its catalogs are looked for; a temporary folder when None).
    BuildFailed lists every fault (a refused connection with its pointer,
    result and meaning); the project under that name then stays as it was."""
    if isinstance(description, dict):
        with tempfile.NamedTemporaryFile("w", suffix=".json", dir=folder, delete=False) as f:
            json.dump(description, f)
            path = f.name
        try:
            return build(path, program=program)
        finally:
            os.unlink(path)
    out = json.loads(_run(program, ["--json", "build", os.fspath(description)], "build"))
    return BuildResult(out["project"], out["folder"], out["stations"], out["instances"], out["elements"],
                       out["tags"], out["connections"], out["tuningSets"])


def apply_tuning_set(station: Union[str, "Station"], set_name: str, list_file: Union[str, "os.PathLike[str]"],
                     program: Optional[str] = None) -> None:
    """Applies the set of a tuning-data list file to the kept tuning data of
    a station (a name, or an open Station) of the only project under the
    projects root, or of ``station.project``. BuildFailed names every value
    that does not convert, and then nothing is written."""
    args = ["tuning", "apply", getattr(station, "name", station), set_name, "--list", os.fspath(list_file)]
    project = getattr(station, "project", None)
    _run(program, (["--project", project] if project else []) + args, "tuning apply")


@dataclass(frozen=True)
class ConnectOutcome:
    code: int              # the analysis's result: 0 accepted
    meaning: str
    registered: bool       # a connection was added and kept
    already: bool          # accepted, but the table held it: nothing added


@dataclass(frozen=True)
class RemoveOutcome:
    code: int
    meaning: str
    found: bool            # the connection was registered
    removed: bool          # and its removal kept
    unpaired_opposite: bool
    cleared_mark: bool


def registered_connections(station: "Station") -> List[ConnectionRow]:
    """The connect table of an open Station, in registration order: the
    same rows as ``Station.connections()``."""
    return station.connections()


def _unless_busy(station: "Station", code: int, call: str) -> int:
    if code == WRITER_BUSY:
        raise ProjectBusy(station.name, call)
    return code


def connect(station: "Station", type: str, own: Optional[str], own_item: Optional[str], target: Optional[str],
            direction: Optional[str] = None, request_kind: int = 1001, dry_run: bool = False) -> ConnectOutcome:
    """Analyses a request and registers it, unless the table holds its
    connection already (``already``: nothing added). A refusal is a result."""
    station._require_open()
    already, registered = c_int(), c_int()
    code = _host().ZqHostConnect(station._reference_tables().handle, text(station.name), text(type), text(own),
                                 text(own_item), text(target), text(direction), request_kind, 1 if dry_run else 0,
                                 ctypes.byref(already), ctypes.byref(registered))
    _unless_busy(station, code, "ZqHostConnect")
    return ConnectOutcome(code, meaning(code), bool(registered.value), bool(already.value))


def disconnect(station: "Station", type: str, own: Optional[str], own_item: Optional[str], target: Optional[str],
               direction: Optional[str] = None, request_kind: int = 1001, dry_run: bool = False) -> RemoveOutcome:
    """Removes the connection a request registers and undoes its pairing and
    the source element's mark; ``found`` False when it is not registered."""
    station._require_open()
    flags = [c_int() for _ in range(4)]
    code = _host().ZqHostDisconnect(station._reference_tables().handle, text(station.name), text(type), text(own),
                                    text(own_item), text(target), text(direction), request_kind,
                                    1 if dry_run else 0, *(ctypes.byref(f) for f in flags))
    _unless_busy(station, code, "ZqHostDisconnect")
    found, removed, unpaired, cleared = (bool(f.value) for f in flags)
    return RemoveOutcome(code, meaning(code), found, removed, unpaired, cleared)
