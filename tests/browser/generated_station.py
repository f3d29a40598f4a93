"""A generated station for the page and drawing checks and their benchmark:
blocks in control loops of a few blocks each, every block reading a
transmitter and joined to its neighbours in the loop, with tags and
comments. Written as a project description and a connect sheet.

    python3 generated_station.py BLOCKS OUT.json OUT.csv [--per-block N] [--loop N]
"""
import argparse
import copy
import json
import os

_SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples", "plant.json")
STATION = "FCS0101"


def _rows(name, loop, n, per_block):
    """The connect rows of block n of a loop of blocks `loop`."""
    i = loop.index(name)
    nxt, prev = loop[(i + 1) % len(loop)], loop[i - 1]
    pio = "FT%05d" % n
    patterns = [
        ("IN", pio),
        ("OUT", nxt + ".SET"),
        ("SET", prev + ".OUT"),
        ("BIN", prev + ".PV"),
        ("SUB", nxt + ".SV"),
        ("IN", nxt + ".PV"),
        ("OUT", nxt + ".MV"),
        ("BIN", nxt + ".MV"),
    ]
    return [("CNCT", name, item, target) for item, target in patterns[:per_block]]


# Comments that mean something to Graphviz, XML or HTML, given to the first
# blocks and transmitters when asked for.
HOSTILE_COMMENTS = ["&foo; A&amp;B", "<b>bold</b> \\N \\G \\l", "tab\there\x01\x7f", "\"q\" 'a' ]]> --",
                    "{x|y} <p_IN>"]


def generate(blocks, per_block=4, loop_size=4, hostile=False):
    with open(_SAMPLE) as f:
        sample = json.load(f)
    station = next(s for s in sample["stations"] if s["name"] == STATION)
    template = next(i for i in station["instances"] if i["name"] == "FIC100")
    kept = [i for i in station["instances"] if i["name"].startswith("%")]
    instances, elements, tags, rows = [], [], [], []
    names = ["B%06d" % n for n in range(blocks)]
    for n, name in enumerate(names):
        inst = copy.deepcopy(template)
        inst["name"] = name
        inst["number"] = "0x%04X" % (0x1001 + n)
        instances.append(inst)
        tags.append({"name": name, "instance": name, "blockNo": n + 1})
        comment = "Loop %d block %d" % (n // loop_size, n % loop_size)
        if hostile and n < len(HOSTILE_COMMENTS):
            comment = HOSTILE_COMMENTS[n]
        elements.append({"tagName": name, "label": "%%BL%04d" % (n + 1), "elemKind": 1, "tagComment": comment})
        pio = "FT%05d" % n
        # node, unit, slot and channel of the transmitter's input
        elem = (1 + n // 1536) * 10000 + (1 + n // 256 % 6) * 1000 + (1 + n // 64 % 4) * 100 + 1 + n % 64
        tags.append({"name": pio, "instance": "%Z", "elemNo": elem, "text133": "Flow of block %d" % n})
        comment = "Flow transmitter %d" % n
        if hostile and n < len(HOSTILE_COMMENTS):
            comment = HOSTILE_COMMENTS[-1 - n]
        elements.append({"tagName": pio, "label": "%%Z%06d" % elem, "elemKind": 2, "pioKind": 32, "acm": 0,
                         "tagComment": comment})
    for start in range(0, blocks, loop_size):
        loop = names[start:start + loop_size]
        for name in loop:
            rows += _rows(name, loop, names.index(name), per_block)
    project = copy.deepcopy(sample)
    # The sample's block types written in: the description is written elsewhere than its catalog.
    project.pop("catalogs", None)
    project["blockTypes"] = [t for c in sample.get("catalogs", [])
                             for t in json.load(open(os.path.join(os.path.dirname(_SAMPLE), c)))["blockTypes"]]
    # The generated wiring comes as a sheet: the sample's own is left out.
    project["stations"] = [dict(station, instances=instances + kept, elements=elements, tags=tags,
                                voxalFunctions=[], connections=[], tuningSets=[])]
    for table in project["system"]["statusTables"].values():
        table[:] = [e for e in table if e.get("station") == STATION]
    return project, rows


def write(blocks, description, sheet, per_block=4, loop_size=4, hostile=False):
    project, rows = generate(blocks, per_block, loop_size, hostile)
    with open(description, "w") as f:
        json.dump(project, f)
    with open(sheet, "w") as f:
        f.write("type,own,own_item,target\n")
        for r in rows:
            f.write(",".join(r) + "\n")
    return len(rows)


if __name__ == "__main__":
    p = argparse.ArgumentParser()
    p.add_argument("blocks", type=int)
    p.add_argument("description")
    p.add_argument("sheet")
    p.add_argument("--per-block", type=int, default=4)
    p.add_argument("--loop", type=int, default=4)
    a = p.parse_args()
    print(write(a.blocks, a.description, a.sheet, a.per_block, a.loop))
