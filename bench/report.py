#!/usr/bin/env python3
"""Reads the figures scripts/bench.sh wrote into its work folder and prints the table for
people and, last, one JSON line for tools.

    report.py WORK STARTUP_RUNS HEADLESS_MOVES WINDOW_MOVES WINDOW_NOTE AUDIO PEER_RUNS PEER_NOTE
"""
import json, os, statistics, sys
work, runs, headless_moves, window_moves, note, audio = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6]
peer_runs, peer_note = int(sys.argv[7]), sys.argv[8]

def load(name):
    path = os.path.join(work, name + ".json")
    try:
        with open(path) as f:
            return json.loads(f.read().strip().splitlines()[-1])
    except (OSError, ValueError, IndexError):
        return None

def get(report, *keys):
    for k in keys:
        if report is None:
            return None
        report = report.get(k)
    return report

def median_of(prefix, *keys):
    values = [get(load(f"{prefix}_{i}"), *keys) for i in range(1, runs + 1)]
    values = [v for v in values if v is not None]
    return round(statistics.median(values), 1) if values else None

def spread(report, *keys):
    s = get(report, *keys)
    return None if s is None or s.get("count", 0) == 0 else {"median": s["median"], "p99": s["p99"], "max": s["max"]}

def mb(kb):
    return None if not kb else round(kb / 1024.0, 1)

hr, hm, wr, wm = load("headless_rest"), load("headless_moves"), load("window_rest"), load("window_moves")
idle = load("idle")
try:
    renderer = open(os.path.join(work, "renderer.txt")).read().strip() or None
except OSError:
    renderer = None

result = {
    "startupMs": {
        "headlessFirstFrame": median_of("headless_start", "startup", "firstFrameMs"),
        "headlessBoardReady": median_of("headless_start", "startup", "boardReadyMs"),
        "windowFirstPresented": median_of("window_start", "startup", "firstPresentedMs"),
        "windowBoardReady": median_of("window_start", "startup", "boardReadyMs"),
    },
    "memoryMb": {
        "headlessAfterStart": mb(get(hm, "memory", "boardReadyKb")),
        "headlessAfterMoves": mb(get(hm, "memory", "afterMovesKb")),
        "headlessPeak": mb(get(hm, "memory", "peakKb")),
        "windowAfterStart": mb(get(wm, "memory", "boardReadyKb")),
        "windowAfterMoves": mb(get(wm, "memory", "afterMovesKb")),
    },
    "frameCpuUs": {
        "headlessRest": spread(hr, "restFrames", "cpuUs"),
        "headlessMove": spread(hm, "moveFrames", "cpuUs"),
        "windowRest": spread(wr, "restFrames", "cpuUs"),
        "windowMove": spread(wm, "moveFrames", "cpuUs"),
        "windowMoveAllThreads": spread(wm, "moveFrames", "processCpuUs"),
    },
    "moveCpuUs": {
        "headless": spread(hm, "moves", "cpuUs"),
        "window": spread(wm, "moves", "cpuUs"),
    },
    "allocations": {
        "headlessRestPerFrame": spread(hr, "restFrames", "allocations"),
        "windowRestPerFrame": spread(wr, "restFrames", "allocations"),
        "headlessPerMove": spread(hm, "moves", "allocations"),
        "windowPerMove": spread(wm, "moves", "allocations"),
    },
    "saveUs": {
        "wall": spread(hr, "saves", "wallUs"),
        "cpu": spread(hr, "saves", "cpuUs"),
        "allocations": get(hr, "saves", "allocations", "median"),
    },
    "idle": idle,
    "windowFps": round(wm["frames"] / wm["seconds"], 1) if wm and wm.get("seconds") else None,
    "moves": {"headless": get(hm, "moves", "cpuUs", "count"), "window": get(wm, "moves", "cpuUs", "count")},
    "renderer": renderer,
    "audioDriver": audio,
    "cores": os.cpu_count(),
    "note": note or None,
}

def peer_of(name):
    runs_of = [load(f"peer_{name}_{i}") for i in range(1, peer_runs + 1)]
    runs_of = [r for r in runs_of if r and "error" not in r]
    if not runs_of:
        return None
    keys = ("playCpuPercent", "playWakes", "rssAfterMapMiB", "startMs", "restCpuPercent")
    out = {"runs": len(runs_of)}
    for k in keys:
        values = [r[k] for r in runs_of if r.get(k) is not None]
        out[k] = {"median": round(statistics.median(values), 2), "min": min(values), "max": max(values)} if values else None
    return out

ours, theirs = peer_of("numrise"), peer_of("klickety")
def ratio(key):
    try:
        return round(ours[key]["median"] / theirs[key]["median"], 2)
    except (TypeError, KeyError, ZeroDivisionError):
        return None
result["peer"] = None if not (ours or theirs) else {
    "numrise": ours, "klickety": theirs,
    "ratios": {"playCpu": ratio("playCpuPercent"), "playWakes": ratio("playWakes"), "rssAfterMap": ratio("rssAfterMapMiB"),
               "startup": ratio("startMs")},
}
if peer_note:
    result["peerNote"] = peer_note

