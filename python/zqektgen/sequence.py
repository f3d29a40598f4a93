"""What a sequence program's checker asks of the library: the general-
function connection check of a target, the VOXAL type of an item
reference, and the arguments of a user-defined VOXAL function. They run in
the library's general-function context, opened on the open station."""
from __future__ import annotations

import ctypes
from dataclasses import dataclass
from typing import List, Optional

from ._native import declare, decode, libs, required

_MAX_ARGUMENTS = 32     # ZQ_VOXAL_MAX_ARGUMENTS

_int, _text, _ptr, _int_out = ctypes.c_int, ctypes.c_char_p, ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)
declare("core", {
    "CpGfncOpenWithoutIEdal": (_int, [_text, _text, _text, _ptr]),
    "CpGfncClose": (_int, []),
    "CpGfncCnctChk": (_int, [_int, _text, _int_out]),
    "CpVoxalCnvToBType": (_int, [_int, _text, _text]),
    "CpVoxalGetType": (_int, [_int, _text, _int_out, _int_out, _int_out]),
    "CpVoxalUFncChk": (_int, [_text, _ptr, _int_out]),
})
declare("host", {
    "ZqHostGfncMeaning": (_text, [_int]),
    "ZqHostVoxalTypeMeaning": (_text, [_int]),
})


@dataclass(frozen=True)
class GfncCheck:
    """A target of a general function as the check sees it."""
    target: str
    result: int             # 0 valid
    meaning: str
    type: Optional[int]     # the item's data type code (None unless valid)

    @property
    def valid(self) -> bool:
        return self.result == 0


@dataclass(frozen=True)
class VoxalType:
    """The VOXAL type of an item reference of an instance number."""
    instance_no: int
    instance: Optional[str]     # its name (None when there is no such instance)
    block_type: str             # for another station's instance; '' for the open station's
    item_ref: str
    result: int                 # 0 found
    meaning: str
    type: Optional[int]
    write_check: bool
    dims: int

    @property
    def found(self) -> bool:
        return self.result == 0


def open_context(project: str, station: str, tables: Optional[int]) -> None:
    """The general-function context on the station already open."""
    libs().core.CpGfncOpenWithoutIEdal(required(project, "project"), required(station, "station"), None, tables)


def close_context() -> None:
    """Releases the context, and the reference tables it borrowed."""
    core = libs().core
    core.CpGfncClose()
    core.CpGfncOpenWithoutIEdal(None, None, None, None)


def gfnc_check(target: str, use_check: bool) -> GfncCheck:
    kind = ctypes.c_int(-1)
    result = libs().core.CpGfncCnctChk(1 if use_check else 0, required(target, "target"), ctypes.byref(kind))
    return GfncCheck(target, result, decode(libs().host.ZqHostGfncMeaning(result)),
                     kind.value if result == 0 else None)


def voxal_type(instance_no: int, item_ref: str) -> VoxalType:
    core = libs().core
    name, block_type = ctypes.create_string_buffer(16), ctypes.create_string_buffer(32)
    named = core.CpVoxalCnvToBType(int(instance_no), name, block_type) == 0
    ref = ctypes.create_string_buffer(required(item_ref, "item reference"))
    kind, chk, dims = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    result = core.CpVoxalGetType(int(instance_no), ref, ctypes.byref(kind), ctypes.byref(chk), ctypes.byref(dims))
    found = result == 0
    return VoxalType(int(instance_no), decode(name.value) if named else None, decode(block_type.value), item_ref,
                     result, decode(libs().host.ZqHostVoxalTypeMeaning(result)), kind.value if found else None,
                     found and chk.value != 0, dims.value if found else 0)


def voxal_function(name: str) -> Optional[List[bytes]]:
    """The 8-byte argument entries of a user-defined function; None when its
    object file is missing or malformed."""
    table = (ctypes.c_uint8 * (8 * _MAX_ARGUMENTS))()
    count = ctypes.c_int()
    if libs().core.CpVoxalUFncChk(required(name, "function"), table, ctypes.byref(count)) != 0:
        return None
    raw = bytes(table)
    return [raw[8 * i:8 * i + 8] for i in range(max(0, min(count.value, _MAX_ARGUMENTS)))]
