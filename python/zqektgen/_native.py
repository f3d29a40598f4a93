"""Loading of the shared libraries, the C signatures the package calls, and
the texts that cross the boundary.

The libraries are found in the folder named by ZQEKTGEN_LIB_DIR, else by the
system's loader (an installed libzqektgen). Every text goes to the library
in the project's code page, UTF-8 (the code page ``build`` writes project
files in), and the library steps through texts by the same code page.

A module of the package that calls further C functions declares their
signatures with ``declare`` beside its calls, reaches them through
``libs().core`` and ``libs().host``, converts its texts with ``text`` /
``required`` and ``decode``, and raises the exceptions of ``errors``."""
from __future__ import annotations

import ctypes
import os
import threading
from typing import Any, Callable, Dict, List, Optional, Tuple, Union

from .errors import InvalidText

c_char_p = ctypes.c_char_p
c_int = ctypes.c_int
c_uint = ctypes.c_uint
c_void_p = ctypes.c_void_p
c_ushort = ctypes.c_ushort
c_ubyte = ctypes.c_ubyte
POINTER = ctypes.POINTER

#: The code page of project texts (libzqhost's ZqHostUseProjectCodePage
#: chooses it in the library and answers its number, 65001).
CODE_PAGE = "utf-8"
_CODE_PAGE_ID = 65001

_lock = threading.Lock()
_libs: Optional["_Libs"] = None

Text = Union[str, bytes]
#: A C signature: (result type, argument types), as ctypes takes them.
Signature = Tuple[Any, List[Any]]


def _load(name: str) -> ctypes.CDLL:
    folder = os.environ.get("ZQEKTGEN_LIB_DIR")
    candidates = [os.path.join(folder, name)] if folder else []
    candidates += [name + ".0", name]
    last: Optional[OSError] = None
    for path in candidates:
        try:
            return ctypes.CDLL(path)
        except OSError as e:
            last = e
    raise OSError(f"cannot load {name} (set ZQEKTGEN_LIB_DIR to the folder that holds it): {last}")


# name: (result type, argument types)
_ZQEKTGEN: Dict[str, Signature] = {
    "ZqektgenVersion": (c_char_p, []),
    "IEdalInstOpen": (c_int, [c_char_p, c_char_p]),
    "IEdalInstClose": (c_int, []),
    "ZqInstListEntry": (c_int, [c_int, POINTER(c_ushort), c_char_p]),
    "IEdalInstGetInstNo": (c_int, [c_char_p, POINTER(c_ushort)]),
    "IEdalInstGetInstDrpNo": (c_int, [c_char_p, POINTER(c_ubyte)]),
    "IEdalInstCheckFB": (c_int, [c_char_p]),
    "IEdalInstGetListCut": (c_void_p, [c_void_p, ctypes.c_char, c_char_p]),
    "IEdalInstGetDItemList2": (c_int, [c_char_p, POINTER(c_int), POINTER(c_void_p)]),
    "IEdalInstGetSItemList": (c_int, [c_char_p, POINTER(c_int), c_char_p]),
    "IEdalInstGetTermList": (c_int, [c_char_p, POINTER(c_int), c_char_p]),
    "IEdalInstGetDItemAddress": (c_int, [c_char_p, c_char_p, POINTER(c_ushort), POINTER(c_ushort)]),
    "IEdalInstGetDItemArrayInf": (c_int, [c_char_p, c_char_p, POINTER(c_int), POINTER(c_int)]),
    "IEdalInstGetTermType": (c_int, [c_char_p, c_char_p, POINTER(c_ubyte)]),
    "IEdalInstGetTermDirection": (c_int, [c_char_p, c_char_p, POINTER(c_ubyte)]),
    "IEdalInstGetDataItem": (c_int, [c_char_p, c_char_p, c_char_p]),
    "IEdalInstItemInitCount": (c_int, [c_ushort, POINTER(c_int)]),
    "IEdalInstItemInit": (c_int, [c_ushort, POINTER(c_int), c_void_p]),
    "IEdalInstItemInitSHSLCount": (c_int, [c_ushort, POINTER(c_int)]),
    "IEdalInstItemInitSHSL": (c_int, [c_ushort, c_void_p, POINTER(c_int), c_void_p]),
    "ENGFreeDivCount": (c_int, [c_char_p, POINTER(c_int)]),
    "ENGFreeDiv": (c_int, [c_char_p, c_void_p]),
    "IEdalInstItemTpfx": (c_int, [c_ushort, c_void_p, c_void_p]),
    "EdalEngItemCheck": (c_int, [c_char_p, c_char_p, c_int]),
    "ZqEngTypeExprKnown": (c_int, [c_char_p]),
    "EdiOpen": (c_int, [c_char_p]),
    "EdiGet": (c_int, [c_char_p, c_char_p, c_int, c_char_p]),
    "EdiClose": (c_int, []),
    "IEdalGetValidElemNoStr": (c_int, [c_char_p, c_char_p]),
    "IEdalInstGetByElemNo": (c_int, [c_char_p, c_char_p, POINTER(c_ushort), POINTER(c_int), POINTER(c_int)]),
}

