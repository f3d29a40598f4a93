"""Values held in item bytes, decoded by the item's data type as the library
stores them; the initial values of an instance's items and the tuning
parameters resolved against them."""
from __future__ import annotations

import ctypes
import struct
from dataclasses import dataclass
from typing import Callable, Dict, List, Mapping, Optional, Sequence, Tuple, Union

from ._native import decode, libs, required
from .errors import InvalidText, NotFound

Value = Union[str, int, float, None]

# ZQHOST_VALUE_... of libzqhost: how the bytes of a type are read.
_TEXT, _INT16, _INT32, _UINT32, _FLOAT, _DOUBLE = range(6)
_FORMATS = {_INT16: "<h", _INT32: "<i", _UINT32: "<I", _FLOAT: "<f", _DOUBLE: "<d"}

#: The scale ranges the scale-derived initial values are computed from, in
#: the order of the library's record.
SCALE_NAMES = ("SH", "SL", "MSH", "MSL", "SSH", "SSL", "DSH", "DSL",
               "MSH1", "MSL1", "MSH2", "MSL2", "MSH3", "MSL3", "MSH4", "MSL4",
               "MSH5", "MSL5", "MSH6", "MSL6", "MSH7", "MSL7", "MSH8", "MSL8",
               "SRH1", "SRL1", "SRH2", "SRL2", "F1SH", "F1SL", "F2SH", "F2SL")


def decode_value(data_type: int, data: bytes) -> Value:
    """The value in ``data`` by its data type code; None for a type the
    library does not convert."""
    kind = libs().host.ZqHostValueClass(data_type)
    if kind == _TEXT:
        return decode(data.split(b"\0", 1)[0])
    fmt = _FORMATS.get(kind)
    if fmt is None:
        return None
    width = struct.calcsize(fmt)
    return struct.unpack(fmt, data[:width].ljust(width, b"\0"))[0]  # type: ignore[no-any-return]


class _ItemInit(ctypes.Structure):
    _fields_ = [("addr1", ctypes.c_uint8), ("reserved1", ctypes.c_uint8), ("addr2", ctypes.c_uint16),
                ("dataType", ctypes.c_uint8), ("elemSize", ctypes.c_uint8), ("reserved2", ctypes.c_uint8 * 2),
                ("value", ctypes.c_uint8 * 24)]


class _Scales(ctypes.Structure):
    _fields_ = [(name, ctypes.c_float) for name in SCALE_NAMES]


class _FreeField(ctypes.Structure):
    _fields_ = [("name", ctypes.c_void_p), ("value", ctypes.c_void_p)]


class _Tpfx(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char * 32), ("value", ctypes.c_uint8 * 24), ("tuneFlag", ctypes.c_int),
                ("addr1", ctypes.c_int), ("offset", ctypes.c_int), ("size", ctypes.c_int),
                ("type", ctypes.c_int), ("status", ctypes.c_int), ("parFlag", ctypes.c_int),
                ("dim1", ctypes.c_ushort), ("dim2", ctypes.c_ushort)]


assert ctypes.sizeof(_ItemInit) == 32 and ctypes.sizeof(_Scales) == 128 and ctypes.sizeof(_Tpfx) == 88


@dataclass(frozen=True)
class InitialValue:
    """The initial value of one element of a data item."""
    item: Optional[str]         # the data item at that address (None when none matches)
    index: int                  # the element's index in the item (0 for a scalar)
    address: Tuple[int, int]    # low byte of address part 1, address part 2 of the element
    type: int
    size: int
    value: Value
    raw: bytes
    from_scale: bool            # derived from the scale ranges


TUNING_CONVERTED = 0
TUNING_NOT_TUNABLE = 55


@dataclass(frozen=True)
class TuningEntry:
    """What the tuning-parameter lookup made of one name=value pair."""
    name: str
    status: int
    meaning: str
    tunable: bool
    address: Tuple[int, int]    # address part 1, byte offset
    type: int
    size: int
    value: Value                # the converted value (None unless converted)

    @property
    def converted(self) -> bool:
        return self.status in (TUNING_CONVERTED, TUNING_NOT_TUNABLE)


