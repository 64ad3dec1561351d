#!/usr/bin/env python3
"""Deflates the program that the linker inlined into a lesson page.

The linker (-sSINGLE_FILE) puts the wasm into the page's script as a
base64 data: address. This takes it out, deflates it (zlib), and puts it
back in base64 as LessonWasmDeflated, a variable at the start of the same
script, which the web backend's web_glue.js inflates with the browser's
DecompressionStream: the page stays one file, a third smaller.

Usage: deflate_wasm.py PAGE"""
import base64
import re
import sys
import zlib

PREFIX = "data:application/octet-stream;base64,"


# Rewrites the page in place; fails when it holds no inlined wasm.
def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        page = f.read()
    found = re.search('"' + re.escape(PREFIX) + '([A-Za-z0-9+/=]+)"', page)
    if not found:
        sys.exit(f"{path}: no inlined wasm")
    wasm = base64.b64decode(found.group(1))
    if wasm[:4] != b"\0asm":
        sys.exit(f"{path}: the inlined data is not wasm")
    packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9)
    deflated = base64.b64encode(packer.compress(wasm) + packer.flush()).decode("ascii")
    script = page.rfind("<script>", 0, found.start())
    if script < 0:
        sys.exit(f"{path}: the wasm is not inside a <script>")
    start = script + len("<script>")
    page = (page[:start] + f'var LessonWasmDeflated="{deflated}";' + page[start:found.start()] + '""'
            + page[found.end():])
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)


main()
