"""Project-wide services: where projects live, engineering name checks and
the project's file paths."""
import ctypes

from ._native import decode, libs, text
from .errors import ZqektgenError


def set_projects_root(root):
    """Where projects live (None: back to the default)."""
    libs().host.ZqHostSetProjectsRoot(text(root) if root is not None else None)


def projects_root() -> str:
    host = libs().host
    size = host.ZqHostProjectsRoot(None, 0) + 1
    buf = ctypes.create_string_buffer(size)
    host.ZqHostProjectsRoot(buf, size)
    return decode(buf.value)


def check_name(name_type, name, upper=False):
    """Checks a name against a name type ("STN_NAME") or an expression of
    name types ("STN_NAME||ARA_NAME"). The checked text (folded to upper case
    when ``upper``) when valid, else None."""
    buf = ctypes.create_string_buffer(text(name))
    rc = libs().core.EdalEngItemCheck(text(name_type), buf, 1 if upper else 0)
    return decode(buf.value) if rc == 0 else None


def path(project, getter, *args) -> str:
    """The path that a named getter of the project file-path service gives:
    ``path("PLANT", "GetFCSRefrencePath", "FCS0101")``."""
    host = libs().host
    argv = (ctypes.c_char_p * max(len(args), 1))(*[text(str(a)) for a in args])
    full = ctypes.c_int()
    size = 512
    while True:
        buf = ctypes.create_string_buffer(size)
        rc = host.ZqHostPath(text(project), text(getter), len(args), argv, buf, size, ctypes.byref(full))
        if rc != 0:
            raise ZqektgenError(getter, rc, f"project {project!r}")
        if full.value < size:
            return decode(buf.value)
        size = full.value + 1
