"""Checks a plot written by `arcwell plot`: well-formed XML, an SVG root,
nothing loaded from outside, one trace per shot in each view, a landing mark
on every trace, the legend naming the shots in order with their carry and
total, the conditions, and as many published marks as given.

usage: check_svg.py FILE.svg [--published N] NAME...   (exit status 0 when all holds)
"""
import re
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def fail(message):
    print(f"{sys.argv[1]}: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    names = sys.argv[2:]
    published = 0
    if names[:1] == ["--published"]:
        published, names = int(names[1]), names[2:]
    root = ET.parse(sys.argv[1]).getroot()
    if root.tag != SVG + "svg":
        fail(f"root element is {root.tag}")
    for element in root.iter():
        for attribute, value in element.attrib.items():
            if attribute.endswith("href") and not value.startswith("#"):
                fail(f"external reference {value}")
        if element.tag in (SVG + "image", SVG + "script", SVG + "foreignObject"):
            fail(f"unexpected {element.tag}")
    for view in ("side-view", "top-view"):
        groups = [g for g in root.iter(SVG + "g") if g.get("class") == view]
        if len(groups) != 1:
            fail(f"{len(groups)} groups for the {view}")
        traces = [p for p in groups[0].iter(SVG + "path") if p.get("class") == "trace"]
        if len(traces) != len(names):
            fail(f"{len(traces)} traces in the {view} for {len(names)} shots")
        for trace in traces:
            if not trace.get("d", "").startswith("M"):
                fail(f"a trace in the {view} without path data")
        landings = [c for c in groups[0].iter(SVG + "circle") if c.get("class") == "landing"]
        if len(landings) < len(names):
            fail(f"{len(landings)} landing marks in the {view}")
    legend = [g for g in root.iter(SVG + "g") if g.get("class") == "legend"]
    if len(legend) != 1:
        fail("no legend")
    shown = [t.text for t in legend[0].iter(SVG + "text") if t.get("class") == "name"]
    if shown != names:
        fail(f"legend {shown}, expected {names}")
    numbers = [t.text for t in legend[0].iter(SVG + "text") if t.get("class") == "numbers"]
    if len(numbers) != len(names) or not all(re.fullmatch(r"carry \d+\.\d, total \d+\.\d yd", n) for n in numbers):
        fail(f"legend numbers {numbers}")
    if not any(t.get("class") == "condition" for t in legend[0].iter(SVG + "text")):
        fail("no conditions")
    marks = [p for p in root.iter(SVG + "path") if p.get("class") == "published"]
    # the legend explains each of the two kinds once
    if len(marks) != (published + 2 if published else 0):
        fail(f"{len(marks)} published marks for {published} published values")


main()
