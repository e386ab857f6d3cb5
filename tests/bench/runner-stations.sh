#!/usr/bin/env bash
# Figures, not a test: calyraweather-cli --once with one station, with three
# stations on one region file (one download shared) and with three on three
# files, against the loopback server. Median wall seconds and peak memory of
# several runs (GNU time), and the requests one run makes.
#   tests/bench/runner-stations.sh [build/bin/calyraweather-cli] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "${1:-build/bin/calyraweather-cli}")"
runs="${2:-11}"
exec python3 - "$here" "$program" "$runs" <<'PY'
import os, statistics, sys
here, program, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
sys.path.insert(0, here)
from runner_bench import LoopbackServer, ScratchHome, timed_run

server, home = LoopbackServer(), ScratchHome()

def store(name, stations):
    """A settings file: station 1, then [station2].. from (region, station)."""
    path = os.path.join(home.path, name + ".ini")
    (region, station), rest = stations[0], stations[1:]
    text = ("[city]\nregion=%s\nstation=%s\n[export]\nenable=1\nmaxAge=0\nfile=%s/%s-1.ini\n"
            "[general]\nlang=57\n[server]\nurl=%s\n" % (region, station, home.path, name, server.url))
    for number, (region, station) in enumerate(rest, start=2):
        text += "[station%d]\nregion=%s\nstation=%s\nexportFile=%s/%s-%d.ini\n" % (
            number, region, station, home.path, name, number)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path

cases = [
    ("1 station", store("one", [("61", "Almería")])),
    ("3 stations, 1 region file", store("shared", [("61", "Almería"), ("61", "Almería, Aeropuerto"),
                                                  ("61", "Almería")])),
    ("3 stations, 3 region files", store("apart", [("61", "Almería"), ("62", "Almería"),
                                                  ("63", "Almería")])),
]

def measure(config):
    """Median wall seconds, peak resident MB and requests of one run."""
    figures, requests = [], 0
    for _ in range(runs + 1):
        before = int(server.command("requests"))
        figures.append(timed_run([program, "--once", "--config", config], home))
        requests = int(server.command("requests")) - before
    figures = figures[1:] # after one warm-up
    return statistics.median(f[0] for f in figures), statistics.median(f[1] for f in figures), requests

try:
    results = [(name, *measure(config)) for name, config in cases]
finally:
    server.close()
    home.close()

print("%-28s %8s %8s %9s" % ("median of %d runs" % runs, "wall s", "peak MB", "requests"))
for name, wall, peak, requests in results:
    print("%-28s %8.3f %8.1f %9d" % (name, wall, peak, requests))
PY
