"""Project-wide services: where projects live and which there are,
engineering name checks and the project's file paths."""
from __future__ import annotations

import ctypes
import os
from typing import List, Optional

from ._native import Text, decode, libs, required, sized_text, text
from .errors import NotFound, UnknownNameType

def set_projects_root(root: Optional[Text]) -> None:
    """Where projects live (None: back to the default)."""
    libs().host.ZqHostSetProjectsRoot(text(root, "projects root"))


def projects_root() -> str:
    """The projects root in use."""
    return sized_text(lambda buf, size: int(libs().host.ZqHostProjectsRoot(buf, size)))


def projects() -> List[str]:
    """The projects under the root, sorted: its folders, those whose names
    begin with "." aside, as the program counts them."""
    root = projects_root()
    if not os.path.isdir(root):
        return []
    return sorted(name for name in os.listdir(root)
                  if not name.startswith(".") and os.path.isdir(os.path.join(root, name)))


def check_name(name_type: str, name: str, upper: bool = False) -> Optional[str]:
    """Checks a name against a name type ("STN_NAME") or an expression of
    name types ("STN_NAME||ARA_NAME"). The checked text (folded to upper case
    when ``upper``) when valid, else None. UnknownNameType when the
    expression is malformed or names no name type of the library."""
    expr = required(name_type, "name type")
    if libs().core.ZqEngTypeExprKnown(expr) != 1:
        raise UnknownNameType(f"{name_type!r} is no name type, nor an expression of name types joined by || "
                              "and && (STN_NAME, TGN_NAME||ARA_NAME, ...)", call="ZqEngTypeExprKnown")
    buf = ctypes.create_string_buffer(required(name, "name"))
    rc = libs().core.EdalEngItemCheck(expr, buf, 1 if upper else 0)
    return decode(buf.value) if rc == 0 else None


def path(project: str, getter: str, *args: object) -> str:
    """The path that a named getter of the project file-path service gives:
    ``path("PLANT", "GetFCSRefrencePath", "FCS0101")``. Numbers may be
    given as int."""
    host = libs().host
    words = [required(a if isinstance(a, (str, bytes)) else str(a), "path argument")
             if isinstance(a, (str, bytes, int)) and not isinstance(a, bool) else _bad_arg(a) for a in args]
    argv = (ctypes.c_char_p * max(len(words), 1))(*words)
    full = ctypes.c_int()
    p, g = required(project, "project"), required(getter, "getter")
    size = 512
    while True:
        buf = ctypes.create_string_buffer(size)
        rc = host.ZqHostPath(p, g, len(words), argv, buf, size, ctypes.byref(full))
        if rc == 0x2000010A:
            raise NotFound(f"no path getter {getter!r} takes {len(words)} argument(s)", rc, getter)
        if rc != 0:
            raise NotFound(f"{getter} gives no path in project {project!r} for {list(args)!r}", rc, getter)
        if full.value < size:
            return decode(buf.value)
        size = full.value + 1


def design_info(file: str, key1: str, key2: str, field: int) -> str:
    """A field (1-based) of the record whose fields 1 and 2 are key1 and
    key2 in a design-information file; NotFound when there is none."""
    core = libs().core
    if core.EdiOpen(required(os.fspath(file), "file")) != 0:
        raise NotFound(f"design-information file {file!r} cannot be read", 1, "EdiOpen")
    try:
        # A field is never longer than the file.
        buf = ctypes.create_string_buffer(max(os.path.getsize(file) + 1, 257))
        if core.EdiGet(required(key1, "key"), required(key2, "key"), int(field), buf) != 0:
            raise NotFound(f"{file!r} has no field {field} of a record {key1!r}:{key2!r}", 1, "EdiGet")
        return decode(buf.value)
    finally:
        core.EdiClose()


def _bad_arg(value: object) -> bytes:
    raise TypeError(f"path arguments are str or int, not {type(value).__name__}")
