#!/usr/bin/env python3
"""Kill run: SIGKILLs the headless runner at random moments of --once and
--watch against the loopback server, with three stations (two on the region
file, one on the station's own file) and two outputs from templates, while a
reader per file polls each export and output file and counts every read that
is not one whole file (empty, cut short, or lines of two updates). Not part of
CTest: it takes minutes.

    tests/stress/kill_runner.py --program build/bin/calyraweather-cli [--kills 2000]

The server's values change every few kills, so a file mixing two updates
shows. Prints the figures; exits 1 when any bad read or a bad final file was
seen.
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "cli"))
sys.path.insert(0, os.path.join(HERE, os.pardir, "support"))
from loopback_fixture import AGENCY_CSV, STATION, STATION_CODE, STATION_FILE  # noqa: E402
import test_runner  # noqa: E402  (its FixtureServer and export_bytes)

OTHER_CSV = AGENCY_CSV.replace(b'"22.6","11.5","E"', b'"9.4","3","NO"').replace(
    b'"-0.3","58"', b'"-0.3","100"').replace(b'"21.4","15","SO"', b'"8.8","40","N"')
OTHER_STATION_FILE = STATION_FILE.replace(b'"21.4","12","SO"', b'"3.1","7","NE"')

# Two outputs that name every station; no value in them changes with time.
TEMPLATES = {
    "one.txt": "{location} {temperatureDecimals} {humidity}\n{location@2} {wind@2}\n"
               "{location@3} {temperatureDecimals@3}\n",
    "two.json": '{{"t": "{temperatureDecimals}", "t2": "{temperatureDecimals@2}", '
                '"t3": "{temperatureDecimals@3}"}}\n',
}


class Reader(threading.Thread):
    def __init__(self, path, whole):
        super().__init__(daemon=True)
        self.path, self.whole = path, whole
        self.counts = dict(reads=0, whole=0, missing=0, empty=0, cut=0, mixed=0)
        self.examples = []
        self.stop = False

    def classify(self, data):
        if data in self.whole:
            return "whole"
        if not data:
            return "empty"
        if any(w.startswith(data) for w in self.whole):
            return "cut"
        return "mixed"

    def run(self):
        while not self.stop:
            try:
                with open(self.path, "rb") as f:
                    data = f.read()
            except FileNotFoundError:
                self.counts["missing"] += 1
                continue
            kind = self.classify(data)
            self.counts["reads"] += 1
            self.counts[kind] += 1
            if kind != "whole" and len(self.examples) < 3:
                self.examples.append((kind, data))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--kills", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-delay", type=float, default=0.4,
                        help="longest wait in seconds before a kill; longer on a slow machine, "
                             "where a run needs more time to reach its writes")
    args = parser.parse_args()
    random.seed(args.seed)
    program = os.path.abspath(args.program)

    scratch = tempfile.mkdtemp(prefix="calyra-kill-")
    server = test_runner.FixtureServer(AGENCY_CSV)
    try:
        env = dict(os.environ, HOME=scratch,
                   XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                   XDG_STATE_HOME=os.path.join(scratch, "state"),
                   XDG_RUNTIME_DIR=os.path.join(scratch, "run"))
        os.mkdir(env["XDG_RUNTIME_DIR"])
        files = [os.path.join(scratch, name) for name in
                 ("weather.ini", "weather2.ini", "weather3.ini", "one.out", "two.out")]
        templates = []
        for name, text in TEMPLATES.items():
            templates.append(os.path.join(scratch, name))
            with open(templates[-1], "w", encoding="utf-8") as f:
                f.write(text)
        config = os.path.join(scratch, "station.ini")
        with open(config, "w", encoding="utf-8") as f:
            f.write("[city]\nregion=61\nstation=%s\n[export]\nenable=1\nfile=%s\nmaxAge=0\n"
                    "[update]\nautoUpdate=1\nfrequency=1\n[general]\nlang=57\n"
                    "[server]\nurl=%s\n"
                    "[station2]\nregion=61\nstation=Almería, Aeropuerto\nexportFile=%s\n"
                    "[station3]\nregion=mad\nstationId=%s\nsource=station\nexportFile=%s\n"
                    "[output1]\ntemplate=%s\nfile=%s\nlineEnd=lf\n"
                    "[output2]\ntemplate=%s\nfile=%s\nlineEnd=lf\n"
                    % (STATION, files[0], server.url, files[1], STATION_CODE, files[2],
                       templates[0], files[3], templates[1], files[4]))
        run = lambda: subprocess.run([program, "--once", "--config", config], env=env,
                                     cwd=scratch, capture_output=True, timeout=60)
        # Each file's two whole versions, as a run with each answer writes them.
        bodies = [(AGENCY_CSV, STATION_FILE), (OTHER_CSV, OTHER_STATION_FILE)]
        whole = [set() for _ in files]
        for region, station in bodies:
            server.command("body " + region.hex())
            server.command("body-for station " + station.hex())
            result = run()
            if result.returncode != 0:
                print("a first run failed: %r" % result.stderr, file=sys.stderr)
                return 2
            for index, path in enumerate(files):
                with open(path, "rb") as f:
                    whole[index].add(f.read())
        if any(len(versions) != 2 for versions in whole):
            print("an answer did not change a file", file=sys.stderr)
            return 2

        readers = [Reader(path, versions) for path, versions in zip(files, whole)]
        for reader in readers:
            reader.start()
        started = time.monotonic()
        modes = dict(once=0, watch=0)
        for kill in range(args.kills):
            if kill % 5 == 0:
                region, station = bodies[(kill // 5) % 2]
                server.command("body " + region.hex())
                server.command("body-for station " + station.hex())
            mode = "--once" if kill % 2 == 0 else "--watch"
            modes[mode[2:]] += 1
            process = subprocess.Popen([program, mode, "--config", config], env=env, cwd=scratch,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            time.sleep(random.uniform(0.02, args.max_delay))
            process.send_signal(signal.SIGKILL)
            process.wait()
        for reader in readers:
            reader.stop = True
            reader.join()
        took = time.monotonic() - started

        leftovers = sorted(n for n in os.listdir(scratch) if n.endswith(".calyra-tmp"))
        print("kills: %d (--once %d, --watch %d) in %.0f s; server requests: %d"
              % (args.kills, modes["once"], modes["watch"], took, server.requests()))
        bad = 0
        for path, reader, versions in zip(files, readers, whole):
            final = open(path, "rb").read()
            print(("%-12s " % os.path.basename(path))
                  + ("reads: %(reads)d  whole: %(whole)d  missing: %(missing)d  empty: %(empty)d  "
                     "cut: %(cut)d  mixed: %(mixed)d" % reader.counts)
                  + "  final whole: %s" % (final in versions))
            for kind, data in reader.examples:
                print("  %s read: %r" % (kind, data[:200]))
            bad += sum(reader.counts[k] for k in ("missing", "empty", "cut", "mixed"))
            bad += 0 if final in versions else 1
        total = sum(reader.counts["reads"] for reader in readers)
        print("all files: %d reads, %d bad; temporary files left: %d (reused by the next run)"
              % (total, bad, len(leftovers)))
        return 0 if bad == 0 else 1
    finally:
        server.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
