"""The package's version: its one home, read by the build backend too."""
__version__ = "0.1.0"
