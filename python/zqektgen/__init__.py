"""Engineering scripts over libzqektgen.

    import zqektgen
    zqektgen.set_projects_root("projects")
    with zqektgen.open_station("PLANT1", "FCS0101") as st:
        for inst in st.instances():
            print(inst.name, [i.name for i in inst.items])
        print(st.check_connection("CNCT", "FIC100", "OUT", "TIC101.SET"))
"""
from ._native import CODE_PAGE, library_version
from ._version import __version__
from .connections import CONNECTION_TYPES, Connection, ConnectionRow, End, Request
from .errors import (ConnectionRefused, DamagedFile, InvalidText, NotFound, ProgramFailed, ProjectBusy,
                     StationError,
                     StationNotFound, UnknownNameType, ZqektgenError)
from .names import check_name, design_info, path, projects, projects_root, set_projects_root
from .program import connect_sheet, graph, report
from .sequence import GfncCheck, VoxalType
from .source import (BuildFailed, BuildResult, ConnectOutcome, RemoveOutcome, apply_tuning_set,
                     build, connect, disconnect, registered_connections)
from .station import (DataItem, Instance, Label, PioElement, Station, Terminal, canonical_label, convert_label,
                      stations)
from .values import SCALE_NAMES, InitialValue, TuningEntry
from .versions import (BlockChange, ConnectionChange, FieldChange, ProjectChanges, StationChanges, VersionError,
                       diff, export)


def open_station(project: str, station: str) -> Station:
    """Opens a station of a project; use it in a ``with`` block."""
    return Station(project, station)


__all__ = [
    "CODE_PAGE", "CONNECTION_TYPES", "SCALE_NAMES", "__version__",
    "BuildFailed", "BuildResult", "ConnectOutcome", "Connection", "ConnectionRefused", "ConnectionRow", "DamagedFile",
    "DataItem", "End", "GfncCheck", "InitialValue", "Instance", "InvalidText", "Label", "NotFound", "PioElement",
    "ProgramFailed", "ProjectBusy", "RemoveOutcome", "Request", "Station", "StationError", "StationNotFound",
    "Terminal", "TuningEntry", "UnknownNameType", "VoxalType", "ZqektgenError",
    "apply_tuning_set", "build", "canonical_label", "check_name", "connect", "connect_sheet", "convert_label",
    "design_info", "disconnect", "graph", "library_version", "open_station", "path", "projects", "projects_root",
    "registered_connections", "report", "set_projects_root", "stations",
    "BlockChange", "ConnectionChange", "FieldChange", "ProjectChanges", "StationChanges", "VersionError", "diff",
    "export",
]
