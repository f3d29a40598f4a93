"""A project's station opened in the library: its instances with their data
items, S-items and terminals, their initial values and tuning parameters,
its connections and process I/O, and element-number labels."""
from __future__ import annotations

import ctypes
import os
from dataclasses import dataclass, field
from types import TracebackType
from typing import Dict, Iterable, Iterator, List, Mapping, Optional, Tuple, Type, Union

from . import connections, sequence, values
from ._native import Text, decode, libs, required, sized_text
from .connections import Connection, ConnectionRow, Request
from .errors import DamagedFile, NotFound, StationError, StationNotFound
from .sequence import GfncCheck, VoxalType
from .values import InitialValue, TuningEntry

_NAME_SIZE = 9          # instance, item and terminal names: 8 characters and NUL
_open_station: Optional["Station"] = None    # the library keeps one station context per process


@dataclass(frozen=True)
class DataItem:
    name: str
    address: Tuple[int, int]        # data address parts 1 and 2
    dimensions: Tuple[int, int]     # (0, 0) for a scalar item


@dataclass(frozen=True)
class Terminal:
    name: str
    type: int
    direction: int
    data_item: Optional[str]        # the data item behind the terminal, if any


@dataclass(frozen=True)
class Instance:
    name: str
    number: int
    drp: int
    fieldbus: bool
    items: List[DataItem] = field(default_factory=list)
    s_items: List[str] = field(default_factory=list)
    terminals: List[Terminal] = field(default_factory=list)


@dataclass(frozen=True)
class PioElement:
    """A process I/O element of the station's element table."""
    label: str
    tag: str
    kind: int
    acm: int


@dataclass(frozen=True)
class Label:
    label: str
    canonical: str
    prefix: Optional[str] = None
    instance_no: Optional[int] = None
    element_no: Optional[int] = None
    sub_no: Optional[int] = None


def _split_list(raw: bytes) -> List[str]:
    """The names of a ':'-list, split the way the library's callers walk it."""
    lib = libs().core
    source = ctypes.create_string_buffer(raw)
    piece = ctypes.create_string_buffer(len(raw) + 1)
    names = []
    p = lib.IEdalInstGetListCut(ctypes.addressof(source), b":", piece)
    while p:
        names.append(decode(piece.value))
        p = lib.IEdalInstGetListCut(p, b":", piece)
    return names


def project_file(project: Text, station: Text, key: str) -> str:
    """The path of a project data file by its key, for a station ('' when
    the path service refuses the names)."""
    args = (required(project, "project"), required(station, "station"), required(key, "key"))
    return sized_text(lambda buf, size: int(libs().host.ZqHostProjectFile(*args, buf, size)))


def _project_folder(project: Text) -> str:
    args = (required(project, "project"), b"GetProjectTopDir")
    full = ctypes.c_int()
    return sized_text(lambda buf, size: (int(libs().host.ZqHostPath(*args, 0, None, buf, size, ctypes.byref(full))),
                                         full.value)[1])


def stations(project: Text) -> List[str]:
    """The project's stations: every station folder with an instance file,
    sorted by name."""
    probe = project_file(project, "probe", "FCINSTIMG")
    if not probe:
        raise StationNotFound(f"{project!r} is no project name")
    folder = os.path.dirname(os.path.dirname(probe))
    if not os.path.isdir(folder):
        raise StationNotFound(f"project {project!r} has no stations under {folder}")
    found = []
    for name in sorted(os.listdir(folder)):
        path = project_file(project, name, "FCINSTIMG")
        if path and os.path.isfile(path):
            found.append(name)
    return found


