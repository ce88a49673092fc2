#!/usr/bin/env python3
"""Measures one game in a window as a player meets it: exec to the first mapped window,
resident memory 3 s after the map, then the processor time of the whole process (every
thread) over a number of clicks on the middle of its window, and the processor share at
rest afterwards. Prints one JSON line. Needs DISPLAY and xdotool.

    peer.py [--clicks N] [--interval S] [--rest S] -- COMMAND ...
"""
import argparse, json, os, signal, subprocess, sys, threading, time


def process_cpu_ns(pid):
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total


def process_wakes(pid):
    """How often the process's threads have gone to sleep so far (voluntary switches):
    each sleep ends in a wake, which costs more than most of a frame's work."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return None


def descendants(pid):
    """pid and every process under it."""
    found, queue = [], [pid]
    while queue:
        p = queue.pop()
        found.append(p)
        try:
            with open(f"/proc/{p}/task/{p}/children") as f:
                queue += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return found


def mapped_window(pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
    ids = out.stdout.split()
    return ids[-1] if ids else None


def geometry(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(values.get("X", 0)), int(values.get("Y", 0)), int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clicks", type=int, default=30)
    parser.add_argument("--interval", type=float, default=0.3)
    parser.add_argument("--rest", type=float, default=10.0)
    parser.add_argument("--timeout", type=float, default=30.0)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command

    # xev reports every window mapped on the display as it happens: the first map after
    # the exec is the game's (nothing else runs on this X server).
    watcher = subprocess.Popen(["xev", "-root", "-event", "substructure"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, bufsize=1)
    mapped_at = []
    threading.Thread(target=lambda: [mapped_at.append(time.monotonic()) for line in watcher.stdout
                                     if line.startswith("MapNotify")], daemon=True).start()
    time.sleep(0.3)
    start = time.monotonic()
    game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    result = {"command": os.path.basename(command[0])}
    try:
        window = None
        # The game may run under a helper (dbus-run-session): measured is the process
        # that owns the window.
        pid = game.pid
        while window is None and time.monotonic() - start < args.timeout and game.poll() is None:
            for candidate in descendants(game.pid):
                window = mapped_window(candidate)
                if window is not None:
                    pid = candidate
                    break
            if window is None:
                time.sleep(0.01)
        watcher.terminate()
        watcher.wait()
        if window is None:
            result["error"] = "no window was mapped"
            return result
        first = min((t for t in mapped_at if t >= start), default=None)
        result["startMs"] = round((first - start) * 1000.0, 1) if first is not None else None
        time.sleep(3.0)
        result["rssAfterMapMiB"] = round(rss_kb(pid) / 1024.0, 1)

        x, y, w, h = geometry(window)
        # A 5 x 5 grid over the middle of the window, where both games keep their board,
        # visited in a fixed scattered order.
        cells = [(x + w * (0.2 + 0.15 * (i % 5)), y + h * (0.32 + 0.1 * (i // 5))) for i in range(25)]
        order = [(7 * k + 3) % 25 for k in range(args.clicks)]
        wakes0, cpu0, t0 = process_wakes(pid), process_cpu_ns(pid), time.monotonic()
        for k, i in enumerate(order):
            cx, cy = cells[i]
            subprocess.run(["xdotool", "mousemove", str(int(cx)), str(int(cy)), "click", "1"], check=False)
            next_at = t0 + (k + 1) * args.interval
            time.sleep(max(0.0, next_at - time.monotonic()))
        cpu1, t1, wakes1 = process_cpu_ns(pid), time.monotonic(), process_wakes(pid)
        result["playCpuPercent"] = round(100.0 * (cpu1 - cpu0) / ((t1 - t0) * 1e9), 2)
        result["playWakes"] = wakes1 - wakes0
        result["rssAfterPlayMiB"] = round(rss_kb(pid) / 1024.0, 1)
        time.sleep(2.0)
        cpu2, t2 = process_cpu_ns(pid), time.monotonic()
        time.sleep(args.rest)
        cpu3, t3 = process_cpu_ns(pid), time.monotonic()
        result["restCpuPercent"] = round(100.0 * (cpu3 - cpu2) / ((t3 - t2) * 1e9), 2)
        return result
    finally:
        for p in reversed(descendants(game.pid)[1:]):
            try:
                os.kill(p, signal.SIGTERM)
            except OSError:
                pass
        if game.poll() is None:
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(timeout=5)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()


if __name__ == "__main__":
    print(json.dumps(main(), separators=(",", ":")))
