"""Connection requests on an open station: the analysis, with or without
registration in the station's connect table."""
import ctypes
from dataclasses import dataclass
from typing import Optional

from ._native import decode, libs, text
from .errors import ConnectionRefused, ZqektgenError

CONNECTION_TYPES = ("CNCT", "CALC", "ECNC", "ACNC", "TCNC", "PRCD", "COND", "ACTN", "MTRX", "ARLNK",
                    "JMOD", "JBST", "JALM", "ALMP")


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


def meaning(code) -> str:
    return decode(libs().host.ZqHostCnctMeaning(code))


class ReferenceTables:
    """A station's reference tables as the connection entry points take them."""

    def __init__(self, project, station):
        rc = ctypes.c_uint()
        self.handle = libs().host.ZqHostRefOpen(text(project), text(station), ctypes.byref(rc))
        if not self.handle:
            raise ZqektgenError("ZqHostRefOpen", rc.value, f"station {station!r} of project {project!r}")

    def close(self):
        if self.handle:
            libs().host.ZqHostRefClose(self.handle)
            self.handle = None

    def _scope(self, call):
        rc = call(self.handle)
        if rc != 0:
            raise ZqektgenError(call.__name__, rc)

    def begin(self):
        self._scope(libs().host.ZqHostRefBegin)

    def commit(self):
        self._scope(libs().host.ZqHostRefCommit)

    def rollback(self):
        self._scope(libs().host.ZqHostRefRollback)


def request(tables, station, type, own, own_item, target, direction, request_kind, register, kind_only=False):
    """Runs one request; with ``register`` False inside a scope that is
    rolled back, so that nothing stays in the tables."""
    addr = (ctypes.c_ubyte * 24)()
    length, kind = ctypes.c_int(), ctypes.c_int()
    tables.begin()
    try:
        code = libs().host.ZqHostCnct(tables.handle, text(station), text(type), text(own), text(own_item),
                                      text(target), text(direction), request_kind, 1 if kind_only else 0, addr,
                                      ctypes.byref(length), ctypes.byref(kind))
    except BaseException:
        tables.rollback()
        raise
    keep = register and code == 0 and not kind_only
    (tables.commit if keep else tables.rollback)()
    return Connection(type, own, own_item, target, direction, code, meaning(code), kind.value,
                      bytes(addr[:max(0, min(length.value, 24))]),
                      keep and bool(libs().host.ZqHostCnctRegistered(text(type), text(target or ""), code)))


def refuse_unless_accepted(result):
    if not result.accepted:
        raise ConnectionRefused(result)
    return result
