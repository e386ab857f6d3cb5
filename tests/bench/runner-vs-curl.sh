#!/usr/bin/env bash
# Figures, not a test: calyraweather-cli --once against the loopback server
# beside a bare curl fetch of the same file, each the median of several runs
# (wall seconds and peak memory, from GNU time). The goal: the runner within
# twice curl's time and 1.5 times its memory.
#   tests/bench/runner-vs-curl.sh [build/bin/calyraweather-cli] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "${1:-build/bin/calyraweather-cli}")"
runs="${2:-11}"
exec python3 - "$here" "$program" "$runs" <<'PY'
import os, statistics, sys
here, program, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
sys.path.insert(0, here)
from runner_bench import STATION, LoopbackServer, ScratchHome, timed_run

server, home = LoopbackServer(), ScratchHome()
config = os.path.join(home.path, "station.ini")
with open(config, "w", encoding="utf-8") as f:
    f.write("[city]\nregion=61\nstation=%s\n[export]\nenable=1\nmaxAge=0\nfile=%s/weather.ini\n"
            "[general]\nlang=57\n[server]\nurl=%s\n" % (STATION, home.path, server.url))
csv = server.url + "/es/eltiempo/observacion/ultimosdatos.csv?k=61&datos=det&w=0&f=temperatura&x=h24"

def measure(command):
    """Median wall seconds and peak resident MB over the runs, after one warm-up."""
    figures = [timed_run(command, home) for _ in range(runs + 1)][1:]
    return statistics.median(f[0] for f in figures), statistics.median(f[1] for f in figures)

try:
    runner = measure([program, "--once", "--config", config])
    curl = measure(["curl", "-s", "-o", os.devnull, csv])
finally:
    server.close()
    home.close()

print("%-28s %10s %10s" % ("median of %d runs" % runs, "wall s", "peak MB"))
print("%-28s %10.3f %10.1f" % ("calyraweather-cli --once", *runner))
print("%-28s %10.3f %10.1f" % ("curl", *curl))
print("%-28s %10.2f %10.2f   (goal: at most 2.00 and 1.50)" % (
    "runner / curl", runner[0] / max(curl[0], 1e-3), runner[1] / curl[1]))
PY
