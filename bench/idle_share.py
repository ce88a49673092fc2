#!/usr/bin/env python3
"""The processor share of a running game left alone: the CPU time of every thread and of
the game's own thread, and how often the game's thread woke, from /proc over a number of
seconds. Prints one JSON line. Called by scripts/bench.sh.

    idle_share.py PID SECONDS
"""
import json, os, sys, time
pid, seconds = int(sys.argv[1]), float(sys.argv[2])

def tasks():
    # CPU nanoseconds and name per thread (schedstat is exact, unlike the tick counts of
    # stat) and the main thread's wake-ups.
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                ns = int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                out[tid] = (ns, f.read().strip())
        except OSError:
            pass
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        wakes = sum(int(l.split()[1]) for l in f if "ctxt_switches" in l)
    return out, wakes

before, wakes0 = tasks()
start = time.monotonic()
time.sleep(seconds)
after, wakes1 = tasks()
elapsed = time.monotonic() - start
share = lambda ns: round(100.0 * ns / (elapsed * 1e9), 3)
spent = {t: ns - before.get(t, (0, ""))[0] for t, (ns, _) in after.items()}
by_name = {}
for t, ns in spent.items():
    name = "game thread" if t == str(pid) else after[t][1].rstrip("0123456789-")
    by_name[name] = by_name.get(name, 0) + ns
print(json.dumps({"seconds": round(elapsed, 3),
                  "processPercent": share(sum(spent.values())),
                  "mainThreadPercent": share(spent.get(str(pid), 0)),
                  "mainWakeupsPerSecond": round((wakes1 - wakes0) / elapsed, 2),
                  "threadsPercent": {n: share(ns) for n, ns in sorted(by_name.items(), key=lambda kv: -kv[1]) if ns > 0}}))
