"""A project's station opened in the library: its instances with their data
items, S-items and terminals."""
import ctypes
from dataclasses import dataclass, field
from typing import Iterator, List, Optional, Tuple

from . import connections
from ._native import decode, libs, text
from .errors import StationError, ZqektgenError

_NAME_SIZE = 9          # instance, item and terminal names: 8 characters and NUL
_open_station = None    # the library keeps one station context per process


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


def _split_list(raw):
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


class Station:
    """A station of a project, open in the library until ``close`` (or the
    end of a ``with`` block). Only one station can be open at a time."""

    def __init__(self, project, station):
        global _open_station
        if _open_station is not None:
            raise StationError("IEdalInstOpen", -1, f"station {_open_station.name} is still open")
        self.project = project
        self.name = station
        rc = libs().core.IEdalInstOpen(text(project), text(station))
        if rc != 0:
            libs().core.IEdalInstClose()
            raise StationError("IEdalInstOpen", rc, f"project {project!r}, station {station!r}")
        _open_station = self
        self._tables = None

    def close(self):
        global _open_station
        if self._tables is not None:
            self._tables.close()
            self._tables = None
        if _open_station is self:
            libs().core.IEdalInstClose()
            _open_station = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _require_open(self):
        if _open_station is not self:
            raise StationError("Station", -1, f"station {self.name} is closed")

    # ---- instances ------------------------------------------------------

    def instance_names(self) -> Iterator[Tuple[int, str]]:
        """(number, name) of every instance, in number order."""
        self._require_open()
        lib = libs().core
        buf = ctypes.create_string_buffer(_NAME_SIZE)
        for number in range(0x10000):
            if lib.IEdalInstGetInstName(number, buf) == 0:
                yield number, decode(buf.value).rstrip(" ")

    def instances(self) -> Iterator[Instance]:
        """Every instance with its items, S-items and terminals."""
        for _number, name in self.instance_names():
            yield self.instance(name)

    def instance(self, name) -> Instance:
        """One instance by name; ZqektgenError when there is none."""
        self._require_open()
        lib = libs().core
        n = text(name)
        number = ctypes.c_ushort()
        rc = lib.IEdalInstGetInstNo(n, ctypes.byref(number))
        if rc != 0:
            raise ZqektgenError("IEdalInstGetInstNo", rc, f"no instance {name!r}")
        drp = ctypes.c_ubyte()
        lib.IEdalInstGetInstDrpNo(n, ctypes.byref(drp))
        counts = [ctypes.c_int() for _ in range(3)]
        libs().host.ZqHostInstCounts(n, *(ctypes.byref(c) for c in counts))
        return Instance(name=name, number=number.value, drp=drp.value,
                        fieldbus=lib.IEdalInstCheckFB(n) == 1,
                        items=self._items(n), s_items=self._listed(lib.IEdalInstGetSItemList, n, counts[1].value),
                        terminals=self._terminals(n, counts[2].value))

    @staticmethod
    def _listed(query, n, count):
        buf = ctypes.create_string_buffer(_NAME_SIZE * max(count, 0) + 1)
        got = ctypes.c_int()
        if query(n, ctypes.byref(got), buf) != 0:
            return []
        return _split_list(buf.value)

    def _items(self, n):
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
            i = text(item)
            a1, a2 = ctypes.c_ushort(), ctypes.c_ushort()
            d1, d2 = ctypes.c_int(), ctypes.c_int()
            lib.IEdalInstGetDItemAddress(n, i, ctypes.byref(a1), ctypes.byref(a2))
            lib.IEdalInstGetDItemArrayInf(n, i, ctypes.byref(d1), ctypes.byref(d2))
            items.append(DataItem(item, (a1.value, a2.value), (d1.value, d2.value)))
        return items

    def _terminals(self, n, count):
        lib = libs().core
        out = []
        for term in self._listed(lib.IEdalInstGetTermList, n, count):
            t = text(term)
            kind, direction = ctypes.c_ubyte(), ctypes.c_ubyte()
            lib.IEdalInstGetTermType(n, t, ctypes.byref(kind))
            lib.IEdalInstGetTermDirection(n, t, ctypes.byref(direction))
            item = ctypes.create_string_buffer(_NAME_SIZE)
            data_item = decode(item.value) if lib.IEdalInstGetDataItem(n, t, item) == 0 else None
            out.append(Terminal(term, kind.value, direction.value, data_item))
        return out

    # ---- connections -------------------------------------------------------

    def _reference_tables(self):
        if self._tables is None:
            self._tables = connections.ReferenceTables(self.project, self.name)
        return self._tables

    def check_connection(self, type, own, own_item, target, direction=None, request_kind=1001,
                         kind_only=False) -> "connections.Connection":
        """Analyses a request without registering it (``kind_only``: only up
        to the connection kind). A refusal is a result, not an exception."""
        self._require_open()
        return connections.request(self._reference_tables(), self.name, type, own, own_item, target,
                                   direction, request_kind, register=False, kind_only=kind_only)

    def register_connection(self, type, own, own_item, target, direction=None,
                            request_kind=1001) -> "connections.Connection":
        """Analyses a request and registers it; ConnectionRefused (with the
        library's code) when the analysis refuses it, and then nothing is
        registered."""
        self._require_open()
        return connections.refuse_unless_accepted(
            connections.request(self._reference_tables(), self.name, type, own, own_item, target, direction,
                                request_kind, register=True))

    # ---- labels -----------------------------------------------------------

    def label(self, label):
        """The conversion of an element-number label in this station."""
        self._require_open()
        return convert_label(label)


@dataclass(frozen=True)
class Label:
    label: str
    canonical: str
    prefix: Optional[str] = None
    instance_no: Optional[int] = None
    element_no: Optional[int] = None
    sub_no: Optional[int] = None


def canonical_label(label) -> str:
    """The zero-padded canonical form (%WB116 -> %WB000116)."""
    raw = text(label)
    out = ctypes.create_string_buffer(len(raw) + 32)
    rc = libs().core.IEdalGetValidElemNoStr(raw, out)
    if rc != 0:
        raise ZqektgenError("IEdalGetValidElemNoStr", rc, f"{label!r} is not a label")
    return decode(out.value)


def convert_label(label) -> Label:
    """Canonical form and conversion into instance, element and sub-number.
    Labels other than %Z and %Y need the open station."""
    canonical = canonical_label(label)
    prefix = ctypes.create_string_buffer(8)
    inst, elem, sub = ctypes.c_ushort(), ctypes.c_int(), ctypes.c_int(-1)
    rc = libs().core.IEdalInstGetByElemNo(text(label), prefix, ctypes.byref(inst), ctypes.byref(elem),
                                          ctypes.byref(sub))
    if rc != 0:
        raise ZqektgenError("IEdalInstGetByElemNo", rc, f"{label!r} cannot be converted")
    p = decode(prefix.value)
    return Label(label, canonical, p, inst.value, elem.value, sub.value if p == "%GS" else None)
