#!/usr/bin/env python3
"""Checks the platform's layering.

1. No link-level circle among the platform's units: from `nm`, each object
   file's strong definitions and its undefined symbols give the units it
   needs; the graph must have no cycle. Prints the units bottom first.
2. Only platform/sdl includes SDL.
3. Only composition roots (the programs' main, the replay tool, tests,
   benchmarks) and the backends themselves include a backend header.

Usage: layering_check.py SOURCE_DIR OBJECT...
"""
import os
import re
import subprocess
import sys

BACKEND_HEADERS = re.compile(r'#\s*include\s+"platform/(sdl|headless|template|web)/[a-z_]+_backend\.h"')
SDL_INCLUDE = re.compile(r'#\s*include\s+[<"]SDL[^>"]*[>"]')
COMPOSITION_ROOTS = ("programs/run_in_window.cpp", "programs/run_in_page.cpp", "tools/replay/", "tests/", "bench/")
# The start-up benchmark's yardstick is a bare SDL program on purpose: it
# measures what SDL alone costs, to compare the programs' start with; the
# frame benchmark draws into SDL surfaces and windows, to compare a frame
# with one copy of the same surface.
SDL_ELSEWHERE = ("bench/startup/minimal_window.cpp", "bench/present/present_bench.cpp")


def unit(path):
    name = os.path.basename(path)
    return name[:-2] if name.endswith(".o") else name


def symbols(obj):
    out = subprocess.run(["nm", "-P", obj], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2:
            continue
        name, kind = parts[0], parts[1]
        if kind in ("T", "D", "B", "R"):
            defined.add(name)
        elif kind == "U":
            undefined.add(name)
    return defined, undefined


def check_links(objects):
    table = {unit(o): symbols(o) for o in objects}
    owner = {}
    for u, (defined, _) in table.items():
        for s in defined:
            owner[s] = u
    needs = {u: sorted({owner[s] for s in undef if s in owner and owner[s] != u})
             for u, (_, undef) in table.items()}
    order, state = [], {}

    def visit(u, path):
        if state.get(u) == "done":
            return True
        if state.get(u) == "open":
            cycle = path[path.index(u):] + [u]
            print("circle: " + " -> ".join(cycle))
            return False
        state[u] = "open"
        ok = all(visit(v, path + [u]) for v in needs[u])
        state[u] = "done"
        order.append(u)
        return ok

    ok = all(visit(u, []) for u in sorted(needs))
    if ok:
        print("units, each needing only units above it in this list:")
        for u in order:
            print(f"  {u}: {' '.join(needs[u]) or '-'}")
    return ok


def check_includes(source_dir):
    ok = True
    for top in ("platform", "framework", "programs", "tools", "tests", "bench"):
        for root, _, files in os.walk(os.path.join(source_dir, top)):
            for f in files:
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, f)
                rel = os.path.relpath(path, source_dir)
                text = open(path, encoding="utf-8").read()
                if SDL_INCLUDE.search(text) and not rel.startswith("platform/sdl/") and rel not in SDL_ELSEWHERE:
                    print(f"{rel} includes SDL")
                    ok = False
                m = BACKEND_HEADERS.search(text)
                if m and not rel.startswith(COMPOSITION_ROOTS) and not rel.startswith(f"platform/{m.group(1)}/"):
                    print(f"{rel} includes a backend header but is no composition root")
                    ok = False
    if ok:
        print("SDL only in platform/sdl (and the SDL yardstick and frame benchmarks of bench/); backend headers only in composition roots and the backends")
    return ok


def main():
    source_dir, objects = sys.argv[1], sys.argv[2:]
    links_ok = check_links(objects)
    includes_ok = check_includes(source_dir)
    return 0 if links_ok and includes_ok else 1


if __name__ == "__main__":
    sys.exit(main())
