#!/usr/bin/env python3
"""Keeps the includes of src/ to the layer order of src/layers.txt.

  layers.py SRC            checks the tree; prints one line per fault, exits 1 on any
  layers.py --self-test SRC  checks SRC, then a copy of it with faults planted, and
                             fails unless the first is clean and each fault is named

Faults: an include of a folder above the file's own, beside it on its line, or missing
from the order, or outside the reach that its line names; an engine file including a game
folder; a game file including SDL, SQLite, OpenSSL, curl, libpq or Boost (the engine wraps
them; the server alone has its own store and HTTP); and a cycle among the layers the
includes connect.
"""
import pathlib
import re
import shutil
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SYSTEM_LIBS = re.compile(r'^(SDL[^/]*(/|$)|SDL2/|sqlite3\.h$|openssl/|curl/|libpq-fe\.h$|boost/)')
# Libraries a layer outside the engine uses itself: the server's store and HTTP.
OWN_LIBS = {"server": re.compile(r'^(sqlite3\.h$|libpq-fe\.h$|boost/)')}
ENGINE = "engine"


def read_order(src):
    """The names of the order, for each the number of its line (0 is the top): the names
    on one line share it, and the reach of those whose line limits it ("name: a b")."""
    lines = (line.split("#")[0].strip() for line in (src / "layers.txt").read_text().splitlines())
    rows, reach = [], {}
    for line in (line for line in lines if line):
        names, colon, limits = line.partition(":")
        rows.append(names.split())
        if colon:
            for name in names.split():
                reach[name] = set(limits.split())
    order = [name for names in rows for name in names]
    rank = {name: row for row, names in enumerate(rows) for name in names}
    faults = [f"layers.txt: {name} is listed twice" for name in sorted({n for n in order if order.count(n) > 1})]
    faults += [f"layers.txt: {name} names no folder of src/" for name in order if not (src / name).is_dir()]
    listed = {name.split("/")[0] for name in order}
    faults += [f"src/{d.name} is not in layers.txt" for d in sorted(src.iterdir()) if d.is_dir() and d.name not in listed]
    faults += [f"layers.txt: {name} may reach {other}, which is not listed" for name in reach
               for other in sorted(reach[name]) if other not in order]
    return order, rank, reach, faults


def layer_of(path, order):
    """The longest line of the order that path (relative to src/) lies in, or None."""
    best = None
    for name in order:
        if (path == name or path.startswith(name + "/")) and (best is None or len(name) > len(best)):
            best = name
    return best


def check(src):
    src = pathlib.Path(src)
    order, rank, reach, faults = read_order(src)
    folders = {d.name for d in src.iterdir() if d.is_dir()}
    edges = {}  # (from layer, to layer) -> the first include that makes it
    for file in sorted(p for p in src.rglob("*") if p.is_file() and p.suffix != ".txt"):
        rel = file.relative_to(src).as_posix()
        in_engine = rel.startswith(ENGINE + "/")
        own = layer_of(rel, order) if "/" in rel else None  # main.cpp: above everything
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            where, target = f"src/{rel}:{number}", match.group(2)
            head = target.split("/")[0]
            if head not in folders:
                own_libs = OWN_LIBS.get(layer_of(rel, order) or "")
                if not in_engine and SYSTEM_LIBS.match(target) and not (own_libs and own_libs.match(target)):
                    faults.append(f"{where}: game code includes {target}; only the engine may use that library")
                continue
            if in_engine and head != ENGINE:
                faults.append(f"{where}: the engine includes the game folder {head} ({target})")
                continue
            theirs = layer_of(target, order)
            if own is None and "/" in rel:
                faults.append(f"{where}: the folder of this file is not in layers.txt")
            elif theirs is None:
                faults.append(f"{where}: the folder of {target} is not in layers.txt")
            elif own is not None and theirs != own:
                edges.setdefault((own, theirs), where)
                if rank[theirs] < rank[own]:
                    faults.append(f"{where}: {own} includes {target}, but {theirs} is above {own} in layers.txt")
                elif rank[theirs] == rank[own]:
                    faults.append(f"{where}: {own} includes {target}, but {theirs} is beside {own} in layers.txt")
                elif own in reach and theirs not in reach[own]:
                    faults.append(f"{where}: {own} includes {target}, but {own} reaches only "
                                  f"{', '.join(sorted(reach[own]))}")
    faults += [f"cycle among layers: {' -> '.join(cycle)} (first include: {edges[cycle[0], cycle[1]]})"
               for cycle in cycles(edges)]
    return faults


