"""A minimal build backend: a wheel of the pure-Python package ``zqektgen``.

Only the standard library is used, so that ``pip install ./python`` works on
a machine without network access.
"""
import base64
import hashlib
import io
import os
import tarfile
import zipfile

NAME = "zqektgen"
VERSION = "0.1.0"
_HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_DIST_INFO = f"{NAME}-{VERSION}.dist-info"
_METADATA = (
    "Metadata-Version: 2.1\n"
    f"Name: {NAME}\n"
    f"Version: {VERSION}\n"
    "Summary: Engineering scripts over libzqektgen\n"
    "Requires-Python: >=3.8\n"
)
_WHEEL = "Wheel-Version: 1.0\nGenerator: zqwheel\nRoot-Is-Purelib: true\nTag: py3-none-any\n"


def _package_files():
    root = os.path.join(_HERE, NAME)
    for folder, _dirs, files in os.walk(root):
        for name in sorted(files):
            if name.endswith(".py"):
                path = os.path.join(folder, name)
                yield path, os.path.relpath(path, _HERE).replace(os.sep, "/")


def _record_line(arcname, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{arcname},sha256={digest},{len(data)}"


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    target = os.path.join(metadata_directory, _DIST_INFO)
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, "METADATA"), "w") as f:
        f.write(_METADATA)
    return _DIST_INFO


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    filename = f"{NAME}-{VERSION}-py3-none-any.whl"
    records = []
    with zipfile.ZipFile(os.path.join(wheel_directory, filename), "w", zipfile.ZIP_DEFLATED) as whl:
        entries = [(arc, open(path, "rb").read()) for path, arc in _package_files()]
        entries += [(f"{_DIST_INFO}/METADATA", _METADATA.encode()), (f"{_DIST_INFO}/WHEEL", _WHEEL.encode())]
        for arcname, data in entries:
            whl.writestr(arcname, data)
            records.append(_record_line(arcname, data))
        records.append(f"{_DIST_INFO}/RECORD,,")
        whl.writestr(f"{_DIST_INFO}/RECORD", "\n".join(records) + "\n")
    return filename


def build_sdist(sdist_directory, config_settings=None):
    base = f"{NAME}-{VERSION}"
    filename = f"{base}.tar.gz"
    with tarfile.open(os.path.join(sdist_directory, filename), "w:gz") as tar:
        for rel in ("pyproject.toml", "README.md", "_backend/zqwheel.py"):
            tar.add(os.path.join(_HERE, rel), arcname=f"{base}/{rel}")
        for path, arc in _package_files():
            tar.add(path, arcname=f"{base}/{arc}")
        info = tarfile.TarInfo(f"{base}/PKG-INFO")
        data = _METADATA.encode()
        info.size = len(data)
        tar.addfile(info, io.BytesIO(data))
    return filename
