#!/usr/bin/env python3
"""Checks the platform's layering.

1. No link-level circle among the platform's units: from `nm`, each object
   file's strong definitions and its undefined symbols give the units it
   needs; the graph must have no cycle. Prints the units bottom first.
2. Only platform/backends/sdl includes SDL.
3. Only composition roots (the hosts, tests, benchmarks) and the backends
   themselves include a backend header, and a host only its own backend's.
4. The framework and the lessons include only each other and the
   platform's public headers (platform/include): no core internals, no
   real-time part, no backend and no host.

Usage: layering_check.py SOURCE_DIR OBJECT...
"""
import os
import re
import subprocess
import sys

BACKEND_HEADERS = re.compile(r'#\s*include\s+"platform/(sdl|headless|template|web)/[a-z_]+_backend\.h"')
SDL_INCLUDE = re.compile(r'#\s*include\s+[<"]SDL[^>"]*[>"]')
COMPOSITION_ROOTS = ("hosts/", "tests/", "bench/")
# The backend each host puts its lessons on.
HOST_BACKENDS = {"window": "sdl", "web": "web", "replay": "headless"}
QUOTED_INCLUDE = re.compile(r'#\s*include\s+"([^"]+)"')
# The start-up benchmark's yardstick is a bare SDL program on purpose: it
# measures what SDL alone costs, to compare the programs' start with; the
# frame benchmark draws into SDL surfaces and windows, to compare a frame
# with one copy of the same surface; the speaker benchmark times SDL's own
# opening and closing of an audio device, the work of the speaker's thread.
SDL_ELSEWHERE = ("bench/startup/minimal_window.cpp", "bench/present/present_bench.cpp",
                 "bench/speaker/speaker_bench.cpp")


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


def sources(source_dir, tops):
    """Yields (path relative to SOURCE_DIR, text) of every C++ file under TOPS."""
    for top in tops:
        for root, _, files in os.walk(os.path.join(source_dir, top)):
            for f in files:
                if f.endswith((".cpp", ".h", ".in")):
                    path = os.path.join(root, f)
                    yield os.path.relpath(path, source_dir), open(path, encoding="utf-8").read()


def check_includes(source_dir):
    ok = True
    public = {"platform/" + f for f in os.listdir(os.path.join(source_dir, "platform/include/platform"))}
    for rel, text in sources(source_dir, ("platform", "framework", "lessons", "hosts", "tools", "tests", "bench")):
        if SDL_INCLUDE.search(text) and not rel.startswith("platform/backends/sdl/") and rel not in SDL_ELSEWHERE:
            print(f"{rel} includes SDL")
            ok = False
        for m in BACKEND_HEADERS.finditer(text):
            backend = m.group(1)
            if rel.startswith(f"platform/backends/{backend}/"):
                continue
            if not rel.startswith(COMPOSITION_ROOTS):
                print(f"{rel} includes a backend header but is no composition root")
                ok = False
            elif rel.startswith("hosts/") and HOST_BACKENDS.get(rel.split("/")[1]) != backend:
                print(f"{rel} includes the {backend} backend, which is not its host's")
                ok = False
        if rel.startswith(("framework/", "lessons/")):
            for header in QUOTED_INCLUDE.findall(text):
                if not header.startswith(("framework/", "lessons/")) and header not in public:
                    print(f"{rel} includes {header}: a lesson or the framework includes only the platform's public headers")
                    ok = False
    if ok:
        print("SDL only in platform/backends/sdl (and the SDL yardstick, frame and speaker benchmarks of bench/); "
              "backend headers only in the backends, tests, benchmarks and their own host; "
              "the framework and the lessons on the platform's public headers only")
    return ok


def main():
    source_dir, objects = sys.argv[1], sys.argv[2:]
    links_ok = check_links(objects)
    includes_ok = check_includes(source_dir)
    return 0 if links_ok and includes_ok else 1


if __name__ == "__main__":
    sys.exit(main())
