#!/usr/bin/env python3
"""Bundles the range page into one HTML template compiled into `arcwell`.

The page's own modules and three.js go into an import map as data: URLs, so
that the written page is one file that opens from disk with no network. The
template keeps the marker @SESSION@ where the program puts the shots' JSON.
Without three.js (web/node_modules missing) the page is bundled without it and
shows its tables and 2D views only.

usage: bundle.py WEB_DIR OUTPUT.cpp
"""
import base64
import json
import pathlib
import sys

CHUNK = 16000  # characters per literal, well under what compilers must accept
DELIMITER = "awpage"


def data_url(text):
    return "data:text/javascript;base64," + base64.b64encode(text.encode()).decode()


def main():
    web, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    three = web / "node_modules" / "three"
    imports = {}
    licence = "three.js is not bundled into this page (web/node_modules was missing at build time)."
    if (three / "build" / "three.module.min.js").exists():
        imports["three"] = data_url((three / "build" / "three.module.min.js").read_text())
        imports["three/addons/OrbitControls.js"] = data_url(
            (three / "examples" / "jsm" / "controls" / "OrbitControls.js").read_text())
        licence = "This page bundles three.js " + json.loads(
            (three / "package.json").read_text())["version"] + ":\n\n" + (three / "LICENSE").read_text()
    for module in sorted(web.glob("*.js")):
        if module.name != "main.js":
            imports["range/" + module.name] = data_url(module.read_text())

    page = (web / "index.html").read_text()
    page = page.replace("@LICENSE@", licence.replace("--", "- -"))
    page = page.replace("@STYLE@", (web / "range.css").read_text())
    page = page.replace("@IMPORTMAP@", json.dumps({"imports": imports}))
    main_js = (web / "main.js").read_text()
    if "</script" in main_js:
        sys.exit("main.js must not contain </script")
    page = page.replace("@MAIN@", main_js)

    write_if_changed(output, cpp_source(page, "page/rangePageTemplate.h", "rangePageTemplate", DELIMITER))


def cpp_source(text, header, function, delimiter):
    """C++ source of `std::string function()` returning `text`, in raw
    literals of CHUNK characters; also used by bindings/wasm/pageScripts.py."""
    if ")" + delimiter + '"' in text:
        sys.exit("the text holds the literal's delimiter")
    chunks = [text[i:i + CHUNK] for i in range(0, len(text), CHUNK)] or [""]
    lines = [
        "// Generated at build time by " + pathlib.Path(sys.argv[0]).name + ".",
        '#include "' + header + '"',
        "",
        "namespace arcwell::app {",
        "namespace {",
        "const char* const chunks[] = {",
    ]
    lines += ['R"' + delimiter + "(" + chunk + ")" + delimiter + '",' for chunk in chunks]
    lines += [
        "};",
        "}  // namespace",
        "",
        "std::string " + function + "()",
        "{",
        "    std::string text;",
        "    text.reserve(" + str(len(text.encode())) + ");",
        "    for (const char* chunk : chunks) {",
        "        text += chunk;",
        "    }",
        "    return text;",
        "}",
        "",
        "}  // namespace arcwell::app",
        "",
    ]
    return "\n".join(lines)


def write_if_changed(output, text):
    if not output.exists() or output.read_text() != text:
        output.write_text(text)


if __name__ == "__main__":
    main()
