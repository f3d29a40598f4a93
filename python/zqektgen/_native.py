"""Loading of the shared libraries and the C signatures the package calls.

The libraries are found in the folder named by ZQEKTGEN_LIB_DIR, else by the
system's loader (an installed libzqektgen)."""
import ctypes
import os
import threading

c_char_p = ctypes.c_char_p
c_int = ctypes.c_int
c_uint = ctypes.c_uint
c_void_p = ctypes.c_void_p
c_ushort = ctypes.c_ushort
c_ubyte = ctypes.c_ubyte
POINTER = ctypes.POINTER

_lock = threading.Lock()
_libs = None


def _load(name):
    folder = os.environ.get("ZQEKTGEN_LIB_DIR")
    candidates = [os.path.join(folder, name)] if folder else []
    candidates += [name + ".0", name]
    last = None
    for path in candidates:
        try:
            return ctypes.CDLL(path)
        except OSError as e:
            last = e
    raise OSError(f"cannot load {name} (set ZQEKTGEN_LIB_DIR to the folder that holds it): {last}")


# name: (result type, argument types)
_ZQEKTGEN = {
    "IEdalInstOpen": (c_int, [c_char_p, c_char_p]),
    "IEdalInstClose": (c_int, []),
    "IEdalInstGetInstName": (c_int, [c_ushort, c_char_p]),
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
    "EdalEngItemCheck": (c_int, [c_char_p, c_char_p, c_int]),
    "IEdalGetValidElemNoStr": (c_int, [c_char_p, c_char_p]),
    "IEdalInstGetByElemNo": (c_int, [c_char_p, c_char_p, POINTER(c_ushort), POINTER(c_int), POINTER(c_int)]),
}

_ZQHOST = {
    "ZqHostSetProjectsRoot": (None, [c_char_p]),
    "ZqHostProjectsRoot": (c_int, [c_char_p, c_int]),
    "ZqHostRefOpen": (c_void_p, [c_char_p, c_char_p, POINTER(c_uint)]),
    "ZqHostRefClose": (None, [c_void_p]),
    "ZqHostRefBegin": (c_uint, [c_void_p]),
    "ZqHostRefCommit": (c_uint, [c_void_p]),
    "ZqHostRefRollback": (c_uint, [c_void_p]),
    "ZqHostCnct": (c_int, [c_void_p, c_char_p, c_char_p, c_char_p, c_char_p, c_char_p, c_char_p, c_int, c_int,
                           POINTER(c_ubyte), POINTER(c_int), POINTER(c_int)]),
    "ZqHostCnctMeaning": (c_char_p, [c_int]),
    "ZqHostCnctRegistered": (c_int, [c_char_p, c_char_p, c_int]),
    "ZqHostInstCounts": (c_int, [c_char_p, POINTER(c_int), POINTER(c_int), POINTER(c_int)]),
    "ZqHostPath": (c_uint, [c_char_p, c_char_p, c_int, POINTER(c_char_p), c_char_p, c_int, POINTER(c_int)]),
}


class _Libs:
    def __init__(self):
        self.core = _load("libzqektgen.so")
        self.host = _load("libzqhost.so")
        self.libc = ctypes.CDLL(None)
        self.libc.free.argtypes = [c_void_p]
        self.libc.free.restype = None
        for lib, table in ((self.core, _ZQEKTGEN), (self.host, _ZQHOST)):
            for name, (restype, argtypes) in table.items():
                fn = getattr(lib, name)
                fn.restype = restype
                fn.argtypes = argtypes


def libs():
    """The loaded libraries (loaded on first use)."""
    global _libs
    with _lock:
        if _libs is None:
            _libs = _Libs()
        return _libs


def text(value):
    """A Python text as the library's single-byte NUL-terminated string."""
    if value is None:
        return None
    data = value.encode("latin-1") if isinstance(value, str) else bytes(value)
    if b"\0" in data:
        raise ValueError("text holds a NUL character")
    return data


def decode(data):
    return data.decode("latin-1")