def show(v, unit=""):
    return "-" if v is None else f"{v:g}{unit}"

def row(label, s, unit):
    if s is None:
        return f"  {label:<44} {'-':>10} {'-':>10} {'-':>10}"
    return f"  {label:<44} {show(s['median'], unit):>10} {show(s['p99'], unit):>10} {show(s['max'], unit):>10}"

def heading(title):
    return f"  {title:<44} {'median':>10} {'p99':>10} {'max':>10}"

lines = ["numrise benchmark (release build, seed 7)", ""]
s = result["startupMs"]
lines += ["start-up (median of %d runs)" % runs,
          f"  {'headless: first frame / board ready':<44} {show(s['headlessFirstFrame'], ' ms')} / {show(s['headlessBoardReady'], ' ms')}",
          f"  {'window: first presented frame / board ready':<44} {show(s['windowFirstPresented'], ' ms')} / {show(s['windowBoardReady'], ' ms')}",
          ""]
m = result["memoryMb"]
lines += ["resident memory",
          f"  {'headless: after start / after %s moves' % headless_moves:<44} {show(m['headlessAfterStart'], ' MB')} / {show(m['headlessAfterMoves'], ' MB')} (peak {show(m['headlessPeak'], ' MB')})",
          f"  {'window: after start / after %s moves' % window_moves:<44} {show(m['windowAfterStart'], ' MB')} / {show(m['windowAfterMoves'], ' MB')}",
          ""]
f = result["frameCpuUs"]
lines += [heading("processor time per frame (game thread)"),
          row("headless, board at rest", f["headlessRest"], " us"),
          row("headless, during moves", f["headlessMove"], " us"),
          row("window, board at rest (frames forced)", f["windowRest"], " us"),
          row("window, during moves (drawing too)", f["windowMove"], " us"),
          row("window, during moves, every thread", f["windowMoveAllThreads"], " us"),
          row("one whole move, headless", result["moveCpuUs"]["headless"], " us"),
          row("one whole move, window", result["moveCpuUs"]["window"], " us"),
          ""]
a = result["allocations"]
lines += [heading("heap allocations (operator new)"),
          row("per frame at rest, headless", a["headlessRestPerFrame"], ""),
          row("per frame at rest, window", a["windowRestPerFrame"], ""),
          row("per move, headless", a["headlessPerMove"], ""),
          row("per move, window", a["windowPerMove"], ""),
          ""]
v = result["saveUs"]
lines += [heading("one save (board and progress, flushed)"),
          row("wall time", v["wall"], " us"),
          row("processor time", v["cpu"], " us"),
          f"  {'allocations':<44} {show(v['allocations']):>10}",
          ""]
i = result["idle"] or {}
lines += ["window at rest, left alone",
          f"  {'share of one core over %s s, every thread' % i.get('seconds', '-'):<44} {show(i.get('processPercent'), ' %')}",
          f"  {'share of one core, game thread':<44} {show(i.get('mainThreadPercent'), ' %')}",
          f"  {'game thread wake-ups per second':<44} {show(i.get('mainWakeupsPerSecond'))}",
          f"  {'by thread':<44} " + (", ".join(f"{n} {p:g} %" for n, p in (i.get('threadsPercent') or {}).items()) or "-"),
          "",
          f"window frames per second during moves: {show(result['windowFps'])}; renderer: {renderer or '-'}; "
          f"audio driver: {audio}; cores: {result['cores']}"]
p = result["peer"]
if p:
    def cell(side, key, unit):
        v = (p[side] or {}).get(key)
        return "-" if not v else f"{v['median']:g}{unit} ({v['min']:g}-{v['max']:g})"
    r = p["ratios"]
    lines += ["",
              f"beside Klickety (median of {peer_runs} runs each, range; 30 clicks 0.3 s apart, every thread)",
              f"  {'':<34} {'numrise':>22} {'Klickety':>22} {'ratio':>7}",
              f"  {'processor during the clicks':<34} {cell('numrise', 'playCpuPercent', ' %'):>22} {cell('klickety', 'playCpuPercent', ' %'):>22} {show(r['playCpu']):>7}",
              f"  {'threads woken during the clicks':<34} {cell('numrise', 'playWakes', ''):>22} {cell('klickety', 'playWakes', ''):>22} {show(r['playWakes']):>7}",
              f"  {'resident memory 3 s after map':<34} {cell('numrise', 'rssAfterMapMiB', ' MiB'):>22} {cell('klickety', 'rssAfterMapMiB', ' MiB'):>22} {show(r['rssAfterMap']):>7}",
              f"  {'exec to first map':<34} {cell('numrise', 'startMs', ' ms'):>22} {cell('klickety', 'startMs', ' ms'):>22} {show(r['startup']):>7}",
              f"  {'processor at rest afterwards':<34} {cell('numrise', 'restCpuPercent', ' %'):>22} {cell('klickety', 'restCpuPercent', ' %'):>22}"]
if peer_note:
    lines.append(peer_note)
if note:
    lines.append(note)
print("\n".join(lines))
print(json.dumps(result, separators=(",", ":")))
