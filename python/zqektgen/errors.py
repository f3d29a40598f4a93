"""The package's exceptions: a small hierarchy whose messages say what went
wrong in plain words first; the library's code, when there is one, comes
after them and is kept in ``code``.

    ZqektgenError
        StationError            the station cannot be used as asked
            StationNotFound     the project has no such station
            DamagedFile         a project file is there but cannot be read
            ProjectBusy         another writer held the station for the whole wait
        NotFound                no such instance, label, getter, element
        ConnectionRefused       the connection analysis refused a request
        InvalidText             a text cannot be handed to the library
        UnknownNameType         a name check names no name type
        ProgramFailed           the zqektgen program failed
"""
from __future__ import annotations

from typing import TYPE_CHECKING, Optional

if TYPE_CHECKING:
    from .connections import Connection


class ZqektgenError(Exception):
    """Something the package asked of the library failed. ``code`` is the
    library's result (None when there is none), ``call`` the library call
    that gave it."""

    def __init__(self, message: str, code: Optional[int] = None, call: Optional[str] = None) -> None:
        self.code = code
        self.call = call
        self.message = message
        super().__init__(message if code is None else f"{message} (code {_code_text(code)})")


def _code_text(code: int) -> str:
    return f"{code:#x}" if code > 9 or code < -1 else str(code)


class StationError(ZqektgenError):
    """The station cannot be opened or used: another one is open (the library
    keeps one station per process), or this one is closed."""


class StationNotFound(StationError, LookupError):
    """The project, or its station, does not exist under the projects root."""


class DamagedFile(StationError):
    """A file of the project exists but the library cannot read it."""


class ProjectBusy(StationError):
    """Another writer (a program run, another script) held the station's
    reference store for as long as a registration waits for it
    (ZQ_WRITER_WAIT seconds, a minute when unset); nothing was registered."""

    def __init__(self, station: str, call: str) -> None:
        super().__init__(f"another writer holds the reference store of station {station!r}; nothing was "
                         "registered: try again when it has finished", None, call)


class NotFound(ZqektgenError, LookupError):
    """No instance, label, element or path getter of that name."""


class ConnectionRefused(ZqektgenError):
    """The connection analysis refused a request; ``code`` is its result,
    ``meaning`` what the code means, ``result`` the whole Connection."""

    def __init__(self, result: "Connection") -> None:
        self.result = result
        self.meaning = result.meaning
        target = f" -> {result.target}" if result.target else ""
        super().__init__(f"connection {result.type} {result.own}.{result.own_item}{target} refused: "
                         f"{result.meaning}", result.code, "IEdalInstGetCnct")


class InvalidText(ZqektgenError, ValueError):
    """A text holds a NUL or a character the project's code page cannot
    hold."""


class UnknownNameType(ZqektgenError, ValueError):
    """A name check's type expression names no name type."""


class ProgramFailed(ZqektgenError):
    """The zqektgen program (drawings, reports, sheets) failed; ``code`` is
    its exit status, ``stderr`` what it said."""

    def __init__(self, message: str, code: int, stderr: str) -> None:
        self.stderr = stderr
        super().__init__(f"{message}: {stderr.strip()}" if stderr.strip() else message, code, "zqektgen")