class Station:
    """A station of a project, open in the library until ``close`` (or the
    end of a ``with`` block). The library keeps one station open per
    process: opening a second one while the first is open raises
    StationError."""

    project: str
    name: str

    def __init__(self, project: str, station: str) -> None:
        global _open_station
        if _open_station is not None:
            raise StationError(f"station {_open_station.name!r} of project {_open_station.project!r} is open; "
                               f"close it before opening {station!r} (one station is open at a time)")
        self.project = project
        self.name = station
        p, s = required(project, "project"), required(station, "station")
        rc = libs().core.IEdalInstOpen(p, s)
        if rc != 0:
            libs().core.IEdalInstClose()
            raise self._open_failure(rc)
        _open_station = self
        self._tables: Optional[connections.ReferenceTables] = None
        self._sequence_context = False

    def _open_failure(self, rc: int) -> StationError:
        path = project_file(self.project, self.name, "FCINSTIMG")
        if not path:
            return StationNotFound(f"{self.name!r} is no station name", rc, "IEdalInstOpen")
        top = _project_folder(self.project)
        if not os.path.isdir(top):
            return StationNotFound(f"there is no project {self.project!r} under {os.path.dirname(top)}", rc,
                                   "IEdalInstOpen")
        if not os.path.isfile(path):
            known = stations(self.project) if os.path.isdir(os.path.dirname(os.path.dirname(path))) else []
            hint = f"; its stations are {', '.join(known)}" if known else ""
            return StationNotFound(f"project {self.project!r} has no station {self.name!r}{hint}", rc,
                                   "IEdalInstOpen")
        return DamagedFile(f"the instance file of station {self.name!r} cannot be read: {path}", rc,
                           "IEdalInstOpen")

    def close(self) -> None:
        global _open_station
        if self._sequence_context:
            sequence.close_context()
            self._sequence_context = False
        if self._tables is not None:
            self._tables.close()
            self._tables = None
        if _open_station is self:
            libs().core.IEdalInstClose()
            _open_station = None

    def __enter__(self) -> "Station":
        return self

    def __exit__(self, kind: Optional[Type[BaseException]], exc: Optional[BaseException],
                 tb: Optional[TracebackType]) -> None:
        self.close()

    def _require_open(self) -> None:
        if _open_station is not self:
            raise StationError(f"station {self.name!r} is closed")

    # ---- instances ------------------------------------------------------

    def instance_names(self) -> Iterator[Tuple[int, str]]:
        """(number, name) of every instance, in number order."""
        self._require_open()
        lib = libs().core
        buf = ctypes.create_string_buffer(_NAME_SIZE)
        number = ctypes.c_ushort()
        names: Dict[int, str] = {}
        index = 0
        # The station's instance list; a number listed twice stands for its
        # first entry, as the queries by number read it.
        while lib.ZqInstListEntry(index, ctypes.byref(number), buf) == 0:
            names.setdefault(number.value, decode(buf.value).rstrip(" "))
            index += 1
        return iter(sorted(names.items()))

    def instances(self) -> Iterator[Instance]:
        """Every instance with its items, S-items and terminals."""
        for _number, name in list(self.instance_names()):
            yield self.instance(name)

    def _number(self, name: str) -> Tuple[bytes, int]:
        self._require_open()
        n = required(name, "instance")
        number = ctypes.c_ushort()
        rc = libs().core.IEdalInstGetInstNo(n, ctypes.byref(number))
        if rc != 0:
            raise NotFound(f"station {self.name!r} has no instance {name!r}", rc, "IEdalInstGetInstNo")
        return n, number.value

    def instance(self, name: str) -> Instance:
        """One instance by name; NotFound when there is none."""
        n, number = self._number(name)
        lib = libs().core
        drp = ctypes.c_ubyte()
        lib.IEdalInstGetInstDrpNo(n, ctypes.byref(drp))
        counts = [ctypes.c_int() for _ in range(3)]
        libs().host.ZqHostInstCounts(n, *(ctypes.byref(c) for c in counts))
        return Instance(name=name, number=number, drp=drp.value, fieldbus=lib.IEdalInstCheckFB(n) == 1,
                        items=self._items(n), s_items=self._listed(lib.IEdalInstGetSItemList, n, counts[1].value),
                        terminals=self._terminals(n, counts[2].value))

    @staticmethod
    def _listed(query: "ctypes._NamedFuncPointer", n: bytes, count: int) -> List[str]:
        buf = ctypes.create_string_buffer(_NAME_SIZE * max(count, 0) + 1)
        got = ctypes.c_int()
        if query(n, ctypes.byref(got), buf) != 0:
            return []
        return _split_list(buf.value)

    def _items(self, n: bytes) -> List[DataItem]:
        lib = libs().core
        count = ctypes.c_int()
        raw = ctypes.c_void_p()
        if lib.IEdalInstGetDItemList2(n, ctypes.byref(count), ctypes.byref(raw)) != 0 or not raw.value:
            return []
        try:
            names = _split_list(ctypes.string_at(raw.value))
        finally:
            libs().libc.free(raw)
        items = []
        for item in names:
            i = required(item, "item")
            a1, a2 = ctypes.c_ushort(), ctypes.c_ushort()
            d1, d2 = ctypes.c_int(), ctypes.c_int()
            lib.IEdalInstGetDItemAddress(n, i, ctypes.byref(a1), ctypes.byref(a2))
            lib.IEdalInstGetDItemArrayInf(n, i, ctypes.byref(d1), ctypes.byref(d2))
            items.append(DataItem(item, (a1.value, a2.value), (d1.value, d2.value)))
        return items

    def _terminals(self, n: bytes, count: int) -> List[Terminal]:
        lib = libs().core
        out = []
        for term in self._listed(lib.IEdalInstGetTermList, n, count):
            t = required(term, "terminal")
            kind, direction = ctypes.c_ubyte(), ctypes.c_ubyte()
            lib.IEdalInstGetTermType(n, t, ctypes.byref(kind))
            lib.IEdalInstGetTermDirection(n, t, ctypes.byref(direction))
            item = ctypes.create_string_buffer(_NAME_SIZE)
            data_item = decode(item.value) if lib.IEdalInstGetDataItem(n, t, item) == 0 else None
            out.append(Terminal(term, kind.value, direction.value, data_item))
        return out

    # ---- initial values and tuning ----------------------------------------

    def initial_values(self, instance: str,
                       scales: Union[None, bool, Mapping[str, float]] = None) -> List[InitialValue]:
        """The initial values of the instance's data items, one per array
        element, each with the name of its item. ``scales`` adds the values
        derived from scale ranges: a mapping of range names (SH, SL, MSH,
        ...; values.SCALE_NAMES) to values, or True for the ranges the
        instance's own initial values of SH, SL, ... give (0 where it has
        none)."""
        _n, number = self._number(instance)
        spans = [(i.name, i.address[0], i.address[1], max(i.dimensions[0], 1) * max(i.dimensions[1], 1))
                 for i in self.instance(instance).items]
        plain = values.initial_values(number, spans, None)
        if scales is None or scales is False:
            return plain
        ranges = values.scale_ranges(plain) if scales is True else scales
        return values.initial_values(number, spans, ranges)

    def tuning(self, instance: str, pairs: str) -> List[TuningEntry]:
        """Resolves tuning pairs ("SV=50.0,MV=12.5") against the instance's
        data items: per pair its status with its meaning, address, type,
        size and converted value. Entries that do not convert are results
        (``converted`` False), not exceptions."""
        _n, number = self._number(instance)
        return values.tuning(number, pairs)

    # ---- connections -------------------------------------------------------

    def _reference_tables(self) -> connections.ReferenceTables:
        self._require_open()
        if self._tables is None:
            self._tables = connections.ReferenceTables(self.project, self.name)
        return self._tables

    def check_connection(self, type: str, own: Optional[str], own_item: Optional[str], target: Optional[str],
                         direction: Optional[str] = None, request_kind: int = 1001,
                         kind_only: bool = False) -> Connection:
        """Analyses a request without registering it (``kind_only``: only up
        to the connection kind). A refusal is a result, not an exception."""
        r = Request(type, own, own_item, target, direction, request_kind)
        return connections.request(self._reference_tables(), self.name, r, register=False, kind_only=kind_only)

    def register_connection(self, type: str, own: Optional[str], own_item: Optional[str], target: Optional[str],
                            direction: Optional[str] = None, request_kind: int = 1001) -> Connection:
        """Analyses a request and registers it; ConnectionRefused (with the
        library's code and its meaning) when the analysis refuses it, and
        then nothing is registered."""
        r = Request(type, own, own_item, target, direction, request_kind)
        return connections.refuse_unless_accepted(
            connections.request(self._reference_tables(), self.name, r, register=True))

    def register_connections(self, requests: Iterable[Request], dry_run: bool = False) -> List[Connection]:
        """Many requests as one job, in one transaction of the reference
        store: the accepted ones are registered, a refused one leaves nothing
        behind and the others go on; ``dry_run`` registers nothing. The
        result of every request, in order."""
        return connections.request_all(self._reference_tables(), self.name, requests, dry_run)

    def connections(self) -> List[ConnectionRow]:
        """The station's connect table, in registration order."""
        return self._reference_tables().connect_table()

    def pio(self, label: str) -> PioElement:
        """A process I/O element (%Z011101, %Y011101) of the station's
        element table; NotFound when the station has none of that label."""
        host = libs().host
        tables = self._reference_tables()
        raw = required(label, "label")
        tag = ctypes.create_string_buffer(64)
        length, kind, acm = ctypes.c_int(), ctypes.c_int(), ctypes.c_uint()
        rc = host.ZqHostPio(tables.handle, raw, tag, 64, ctypes.byref(length), ctypes.byref(kind), ctypes.byref(acm))
        if rc == 0 and length.value >= 64:
            tag = ctypes.create_string_buffer(length.value + 1)
            rc = host.ZqHostPio(tables.handle, raw, tag, length.value + 1, ctypes.byref(length), ctypes.byref(kind),
                                ctypes.byref(acm))
        if rc != 0:
            raise NotFound(f"station {self.name!r} has no process I/O element {label!r}", rc, "IEdalGetPioInf")
        return PioElement(label, decode(tag.value), kind.value, acm.value)

    # ---- sequence-language checks ------------------------------------------

    def _sequence(self) -> None:
        tables = self._reference_tables()
        if not self._sequence_context:
            sequence.open_context(self.project, self.name, tables.handle)
            self._sequence_context = True

    def gfnc_check(self, target: str, use_check: bool = False) -> GfncCheck:
        """A target of a general function (FIC100.PV, FIC100.MODE=AUT,
        %Z011101.PV) checked as a sequence program names it: its result with
        its meaning, and its item's data type when valid. ``use_check`` also
        asks for the item's per-use entry."""
        self._sequence()
        return sequence.gfnc_check(target, use_check)

    def voxal_type(self, instance_no: int, item_ref: str) -> VoxalType:
        """The VOXAL type of an item reference (PV, #PV, %PV, &BSTS, @MODE)
        of an instance number: 512 to 24575 are this station's, others the
        project's other stations'."""
        self._sequence()
        return sequence.voxal_type(instance_no, item_ref)

    def voxal_function(self, name: str) -> List[bytes]:
        """The 8-byte argument entries of a user-defined VOXAL function of
        the station; NotFound when its object file is missing or malformed."""
        self._sequence()
        arguments = sequence.voxal_function(name)
        if arguments is None:
            raise NotFound(f"station {self.name!r} has no readable VOXAL function {name!r}", 1, "CpVoxalUFncChk")
        return arguments

    # ---- labels -----------------------------------------------------------

    def label(self, label: str) -> Label:
        """The conversion of an element-number label in this station."""
        self._require_open()
        return convert_label(label)


