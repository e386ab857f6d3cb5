#!/usr/bin/env python3
"""Kill run: SIGKILLs the headless runner at random moments of --once and
--watch against the loopback server, while a reader polls the export file and
counts every read that is not one whole export (empty, cut short, or lines of
two updates). Not part of CTest: it takes minutes.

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
from loopback_fixture import AGENCY_CSV, STATION  # noqa: E402
import test_runner  # noqa: E402  (its FixtureServer and export_bytes)

OTHER_CSV = AGENCY_CSV.replace(b'"22.6","11.5","E"', b'"9.4","3","NO"').replace(
    b'"-0.3","58"', b'"-0.3","100"')


def other_export_bytes():
    return (test_runner.export_bytes(".")
            .replace(b"temperatureDecimals=22.6", b"temperatureDecimals=9.4")
            .replace(b"temperature=23", b"temperature=9")
            .replace(b"humidity=58", b"humidity=100")
            .replace(b"wind=11.5", b"wind=3")
            .replace(b"windDirection=E", b"windDirection=NO"))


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
        export = os.path.join(scratch, "weather.ini")
        config = os.path.join(scratch, "station.ini")
        with open(config, "w", encoding="utf-8") as f:
            f.write("[city]\nregion=61\nstation=%s\n[export]\nenable=1\nfile=%s\nmaxAge=0\n"
                    "[update]\nautoUpdate=1\nfrequency=1\n[general]\nlang=57\n"
                    "[server]\nurl=%s\n" % (STATION, export, server.url))
        run = lambda *extra: subprocess.run([program, "--once", "--config", config], env=env,
                                            cwd=scratch, capture_output=True, timeout=60)
        if run().returncode != 0:
            print("the first run failed", file=sys.stderr)
            return 2

        whole = {test_runner.export_bytes("."), other_export_bytes()}
        reader = Reader(export, whole)
        reader.start()
        bodies = [AGENCY_CSV, OTHER_CSV]
        started = time.monotonic()
        modes = dict(once=0, watch=0)
        for kill in range(args.kills):
            if kill % 5 == 0:
                server.command("body " + bodies[(kill // 5) % 2].hex())
            mode = "--once" if kill % 2 == 0 else "--watch"
            modes[mode[2:]] += 1
            process = subprocess.Popen([program, mode, "--config", config], env=env, cwd=scratch,
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            time.sleep(random.uniform(0.02, 0.4))
            process.send_signal(signal.SIGKILL)
            process.wait()
        reader.stop = True
        reader.join()
        took = time.monotonic() - started

        final = open(export, "rb").read()
        leftovers = sorted(n for n in os.listdir(scratch) if n.endswith(".calyra-tmp"))
        print("kills: %d (--once %d, --watch %d) in %.0f s; server requests: %d"
              % (args.kills, modes["once"], modes["watch"], took, server.requests()))
        print("reads: %(reads)d  whole: %(whole)d  missing: %(missing)d  empty: %(empty)d  "
              "cut: %(cut)d  mixed: %(mixed)d" % reader.counts)
        print("final file whole: %s; temporary files left: %d (reused by the next run)"
              % (final in whole, len(leftovers)))
        for kind, data in reader.examples:
            print("  %s read: %r" % (kind, data[:200]))
        bad = sum(reader.counts[k] for k in ("missing", "empty", "cut", "mixed"))
        return 0 if bad == 0 and final in whole else 1
    finally:
        server.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
