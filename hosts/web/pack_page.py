#!/usr/bin/env python3
"""Packs a lesson page that the linker made: its script minified, its
program deflated.

The linker (-sSINGLE_FILE) puts the wasm into the page's script as a
base64 data: address, and leaves the script's names as written. This
takes the wasm out, minifies the rest of the script with terser (names
shortened, unused code dropped, across the whole script), deflates the
wasm with zopfli (a zlib stream some 7 % smaller than zlib's own at its
best) and puts it back in base64 as LessonWasmDeflated, a variable at the
start of the same script, which the web backend's web_glue.js inflates
with the browser's DecompressionStream: the page stays one file.

Usage: pack_page.py PAGE TERSER ZOPFLI"""
import base64
import os
import re
import subprocess
import sys
import tempfile

PREFIX = "data:application/octet-stream;base64,"
# The script's names that are read from outside it, which keep their
# names: the module the page's first script starts (Module), and the
# page's side of the backend that tests and benchmarks look into.
KEPT_NAMES = ["Module", "LessonPage", "LessonWasm"]


# The script minified by terser (two passes of its compressor).
def minified(terser, script):
    kept = ",".join(KEPT_NAMES)
    return subprocess.run([terser, "--toplevel", "--compress", f"passes=2,top_retain=[{kept}]",
                           "--mangle", f"reserved=[{kept}]"],
                          input=script, capture_output=True, text=True, check=True).stdout.strip()


# The wasm as a zlib stream, deflated by zopfli.
def deflated(zopfli, wasm):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "program.wasm")
        with open(path, "wb") as f:
            f.write(wasm)
        return subprocess.run([zopfli, "--zlib", "-c", path], capture_output=True, check=True).stdout


# Rewrites the page in place; fails when it holds no inlined wasm.
def main():
    path, terser, zopfli = sys.argv[1:4]
    with open(path, encoding="utf-8") as f:
        page = f.read()
    found = re.search('"' + re.escape(PREFIX) + '([A-Za-z0-9+/=]+)"', page)
    if not found:
        sys.exit(f"{path}: no inlined wasm")
    wasm = base64.b64decode(found.group(1))
    if wasm[:4] != b"\0asm":
        sys.exit(f"{path}: the inlined data is not wasm")
    start = page.rfind("<script>", 0, found.start())
    end = page.find("</script>", found.end())
    if start < 0 or end < 0:
        sys.exit(f"{path}: the wasm is not inside a <script>")
    start += len("<script>")
    script = minified(terser, page[start:found.start()] + '""' + page[found.end():end])
    packed = base64.b64encode(deflated(zopfli, wasm)).decode("ascii")
    page = page[:start] + f'var LessonWasmDeflated="{packed}";' + script + page[end:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)


main()
