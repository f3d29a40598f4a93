"""The package's exceptions: each carries the library's result code."""


class ZqektgenError(Exception):
    """A call of the library failed; ``code`` is its result."""

    def __init__(self, call, code, detail=""):
        self.call = call
        self.code = code
        text = f"{call} failed with {code:#x}" if code > 9 or code < -1 else f"{call} failed with {code}"
        super().__init__(f"{text}: {detail}" if detail else text)


class StationError(ZqektgenError):
    """The station cannot be opened, or another one is open."""


class ConnectionRefused(ZqektgenError):
    """The connection analysis refused a request; ``result`` holds what it
    found."""

    def __init__(self, result):
        self.result = result
        super().__init__("IEdalInstGetCnct", result.code, result.meaning)
