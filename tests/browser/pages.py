"""What the browser tests share: running zqektgen and headless chromium,
reading the DOM the browser dumps, and the pixels of a screenshot.

ZQEKTGEN_BIN names the zqektgen program; CHROMIUM the browser (default
chromium)."""
import collections
import html.parser
import os
import struct
import subprocess
import tempfile
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLES = os.path.join(REPO, "samples")
BIN = os.environ.get("ZQEKTGEN_BIN", "zqektgen")
_CHROMIUM = os.environ.get("CHROMIUM", "chromium")
_BROWSER_TIMEOUT = 180   # the first start of a fresh profile can be slow


def zq(root, *args, check=0, timeout=120):
    """Runs zqektgen on the projects under root; its standard output."""
    r = subprocess.run([BIN, "--projects", root, *args], capture_output=True, text=True, timeout=timeout)
    if r.returncode != check:
        raise AssertionError("zqektgen %s: exit %d, expected %d\n%s" % (" ".join(args), r.returncode, check,
                                                                       r.stderr))
    return r.stdout


def browser(*args):
    """Runs headless chromium with a profile of its own; its standard output."""
    with tempfile.TemporaryDirectory(prefix="zqchrome-") as profile:
        r = subprocess.run([_CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                            "--user-data-dir=" + profile, *args],
                           capture_output=True, text=True, timeout=_BROWSER_TIMEOUT)
    if r.returncode != 0:
        raise AssertionError("chromium exit %d\n%s" % (r.returncode, r.stderr[-2000:]))
    return r.stdout


class Element:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent = tag, dict(attrs), parent
        self.children, self.text = [], ""

    def classes(self):
        return (self.attrs.get("class") or "").split()

    def all(self, tag=None, cls=None, **attrs):
        """Descendants by tag, class and attribute values, in document order."""
        for c in self.children:
            if ((tag is None or c.tag == tag) and (cls is None or cls in c.classes())
                    and all(c.attrs.get(k.replace("_", "-")) == v for k, v in attrs.items())):
                yield c
            yield from c.all(tag, cls, **attrs)

    def one(self, tag=None, cls=None, **attrs):
        found = list(self.all(tag, cls, **attrs))
        if len(found) != 1:
            raise AssertionError("%d elements <%s class=%s %s>" % (len(found), tag, cls, attrs))
        return found[0]

    def content(self):
        return self.text + "".join(c.content() for c in self.children)


class DomReader(html.parser.HTMLParser):
    """The serialised DOM as a tree; enough for what the browser writes."""
    VOID = {"meta", "link", "br", "hr", "img", "input", "col", "area", "base", "source", "wbr"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = self.at = Element("#document", [], None)

    def handle_starttag(self, tag, attrs):
        e = Element(tag, attrs, self.at)
        self.at.children.append(e)
        if tag not in self.VOID:
            self.at = e

    def handle_startendtag(self, tag, attrs):
        self.at.children.append(Element(tag, attrs, self.at))

    def handle_endtag(self, tag):
        e = self.at
        while e is not None and e.tag != tag:
            e = e.parent
        if e is not None and e.parent is not None:
            self.at = e.parent

    def handle_data(self, data):
        self.at.text += data


def parse(dumped):
    reader = DomReader()
    reader.feed(dumped)
    return reader.root


def load(page):
    """The DOM of the page after the browser loaded it, and its text."""
    dumped = browser("--dump-dom", "file://" + page)
    return parse(dumped), dumped


def png_pixels(path):
    """Width, height and rows of pixel tuples of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format"
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    prev, out = bytearray(stride), []
    for y in range(height):
        filt, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if filt == 1:
                line[i] = (line[i] + a) & 0xFF
            elif filt == 2:
                line[i] = (line[i] + b) & 0xFF
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        out.append([tuple(line[x:x + bpp]) for x in range(0, stride, bpp)])
        prev = line
    return width, height, out

def screenshot_colours(page, shot, width, height):
    """Takes a screenshot of the page into shot; its width, height and how
    many pixels each colour covers."""
    browser("--screenshot=" + shot, "--window-size=%d,%d" % (width, height), "file://" + page)
    width, height, pixels = png_pixels(shot)
    return width, height, collections.Counter(p for line in pixels for p in line)
