"""Engineering scripts over libzqektgen.

    import zqektgen
    zqektgen.set_projects_root("projects")
    with zqektgen.open_station("PLANT", "FCS0101") as st:
        for inst in st.instances():
            print(inst.name, [i.name for i in inst.items])
        print(st.check_connection("CNCT", "FIC100", "OUT", "TIC101.SET"))
"""
from .connections import CONNECTION_TYPES, Connection
from .errors import ConnectionRefused, StationError, ZqektgenError
from .names import check_name, path, projects_root, set_projects_root
from .station import DataItem, Instance, Label, Station, Terminal, canonical_label, convert_label
from .source import (BuildFailed, BuildResult, ConnectOutcome, RegisteredConnection, RemoveOutcome, apply_tuning_set,
                     build, connect, disconnect, registered_connections)


def open_station(project, station):
    """Opens a station of a project; use it in a ``with`` block."""
    return Station(project, station)


__all__ = [
    "BuildFailed", "BuildResult", "ConnectOutcome", "RegisteredConnection", "RemoveOutcome", "apply_tuning_set",
    "build", "connect", "disconnect", "registered_connections",
    "CONNECTION_TYPES", "Connection", "ConnectionRefused", "DataItem", "Instance", "Label", "Station", "StationError", "Terminal", "ZqektgenError",
    "canonical_label", "check_name", "convert_label", "open_station", "path", "projects_root",
    "set_projects_root",
]