def canonical_label(label: str) -> str:
    """The zero-padded canonical form (%WB116 -> %WB000116)."""
    raw = required(label, "label")
    out = ctypes.create_string_buffer(len(raw) + 32)
    rc = libs().core.IEdalGetValidElemNoStr(raw, out)
    if rc != 0:
        raise NotFound(f"{label!r} is no element-number label", rc, "IEdalGetValidElemNoStr")
    return decode(out.value)


def convert_label(label: str) -> Label:
    """Canonical form and conversion into instance, element and sub-number.
    Labels other than %Z and %Y need the open station."""
    canonical = canonical_label(label)
    prefix = ctypes.create_string_buffer(8)
    inst, elem, sub = ctypes.c_ushort(), ctypes.c_int(), ctypes.c_int(-1)
    rc = libs().core.IEdalInstGetByElemNo(required(label, "label"), prefix, ctypes.byref(inst), ctypes.byref(elem),
                                          ctypes.byref(sub))
    if rc != 0:
        where = "the open station" if _open_station is not None else "any station (no station is open)"
        raise NotFound(f"label {label!r} names no element of {where}", rc, "IEdalInstGetByElemNo")
    p = decode(prefix.value)
    return Label(label, canonical, p, inst.value, elem.value, sub.value if p == "%GS" else None)
