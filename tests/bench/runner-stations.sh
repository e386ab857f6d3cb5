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
exec python3 - "$here/../support" "$program" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile
support, program, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
sys.path.insert(0, support)
from loopback_fixture import AGENCY_CSV, FIXTURE_SERVER

server = subprocess.Popen([sys.executable, FIXTURE_SERVER], stdin=subprocess.PIPE,
                          stdout=subprocess.PIPE, text=True)
port = int(server.stdout.readline())

def command(line):
    server.stdin.write(line + "\n"); server.stdin.flush()
    return server.stdout.readline().strip()

assert command("body %s" % AGENCY_CSV.hex()) == "ok"
url = "http://127.0.0.1:%d" % port

scratch = tempfile.mkdtemp(prefix="calyra-bench-")
env = dict(os.environ, HOME=scratch, XDG_CONFIG_HOME=scratch + "/config",
           XDG_STATE_HOME=scratch + "/state", XDG_RUNTIME_DIR=scratch + "/run")
env.pop("DISPLAY", None)
os.mkdir(env["XDG_RUNTIME_DIR"])

def store(name, stations):
    """A settings file: station 1, then [station2].. from (region, station)."""
    path = os.path.join(scratch, name + ".ini")
    (region, station), rest = stations[0], stations[1:]
    text = ("[city]\nregion=%s\nstation=%s\n[export]\nenable=1\nfile=%s/%s-1.ini\n"
            "[general]\nlang=57\n[server]\nurl=%s\n" % (region, station, scratch, name, url))
    for number, (region, station) in enumerate(rest, start=2):
        text += "[station%d]\nregion=%s\nstation=%s\nexportFile=%s/%s-%d.ini\n" % (
            number, region, station, scratch, name, number)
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
    walls, peaks, requests = [], [], 0
    for i in range(runs + 1):
        before = int(command("requests"))
        done = subprocess.run(["/usr/bin/time", "-f", "%e %M", program, "--once", "--config", config],
                              env=env, cwd=scratch, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
        assert done.returncode == 0, done.stderr
        requests = int(command("requests")) - before
        wall, kb = done.stderr.strip().splitlines()[-1].split()
        if i:
            walls.append(float(wall)); peaks.append(int(kb) / 1024)
    return statistics.median(walls), statistics.median(peaks), requests

try:
    results = [(name, *measure(config)) for name, config in cases]
finally:
    server.stdin.close(); server.wait(10)
    shutil.rmtree(scratch, ignore_errors=True)

print("%-28s %8s %8s %9s" % ("median of %d runs" % runs, "wall s", "peak MB", "requests"))
for name, wall, peak, requests in results:
    print("%-28s %8.3f %8.1f %9d" % (name, wall, peak, requests))
PY
