#!/usr/bin/env python3
"""The include directions of the house, checked: each room names the rooms
its files may include (quoted includes only; system headers are free). A
room not listed here fails the check, so a new one is placed on purpose.

Usage: check_includes.py SOURCE_DIR   (exit 1 listing every include that
points the wrong way)
"""
import pathlib
import re
import sys

# room: the rooms it may include, itself included. Layers point one way:
# runtime and numeric at the bottom, then tables, the phases (never each
# other), the driver, the C++ API, the front ends on top.
ROOMS = {
    "src/runtime": {"runtime", "Arcwell.h"},  # the C interface's records
    "src/numeric": {"numeric", "runtime"},
    "src/tables": {"tables", "runtime"},
    "src/flight": {"flight", "numeric", "tables", "runtime"},
    "src/bounce": {"bounce", "numeric", "tables", "runtime"},
    "src/roll": {"roll", "numeric", "tables", "runtime"},
    "src/driver": {"driver", "flight", "bounce", "roll", "tables", "numeric", "runtime",
                   "Arcwell.h"},
    "src/api": {"api", "driver", "runtime", "arcwell"},
    "src/embed": {"arcwell"},
    "include/arcwell": {"arcwell"},
    "apps/arcwell/io": {"io", "arcwell"},
    "apps/arcwell/connect": {"connect", "io", "arcwell"},
    "apps/arcwell/page": {"page", "io", "arcwell"},
    "apps/arcwell/commands": {"commands", "connect", "page", "io", "arcwell"},
    "apps/arcwell": {"commands", "connect", "page", "io", "arcwell"},  # main.cpp
    "python/src": {"", "arcwell"},            # its own files by bare name
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def room_of(path, root):
    relative = path.relative_to(root).parent.as_posix()
    return relative if relative in ROOMS else None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    wrong = []
    for top in ("src", "include/arcwell", "apps/arcwell", "python/src"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in (".h", ".hpp", ".cpp", ".c"):
                continue
            room = room_of(path, root)
            if room is None:
                wrong.append(f"{path.relative_to(root)}: in no room of tools/check_includes.py")
                continue
            for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
                first = target.split("/")[0] if "/" in target else ""
                if target == "Arcwell.h":
                    first = "Arcwell.h"
                if first not in ROOMS[room]:
                    wrong.append(f"{path.relative_to(root)}: includes \"{target}\", "
                                 f"which {room} may not")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