def cycles(edges):
    """For each group of layers that reach one another, the shortest closed path from the
    first of them."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)

    def path(start, goal):  # breadth first, so the shortest
        parents, frontier = {}, [start]
        while frontier:
            nxt = []
            for node in frontier:
                for step in sorted(graph.get(node, ())):
                    if step not in parents:
                        parents[step] = node
                        nxt.append(step)
            if goal in parents:
                trail = [goal]
                while trail[-1] != start or len(trail) == 1:
                    trail.append(parents[trail[-1]])
                return trail[::-1]
            frontier = nxt
        return None

    found, covered = [], set()
    for layer in sorted(graph):
        loop = None if layer in covered else path(layer, layer)
        if loop:
            found.append(loop)
            covered.update(other for other in graph if path(layer, other) and path(other, layer))
    return found


# The self-test's cases: the files planted into a copy of the tree (a text of None adds
# the line on top of the file already there) and what the report must say for them.
CASES = [
    ({"framework/PlantedUp.h": '#pragma once\n#include "ui/UIController.h"\n'},
     ["src/framework/PlantedUp.h:2: framework includes ui/UIController.h, but ui is above framework",
      "cycle among layers: framework -> ui -> framework (first include: src/framework/PlantedUp.h:2)"]),
    ({"board/PlantedUp.cpp": '#include "board/Board.h"\n#include "framework/Controllers.h"\n'},
     ["src/board/PlantedUp.cpp:2: board includes framework/Controllers.h, but framework is above board",
      "cycle among layers: board -> framework -> board"]),
    ({"persistence/PlantedBeside.h": '#pragma once\n#include "sound/SoundController.h"\n',
      "sound/PlantedBeside.cpp": '#include "sound/SoundController.h"\n#include "persistence/DataController.h"\n'},
     ["src/persistence/PlantedBeside.h:2: persistence includes sound/SoundController.h, but sound is beside "
      "persistence",
      "src/sound/PlantedBeside.cpp:2: sound includes persistence/DataController.h, but persistence is beside sound",
      "cycle among layers: persistence -> sound -> persistence (first include: src/persistence/PlantedBeside.h:2)"]),
    ({"server/PlantedReach.cpp": '#include <sqlite3.h>\n#include <boost/asio.hpp>\n#include "board/Board.h"\n'
      '#include "engine/headless/HeadlessPlatform.h"\n#include "framework/Controllers.h"\n#include <SDL.h>\n',
      "app/PlantedServer.h": '#include "server/HttpServer.h"\n',
      "sound/PlantedStore.cpp": "#include <libpq-fe.h>\n#include <boost/beast.hpp>\n"},
     ["src/server/PlantedReach.cpp:4: server includes engine/headless/HeadlessPlatform.h, but server reaches only",
      "src/server/PlantedReach.cpp:5: server includes framework/Controllers.h, but server reaches only",
      "src/server/PlantedReach.cpp:6: game code includes SDL.h",
      "src/app/PlantedServer.h:1: app includes server/HttpServer.h, but server is above app",
      "src/sound/PlantedStore.cpp:1: game code includes libpq-fe.h",
      "src/sound/PlantedStore.cpp:2: game code includes boost/beast.hpp"]),
    ({"engine/core/PlantedGame.h": '#include "engine/core/Debug.h"\n#include "board/Board.h"\n'},
     ["src/engine/core/PlantedGame.h:2: the engine includes the game folder board"]),
    ({"sound/PlantedLibs.cpp": "#include <SDL.h>\n#include <SDL2/SDL_mixer.h>\n#include <sqlite3.h>\n"
      "#include <openssl/evp.h>\n#include <curl/curl.h>\n"},
     [f"src/sound/PlantedLibs.cpp:{n}: game code includes {lib}" for n, lib in
      enumerate(["SDL.h", "SDL2/SDL_mixer.h", "sqlite3.h", "openssl/evp.h", "curl/curl.h"], 1)]),
    ({"main.cpp": None}, ["src/main.cpp:1: game code includes SDL.h"]),
    ({"tools/Planted.h": '#include "app/Program.h"\n', "app/PlantedUnlisted.h": '#include "tools/Planted.h"\n'},
     ["src/tools is not in layers.txt",
      "src/app/PlantedUnlisted.h:1: the folder of tools/Planted.h is not in layers.txt",
      "src/tools/Planted.h:1: the folder of this file is not in layers.txt"]),
]


def self_test(src):
    faults = check(src)
    if faults:
        print("\n".join(faults))
        return 1
    failed = False
    for files, expected in CASES:
        with tempfile.TemporaryDirectory() as tmp:
            copy = pathlib.Path(tmp) / "src"
            shutil.copytree(src, copy)
            for rel, text in files.items():
                planted = copy / rel
                planted.parent.mkdir(parents=True, exist_ok=True)
                planted.write_text(text if text is not None else "#include <SDL.h>\n" + planted.read_text())
            report = check(copy)
        missed = [line for line in expected if not any(fault.startswith(line) for fault in report)]
        # Each fault must name a planted file, or the folder one of them made.
        marks = [f"src/{rel}:" for rel in files] + [f"src/{rel.split('/')[0]} " for rel in files]
        unplanted = [fault for fault in report if not any(mark in fault for mark in marks)]
        if missed or unplanted:
            failed = True
            print(f"self-test with {', '.join(files)} planted:")
            print("".join(f"  not reported: {line}\n" for line in missed), end="")
            print("".join(f"  reported, not planted: {fault}\n" for fault in unplanted), end="")
            print("  the report was:\n    " + "\n    ".join(report))
    if failed:
        return 1
    print(f"layers clean; every fault planted by the {len(CASES)} cases is reported")
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--self-test":
        sys.exit(self_test(pathlib.Path(sys.argv[2])))
    if len(sys.argv) == 2:
        found = check(pathlib.Path(sys.argv[1]))
        print("\n".join(found) if found else "layers clean")
        sys.exit(1 if found else 0)
    sys.exit(__doc__)
