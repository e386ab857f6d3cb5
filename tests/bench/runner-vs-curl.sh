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
exec python3 - "$here/../support" "$program" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile
support, program, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
sys.path.insert(0, support)
from loopback_fixture import AGENCY_CSV, FIXTURE_SERVER, STATION

server = subprocess.Popen([sys.executable, FIXTURE_SERVER], stdin=subprocess.PIPE,
                          stdout=subprocess.PIPE, text=True)
port = int(server.stdout.readline())
server.stdin.write("body %s\n" % AGENCY_CSV.hex()); server.stdin.flush()
assert server.stdout.readline().strip() == "ok"
url = "http://127.0.0.1:%d" % port

scratch = tempfile.mkdtemp(prefix="calyra-bench-")
env = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=scratch + "/config",
           XDG_STATE_HOME=scratch + "/state", XDG_RUNTIME_DIR=scratch + "/run")
env.pop("DISPLAY", None)
os.mkdir(env["XDG_RUNTIME_DIR"])
config = os.path.join(scratch, "station.ini")
with open(config, "w", encoding="utf-8") as f:
    f.write("[city]\nregion=61\nstation=%s\n[export]\nenable=1\nfile=%s/weather.ini\n"
            "[general]\nlang=57\n[server]\nurl=%s\n" % (STATION, scratch, url))
csv = url + "/es/eltiempo/observacion/ultimosdatos.csv?k=61&datos=det&w=0&f=temperatura&x=h24"

def measure(command):
    """Median wall seconds and peak resident MB over the runs, after one warm-up."""
    walls, peaks = [], []
    for i in range(runs + 1):
        done = subprocess.run(["/usr/bin/time", "-f", "%e %M", *command], env=env, cwd=scratch,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        wall, kb = done.stderr.strip().splitlines()[-1].split()
        if i:
            walls.append(float(wall)); peaks.append(int(kb) / 1024)
    return statistics.median(walls), statistics.median(peaks)

try:
    runner = measure([program, "--once", "--config", config])
    curl = measure(["curl", "-s", "-o", os.devnull, csv])
finally:
    server.stdin.close(); server.wait(10)
    shutil.rmtree(scratch, ignore_errors=True)

print("%-28s %10s %10s" % ("median of %d runs" % runs, "wall s", "peak MB"))
print("%-28s %10.3f %10.1f" % ("calyraweather-cli --once", *runner))
print("%-28s %10.3f %10.1f" % ("curl", *curl))
print("%-28s %10.2f %10.2f   (goal: at most 2.00 and 1.50)" % (
    "runner / curl", runner[0] / max(curl[0], 1e-3), runner[1] / curl[1]))
PY