_ZQHOST: Dict[str, Signature] = {
    "ZqHostUseProjectCodePage": (c_uint, []),
    "ZqHostSetProjectsRoot": (None, [c_char_p]),
    "ZqHostProjectsRoot": (c_int, [c_char_p, c_int]),
    "ZqHostProjectFile": (c_int, [c_char_p, c_char_p, c_char_p, c_char_p, c_int]),
    "ZqHostRefOpen": (c_void_p, [c_char_p, c_char_p, POINTER(c_uint)]),
    "ZqHostRefClose": (None, [c_void_p]),
    "ZqHostRefBegin": (c_uint, [c_void_p]),
    "ZqHostRefCommit": (c_uint, [c_void_p]),
    "ZqHostRefRollback": (c_uint, [c_void_p]),
    "ZqHostCnct": (c_int, [c_void_p, c_char_p, c_char_p, c_char_p, c_char_p, c_char_p, c_char_p, c_int, c_int,
                           POINTER(c_ubyte), POINTER(c_int), POINTER(c_int)]),
    "ZqHostCnctMeaning": (c_char_p, [c_int]),
    "ZqHostConnectTableRead": (c_void_p, [c_void_p, POINTER(c_int), POINTER(c_uint)]),
    "ZqHostConnectTableField": (c_int, [c_void_p, c_int, c_int, c_char_p, c_int]),
    "ZqHostConnectTableUnpaired": (c_int, [c_void_p, c_int]),
    "ZqHostConnectTableFree": (None, [c_void_p]),
    "ZqHostPio": (c_int, [c_void_p, c_char_p, c_char_p, c_int, POINTER(c_int), POINTER(c_int), POINTER(c_uint)]),
    "ZqHostValueClass": (c_int, [c_int]),
    "ZqHostTuningMeaning": (c_char_p, [c_int]),
    "ZqHostCnctRegistered": (c_int, [c_char_p, c_char_p, c_int]),
    "ZqHostInstCounts": (c_int, [c_char_p, POINTER(c_int), POINTER(c_int), POINTER(c_int)]),
    "ZqHostPath": (c_uint, [c_char_p, c_char_p, c_int, POINTER(c_char_p), c_char_p, c_int, POINTER(c_int)]),
    "ZqHostExport": (c_int, [c_char_p, c_char_p, POINTER(c_void_p), POINTER(c_void_p)]),
    "ZqHostExportTyped": (c_int, [c_char_p, c_char_p, c_char_p, POINTER(c_void_p), POINTER(c_void_p)]),
    "ZqHostDiff": (c_int, [c_char_p, c_char_p, POINTER(c_void_p), POINTER(c_void_p)]),
}


class _Libs:
    def __init__(self) -> None:
        self.core = _load("libzqektgen.so")
        self.host = _load("libzqhost.so")
        self.libc = ctypes.CDLL(None)
        self.libc.free.argtypes = [c_void_p]
        self.libc.free.restype = None
        for lib, table in ((self.core, _ZQEKTGEN), (self.host, _ZQHOST)):
            self.apply(lib, table)
        # The library compares and steps through names by its code page; it
        # must be the one the package encodes in.
        if self.host.ZqHostUseProjectCodePage() != _CODE_PAGE_ID:
            raise OSError(f"the library cannot step through texts in {CODE_PAGE}")

    @staticmethod
    def apply(lib: ctypes.CDLL, table: Dict[str, Signature]) -> None:
        for name, (restype, argtypes) in table.items():
            fn = getattr(lib, name)
            fn.restype = restype
            fn.argtypes = argtypes


def declare(library: str, table: Dict[str, Signature]) -> None:
    """Adds C signatures of ``library`` ("core": libzqektgen, "host":
    libzqhost), so that a module of the package keeps the signatures of the
    calls it makes beside them; applied at once when the libraries are
    loaded already."""
    tables = {"core": _ZQEKTGEN, "host": _ZQHOST}
    if library not in tables:
        raise ValueError(f"no library {library!r}: core or host")
    with _lock:
        tables[library].update(table)
        if _libs is not None:
            _Libs.apply(getattr(_libs, library), table)


def libs() -> _Libs:
    """The loaded libraries (loaded on first use)."""
    global _libs
    with _lock:
        if _libs is None:
            _libs = _Libs()
        return _libs


def text(value: Optional[Text], what: str = "text") -> Optional[bytes]:
    """A Python text as the library's NUL-terminated string in the project's
    code page; None stays None. ``what`` names the argument in errors."""
    if value is None:
        return None
    if isinstance(value, str):
        try:
            data = value.encode(CODE_PAGE, "surrogateescape")
        except UnicodeEncodeError as e:
            raise InvalidText(f"{what} {value!r} cannot be written in the project's code page "
                              f"({CODE_PAGE}): {e.reason} at position {e.start}") from None
    elif isinstance(value, (bytes, bytearray)):
        data = bytes(value)
    else:
        raise TypeError(f"{what} must be a str, not {type(value).__name__}")
    if b"\0" in data:
        raise InvalidText(f"{what} {value!r} holds a NUL character")
    return data


def required(value: Text, what: str) -> bytes:
    """As ``text``, for an argument that may not be None."""
    data = text(value, what)
    if data is None:
        raise TypeError(f"{what} must be a str, not None")
    return data


def decode(data: Optional[bytes]) -> str:
    """A text of the library as Python text; bytes that are not valid in the
    code page survive a round trip back into the library."""
    return (data or b"").decode(CODE_PAGE, "surrogateescape")


def sized_text(fill: Callable[[Optional[ctypes.Array[ctypes.c_char]], int], int], first: int = 256) -> str:
    """A text that a call copies into a buffer, cut to fit, answering its
    full length: grown until it fits."""
    size = first
    while True:
        buf = ctypes.create_string_buffer(size)
        full = fill(buf, size)
        if full < size:
            return decode(buf.value)
        size = full + 1


def library_version() -> str:
    """The version of the loaded libzqektgen."""
    return decode(libs().core.ZqektgenVersion())