ItemSpan = Tuple[str, int, int, int]   # name, address part 1, address part 2, elements


def _item_at(items: Sequence[ItemSpan], addr1: int, addr2: int, size: int) -> Tuple[Optional[str], int]:
    for name, part1, part2, elements in items:
        if (part1 & 0xFF) != addr1 or addr2 < part2:
            continue
        index = (addr2 - part2) // max(size, 1)
        if index < elements:
            return name, index
    return None, 0


def initial_values(number: int, items: Sequence[ItemSpan], scales: Optional[Mapping[str, float]]) -> List[InitialValue]:
    """The entries of IEdalInstItemInit (and with ``scales`` those of
    IEdalInstItemInitSHSL) of instance ``number``."""
    lib = libs().core
    out: List[InitialValue] = []

    def collect(count_call: Callable[..., int], call: Callable[..., int], from_scale: bool, *before: object) -> None:
        count = ctypes.c_int()
        if count_call(number, ctypes.byref(count)) != 0:
            raise NotFound(f"instance number {number:#x} is not in the open station", -1, "IEdalInstItemInitCount")
        entries = (_ItemInit * (count.value + 1))()
        if call(number, *before, ctypes.byref(count), entries) != 0:
            return
        for e in entries[:count.value]:
            size = min(e.elemSize, 24)
            raw = bytes(e.value[:size])
            item, index = _item_at(items, e.addr1, e.addr2, e.elemSize)
            out.append(InitialValue(item, index, (e.addr1, e.addr2), e.dataType, e.elemSize,
                                    decode_value(e.dataType, raw), raw, from_scale))

    collect(lib.IEdalInstItemInitCount, lib.IEdalInstItemInit, False)
    if scales is not None:
        unknown = sorted(set(scales) - set(SCALE_NAMES))
        if unknown:
            raise ValueError(f"no scale range named {', '.join(unknown)}; the names are {', '.join(SCALE_NAMES)}")
        record = _Scales(**{k: float(v) for k, v in scales.items()})
        collect(lib.IEdalInstItemInitSHSLCount, lib.IEdalInstItemInitSHSL, True, ctypes.byref(record))
    return out


def scale_ranges(values: Sequence[InitialValue]) -> Dict[str, float]:
    """The scale ranges as an instance's own initial values give them: the
    values of its scalar items named like the ranges (SH, SL, ...)."""
    out: Dict[str, float] = {}
    for v in values:
        if v.item in SCALE_NAMES and v.index == 0 and isinstance(v.value, (int, float)) and not v.from_scale:
            out[v.item] = float(v.value)
    return out


def tuning(number: int, pairs: str) -> List[TuningEntry]:
    """Resolves a list of name=value pairs (divided as the library divides
    free-format texts) against the data items of instance ``number``."""
    lib, host = libs().core, libs().host
    raw = required(pairs, "pair list")
    count = ctypes.c_int()
    if lib.ENGFreeDivCount(raw, ctypes.byref(count)) != 0:
        raise MemoryError("the pair list cannot be divided")
    fields = (_FreeField * (count.value + 1))()
    if lib.ENGFreeDiv(raw, fields) != 0:
        raise MemoryError("the pair list cannot be divided")
    try:
        if any(not f.name or not ctypes.string_at(f.name) for f in fields[:count.value]):
            raise InvalidText(f"pair list {pairs!r} holds a pair without a name (pairs are NAME=VALUE,...)")
        table = (_Tpfx * (count.value + 1))()
        lib.IEdalInstItemTpfx(number, fields, table)
    finally:
        free = libs().libc.free
        for f in fields:
            free(f.name)
            free(f.value)
    entries = []
    for e in table[:count.value]:
        converted = e.status in (TUNING_CONVERTED, TUNING_NOT_TUNABLE)
        entries.append(TuningEntry(decode(e.name), e.status, decode(host.ZqHostTuningMeaning(e.status)),
                                   bool(e.tuneFlag), (e.addr1, e.offset), e.type, e.size,
                                   decode_value(e.type, bytes(e.value)) if converted else None))
    return entries
