"""Project versions: a built project written back as its description, and
the changes between two versions (docs/versions.md).

    changes = zqektgen.diff("PLANT1", "plant-v2.json")
    for station in changes.stations:
        for block in station.blocks:
            print(station.name, block.change, block.name, [f.path for f in block.fields])
"""
import ctypes
import json
import os
from dataclasses import dataclass, field
from typing import Any, Dict, List, Optional, Tuple, Union

from . import _native
from .connections import ConnectionRow, End
from .errors import ZqektgenError

# Results of the version entry points.
_OK, _CHANGES, _TROUBLE = 0, 1, 2


class VersionError(ZqektgenError):
    """A version cannot be read whole (the message names the file), or the
    project holds what a description cannot give."""

    def __init__(self, call: str, message: str) -> None:
        super().__init__(message, _TROUBLE, call)


@dataclass(frozen=True)
class FieldChange:
    """A field that differs: its place in the description and its values
    (None where one side lacks it)."""
    path: str
    old: Any
    new: Any


@dataclass(frozen=True)
class BlockChange:
    change: str                 # "added", "removed", "changed" or "renamed"
    name: str
    number: int
    old_name: Optional[str] = None
    fields: Tuple[FieldChange, ...] = ()


@dataclass(frozen=True)
class ConnectionChange:
    change: str                 # "added", "removed" or "changed"
    old: Optional[ConnectionRow]
    new: Optional[ConnectionRow]


@dataclass(frozen=True)
class StationChanges:
    name: str
    presence: str               # "both", "onlyA" or "onlyB"
    blocks: Tuple[BlockChange, ...] = ()
    connections: Tuple[ConnectionChange, ...] = ()
    other: Tuple[FieldChange, ...] = ()

    @property
    def changed(self) -> bool:
        return self.presence != "both" or bool(self.blocks or self.connections or self.other)


@dataclass(frozen=True)
class ProjectChanges:
    project_a: str
    project_b: str
    origin_a: str
    origin_b: str
    stations: Tuple[StationChanges, ...] = ()
    project: Tuple[FieldChange, ...] = ()
    changed: bool = field(default=False)

    def station(self, name: str) -> StationChanges:
        """The changes of the station named; KeyError when neither side has it."""
        for s in self.stations:
            if s.name == name:
                return s
        raise KeyError(name)


def _fields(items: List[Dict[str, Any]]) -> Tuple[FieldChange, ...]:
    return tuple(FieldChange(f["path"], f["old"], f["new"]) for f in items)


def _connection(c: Optional[Dict[str, Any]]) -> Optional[ConnectionRow]:
    if c is None:
        return None
    return ConnectionRow(End(**c["source"]), End(**c["destination"]), c["unpaired"])


def _station(s: Dict[str, Any]) -> StationChanges:
    return StationChanges(
        s["name"], s["presence"],
        tuple(BlockChange(b["change"], b["name"], b["number"], b.get("oldName"), _fields(b["fields"]))
              for b in s["blocks"]),
        tuple(ConnectionChange(c["change"], _connection(c["old"]), _connection(c["new"])) for c in s["connections"]),
        _fields(s["other"]))


def _changes(doc: Dict[str, Any]) -> ProjectChanges:
    return ProjectChanges(doc["a"]["project"], doc["b"]["project"], doc["a"]["origin"], doc["b"]["origin"],
                          tuple(_station(s) for s in doc["stations"]), _fields(doc["project"]), doc["changed"])


def _call(name: str, first: bytes, *rest: Optional[bytes]) -> Tuple[int, str]:
    """Runs a version entry point; its result and the JSON text it gave."""
    fn = getattr(_native.libs().host, name)
    out, message = ctypes.c_void_p(), ctypes.c_void_p()
    rc = fn(first, *rest, ctypes.byref(out), ctypes.byref(message))
    free = _native.libs().libc.free
    try:
        if rc == _TROUBLE:
            text = ctypes.string_at(message.value).decode("utf-8", "replace") if message.value else "failed"
            raise VersionError(name, text)
        if not out.value:
            raise MemoryError(name + " gave no answer")
        return int(rc), ctypes.string_at(out.value).decode("utf-8")
    finally:
        free(out)
        free(message)


def _path(version: Union[str, bytes, "os.PathLike[str]"]) -> bytes:
    """A project name, folder or description file as the C side takes it."""
    if not isinstance(version, (str, bytes, os.PathLike)):
        raise TypeError("a version is a project name or a path")
    data = os.fsencode(version)
    if b"\0" in data:
        raise ValueError("version holds a NUL character")
    return data


def export(
    project: Union[str, "os.PathLike[str]"],
    station: Optional[str] = None,
    catalog: Optional[Union[str, "os.PathLike[str]"]] = None,
) -> Dict[str, Any]:
    """The description (a dict of the JSON document) that builds the built
    project again; of one station when station is given. With catalog (a
    catalog or description file holding blockTypes), the instances its
    types give are written as those types and the overrides that differ."""
    _, text = _call(
        "ZqHostExportTyped",
        _path(project),
        _native.text(station) if station else None,
        _path(catalog) if catalog else None,
    )
    doc: Dict[str, Any] = json.loads(text)
    return doc


def diff(a: Union[str, "os.PathLike[str]"], b: Union[str, "os.PathLike[str]"]) -> ProjectChanges:
    """The changes from version a to version b, each a built project (its
    name under the projects root or its folder) or a description file."""
    _, text = _call("ZqHostDiff", _path(a), _path(b))
    return _changes(json.loads(text))
