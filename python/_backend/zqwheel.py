"""A minimal build backend: a wheel (and an sdist) of the pure-Python package
``zqektgen``.

Only the standard library is used, so that ``pip install ./python`` works on
a machine without network access. The metadata comes from pyproject.toml's
[project] table, the version from the package's ``_version.py`` and the long
description from the README, so that each fact has one home.
"""
import ast
import base64
import hashlib
import io
import os
import tarfile
import zipfile

try:
    import tomllib
except ImportError:  # Python before 3.11
    import tomli as tomllib  # type: ignore[no-redef]

_HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_WHEEL = "Wheel-Version: 1.0\nGenerator: zqwheel\nRoot-Is-Purelib: true\nTag: py3-none-any\n"
_PACKAGE_DATA = (".py", "py.typed")


def _project():
    with open(os.path.join(_HERE, "pyproject.toml"), "rb") as f:
        return tomllib.load(f)["project"]


def _version(name):
    with open(os.path.join(_HERE, name, "_version.py"), encoding="utf-8") as f:
        tree = ast.parse(f.read())
    for node in tree.body:
        if isinstance(node, ast.Assign) and any(getattr(t, "id", None) == "__version__" for t in node.targets):
            return ast.literal_eval(node.value)
    raise RuntimeError(f"{name}/_version.py sets no __version__")


def _metadata():
    project = _project()
    name = project["name"]
    lines = [
        "Metadata-Version: 2.1",
        f"Name: {name}",
        f"Version: {_version(name)}",
        f"Summary: {project['description']}",
        f"Requires-Python: {project['requires-python']}",
    ]
    lines += [f"Classifier: {c}" for c in project.get("classifiers", [])]
    readme = project.get("readme")
    body = ""
    if readme:
        lines.append("Description-Content-Type: text/markdown")
        with open(os.path.join(_HERE, readme), encoding="utf-8") as f:
            body = f.read()
    return name, _version(name), "\n".join(lines) + "\n\n" + body


def _package_files(name):
    root = os.path.join(_HERE, name)
    for folder, _dirs, files in os.walk(root):
        for file in sorted(files):
            if file.endswith(_PACKAGE_DATA):
                path = os.path.join(folder, file)
                yield path, os.path.relpath(path, _HERE).replace(os.sep, "/")


def _record_line(arcname, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{arcname},sha256={digest},{len(data)}"


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    name, version, metadata = _metadata()
    dist_info = f"{name}-{version}.dist-info"
    target = os.path.join(metadata_directory, dist_info)
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, "METADATA"), "w", encoding="utf-8") as f:
        f.write(metadata)
    return dist_info


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    name, version, metadata = _metadata()
    dist_info = f"{name}-{version}.dist-info"
    filename = f"{name}-{version}-py3-none-any.whl"
    records = []
    with zipfile.ZipFile(os.path.join(wheel_directory, filename), "w", zipfile.ZIP_DEFLATED) as whl:
        entries = []
        for path, arc in _package_files(name):
            with open(path, "rb") as f:
                entries.append((arc, f.read()))
        entries += [(f"{dist_info}/METADATA", metadata.encode()), (f"{dist_info}/WHEEL", _WHEEL.encode())]
        for arcname, data in entries:
            whl.writestr(arcname, data)
            records.append(_record_line(arcname, data))
        records.append(f"{dist_info}/RECORD,,")
        whl.writestr(f"{dist_info}/RECORD", "\n".join(records) + "\n")
    return filename


def build_sdist(sdist_directory, config_settings=None):
    name, version, metadata = _metadata()
    base = f"{name}-{version}"
    filename = f"{base}.tar.gz"
    with tarfile.open(os.path.join(sdist_directory, filename), "w:gz") as tar:
        for rel in ("pyproject.toml", "README.md", "_backend/zqwheel.py"):
            tar.add(os.path.join(_HERE, rel), arcname=f"{base}/{rel}")
        for path, arc in _package_files(name):
            tar.add(path, arcname=f"{base}/{arc}")
        info = tarfile.TarInfo(f"{base}/PKG-INFO")
        data = metadata.encode()
        info.size = len(data)
        tar.addfile(info, io.BytesIO(data))
    return filename
