#!/usr/bin/env python3
"""Compiles the WebAssembly module and its JavaScript API into `arcwell` as
the page's what-if scripts: two classic <script> elements (the module, which
defines createArcwellModule, then index.js, which defines Arcwell), returned
by whatIfScripts(). Without a module (no Emscripten) whatIfScripts() is empty.

usage: pageScripts.py OUTPUT.cpp [MODULE.js API.js]
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))
from bundle import cpp_source, write_if_changed  # noqa: E402


def main():
    output = pathlib.Path(sys.argv[1])
    scripts = ""
    if len(sys.argv) == 4:
        for source in sys.argv[2:]:
            text = pathlib.Path(source).read_text()
            if "</script" in text.lower() or "<!--" in text:
                sys.exit(f"{source} cannot go inside a <script> element as it is")
            scripts += "<script>" + text + "</script>\n"
    write_if_changed(output, cpp_source(scripts, "page/whatIfScripts.h", "whatIfScripts", "awwasm"))


if __name__ == "__main__":
    main()
