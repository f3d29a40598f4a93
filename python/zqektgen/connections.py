"""Connection requests on an open station (the analysis, with or without
registration in the station's connect table, one by one or many in one
transaction) and the connect table as registered."""
from __future__ import annotations

import ctypes
from dataclasses import dataclass
from typing import Callable, Iterable, List, Optional

from ._native import Text, decode, libs, required, text
from .errors import ConnectionRefused, ProjectBusy, StationNotFound, ZqektgenError

CONNECTION_TYPES = ("CNCT", "CALC", "ECNC", "ACNC", "TCNC", "PRCD", "COND", "ACTN", "MTRX", "ARLNK",
                    "JMOD", "JBST", "JALM", "ALMP")

_ADDRESS_SIZE = 24
_STORE_LOCKED = 0x20000406     # the reference store's code: another writer holds it
WRITER_BUSY = -2               # a registration's answer when the wait for another writer ended


@dataclass(frozen=True)
class Connection:
    """What the connection analysis made of one request."""
    type: str
    own: Optional[str]
    own_item: Optional[str]
    target: Optional[str]
    direction: Optional[str]
    code: int              # the entry point's result: 0 accepted
    meaning: str
    kind: int              # connection kind 1..25 (0 when refused before it)
    address: bytes         # the meaningful bytes of the 24-byte address record
    registered: bool

    @property
    def accepted(self) -> bool:
        return self.code == 0


@dataclass(frozen=True)
class Request:
    """One connection request, as a sheet row gives it."""
    type: str
    own: Optional[str]
    own_item: Optional[str]
    target: Optional[str]
    direction: Optional[str] = None
    request_kind: int = 1001


@dataclass(frozen=True)
class End:
    """One end of a registered connection."""
    tag: str
    label: str
    item: str


@dataclass(frozen=True)
class ConnectionRow:
    """A row of the station's connect table."""
    source: End
    destination: End
    unpaired: bool          # its opposite direction is not registered yet


def meaning(code: int) -> str:
    """What a result of the connection analysis means."""
    return decode(libs().host.ZqHostCnctMeaning(code))


class ReferenceTables:
    """A station's reference tables as the connection entry points take them."""

    def __init__(self, project: Text, station: Text) -> None:
        self.station = str(station)
        rc = ctypes.c_uint()
        self.handle: Optional[int] = libs().host.ZqHostRefOpen(required(project, "project"),
                                                               required(station, "station"), ctypes.byref(rc))
        if not self.handle:
            raise StationNotFound(f"station {station!r} of project {project!r} has no reference tables",
                                  rc.value, "ZqHostRefOpen")

    def close(self) -> None:
        if self.handle:
            libs().host.ZqHostRefClose(self.handle)
            self.handle = None

    def _scope(self, what: str, call: Callable[[Optional[int]], int]) -> None:
        rc = call(self.handle)
        if rc == _STORE_LOCKED:
            raise ProjectBusy(self.station, call.__name__)
        if rc != 0:
            raise ZqektgenError(f"the reference store cannot {what} a transaction", rc, call.__name__)

    def begin(self) -> None:
        self._scope("begin", libs().host.ZqHostRefBegin)

    def commit(self) -> None:
        self._scope("commit", libs().host.ZqHostRefCommit)

    def rollback(self) -> None:
        self._scope("roll back", libs().host.ZqHostRefRollback)

    def connect_table(self) -> List[ConnectionRow]:
        """The connect table in registration order."""
        host = libs().host
        rows, rc = ctypes.c_int(), ctypes.c_uint()
        table = host.ZqHostConnectTableRead(self.handle, ctypes.byref(rows), ctypes.byref(rc))
        if not table:
            raise ZqektgenError("the connect table cannot be read", rc.value, "ZqHostConnectTableRead")
        try:
            def field(row: int, which: int) -> str:
                size = host.ZqHostConnectTableField(table, row, which, None, 0) + 1
                buf = ctypes.create_string_buffer(max(size, 1))
                host.ZqHostConnectTableField(table, row, which, buf, size)
                return decode(buf.value)
            return [ConnectionRow(End(field(r, 0), field(r, 1), field(r, 2)),
                                         End(field(r, 3), field(r, 4), field(r, 5)),
                                         host.ZqHostConnectTableUnpaired(table, r) == 1)
                    for r in range(rows.value)]
        finally:
            host.ZqHostConnectTableFree(table)


def request(tables: ReferenceTables, station: str, r: Request, register: bool, kind_only: bool = False) -> Connection:
    """Runs one request in a transaction scope of its own, kept only when it
    is to be registered and was accepted: nothing of a refused or checked
    request stays in the tables."""
    addr = (ctypes.c_ubyte * _ADDRESS_SIZE)()
    length, kind = ctypes.c_int(), ctypes.c_int()
    args = (required(station, "station"), required(r.type, "connection type"), text(r.own, "own instance"),
            text(r.own_item, "own item"), text(r.target, "target"), text(r.direction, "direction"))
    tables.begin()
    try:
        code = libs().host.ZqHostCnct(tables.handle, *args, int(r.request_kind), 1 if kind_only else 0, addr,
                                      ctypes.byref(length), ctypes.byref(kind))
    except BaseException:
        tables.rollback()
        raise
    keep = register and code == 0 and not kind_only
    (tables.commit if keep else tables.rollback)()
    return Connection(r.type, r.own, r.own_item, r.target, r.direction, code, meaning(code), kind.value,
                      bytes(addr[:max(0, min(length.value, _ADDRESS_SIZE))]),
                      keep and bool(libs().host.ZqHostCnctRegistered(args[1], text(r.target or "", "target"), code)))


def request_all(tables: ReferenceTables, station: str, requests: Iterable[Request], dry_run: bool) -> List[Connection]:
    """Many requests in one transaction: each in a nested scope of its own,
    so a refused one leaves nothing behind; with ``dry_run`` nothing is
    kept."""
    tables.begin()
    try:
        results = [request(tables, station, r, register=not dry_run) for r in requests]
    except BaseException:
        tables.rollback()
        raise
    if dry_run:
        tables.rollback()
    else:
        tables.commit()
    return results


def refuse_unless_accepted(result: Connection) -> Connection:
    if not result.accepted:
        raise ConnectionRefused(result)
    return result
