#!/usr/bin/env python3
"""End-to-end tests: the built program, started as a user starts it, under
xvfb-run, with its settings in a scratch $XDG_CONFIG_HOME that points it at
the loopback test server, and its log and data folders in scratch folders
too. Standard library only.

    test_end_to_end.py --program PATH --xvfb-run PATH
        [--launcher PATH --launcher-program-dir RELATIVE] [unittest options]

Every process a test starts (the server, xvfb-run with its Xvfb, the program)
is ended when the test ends, passed or failed, and when this script is
interrupted.
"""

import argparse
import contextlib
import ctypes
import difflib
import locale
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "support"))
from loopback_fixture import (AGENCY_CSV, FIXTURE_SERVER, STATION, STATION_CODE,  # noqa: E402
                              STATION_FILE)

PROGRAM = None  # set from the command line
XVFB_RUN = None
LAUNCHER = None  # the configured Linux launcher, and where it looks for the program
LAUNCHER_PROGRAM_DIR = None

SCREEN = "-screen 0 1280x1024x24"
EXPORT_WAIT_SECONDS = 60  # generous: the first update starts at once, the server answers at once
EXIT_WAIT_SECONDS = 15
SERVER_WAIT_SECONDS = 15
# After a failed update the program must still be there this long later; a
# crash in the window's handling of the result comes within milliseconds.
STILL_RUNNING_SECONDS = 2
# With frequency 0 the timer starts an update 30 s after the last one ended.
NEXT_UPDATE_WAIT_SECONDS = 90

SPANISH = 179  # the stored number of Spanish in the settings
SPANISH_LOCALE = "es_ES.UTF-8"

REGION = "61"

# What the playout software reads, byte for byte, in Spanish (decimal comma).
EXPORT_FROM_CSV = (
    "[weather]\r\n"
    "location=Almería\r\n"
    "degreeType=C\r\n"
    "windSpeedUnits=km/h\r\n"
    "temperatureDecimals=22,6\r\n"
    "temperature=23\r\n"
    "humidity=58\r\n"
    "wind=11,5\r\n"
    "windDirection=E\r\n"
    "observationTime=25/05/2024 14:00\r\n"
    "observationPoint=Almería\r\n"
).encode("utf-8")

EXPORT_WITHOUT_DATA = (
    "[weather]\r\n"
    "location=N/A\r\n"
    "degreeType=C\r\n"
    "windSpeedUnits=km/h\r\n"
    "temperatureDecimals=N/A\r\n"
    "temperature=\r\n"
    "humidity=N/A\r\n"
    "wind=N/A\r\n"
    "windDirection=N/A\r\n"
    "observationTime=N/A\r\n"
    "observationPoint=N/A\r\n"
).encode("utf-8")

# The agency's file without the station's rows: the observation time still
# comes from its "Actualizado:" line, as it always has.
EXPORT_STATION_GONE = EXPORT_WITHOUT_DATA.replace(
    b"observationTime=N/A", b"observationTime=25/05/2024 14:00"
)

# The running test, whose clean-ups end its processes if this script is
# interrupted.
CURRENT_TEST = None


def on_interrupt(signum, _frame):
    if CURRENT_TEST is not None:
        CURRENT_TEST.doCleanups()
    os._exit(128 + signum)


def processes():
    """(pid, stat fields after the command name) of every process."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as stat:
                yield int(entry), stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue


def group_members(pgid):
    """Processes of the group that have not ended."""
    return [pid for pid, fields in processes() if int(fields[2]) == pgid and fields[0] != b"Z"]


def end_group(pgid):
    """Ends every process of the group: SIGTERM first, so that an X server
    removes its lock files, then SIGKILL."""
    for signum in (signal.SIGTERM, signal.SIGKILL):
        deadline = time.monotonic() + 5
        while group_members(pgid):
            if time.monotonic() > deadline:
                break
            try:
                os.killpg(pgid, signum)
            except ProcessLookupError:
                return
            time.sleep(0.1)
        else:
            return


def read_line(stream, what):
    line = stream.readline()
    if not line:
        raise AssertionError("the loopback server ended before answering " + what)
    return line.decode("ascii").strip()


class FixtureServer:
    """tests/support/fixture_server.py in its own process group."""

    def __init__(self):
        self.process = subprocess.Popen(
            [sys.executable, FIXTURE_SERVER],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            start_new_session=True,
        )
        self.port = int(read_line(self.process.stdout, "with its port"))

    @property
    def url(self):
        return "http://127.0.0.1:%d" % self.port

    def command(self, line):
        self.process.stdin.write((line + "\n").encode("ascii"))
        self.process.stdin.flush()
        return read_line(self.process.stdout, line.split()[0])

    def set_body(self, body):
        if self.command("body " + body.hex()) != "ok":
            raise AssertionError("the loopback server did not take the body")

    def last_request(self):
        return bytes.fromhex(self.command("last-request"))

    def route(self, form, mode):
        if self.command("route %s %s" % (form, mode)) != "ok":
            raise AssertionError("the loopback server did not take the route")

    def body_for(self, form, body):
        if self.command("body-for %s %s" % (form, body.hex())) != "ok":
            raise AssertionError("the loopback server did not take the body")

    def request_lines(self):
        return bytes.fromhex(self.command("request-lines")).decode("latin-1").splitlines()

    def close(self):
        try:
            self.process.stdin.close()  # the server ends at the end of its input
            self.process.wait(SERVER_WAIT_SECONDS)
        except (OSError, subprocess.TimeoutExpired):
            pass
        end_group(self.process.pid)
        self.process.wait()
        self.process.stdout.close()


class ProgramRun:
    """The program under xvfb-run, in its own process group with the X server."""

    def __init__(self, program, cwd, scratch, env, executable=None):
        """Runs `program` (the executable, or a launcher that execs
        `executable`) with the given environment."""
        self.program = os.path.realpath(executable or program)
        self.log_path = os.path.join(scratch, "program-output.txt")
        env = dict(env)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                # The X authority file in the scratch folder: xvfb-run makes
                # no folder of its own that could be left behind.
                [XVFB_RUN, "-a", "-f", os.path.join(scratch, "Xauthority"), "-s", SCREEN, program],
                cwd=cwd,
                env=env,
                stdin=subprocess.DEVNULL,
                stdout=log,
                stderr=log,
                start_new_session=True,
            )
        self.pid = None

    def running(self):
        return self.process.poll() is None

    def output(self):
        with open(self.log_path, "rb") as log:
            text = log.read().decode("utf-8", "replace")
        return text[-4000:] if text else "(nothing)"

    def find_program(self):
        """The program's process id: the child of xvfb-run that runs it."""
        if self.pid is not None:
            return self.pid
        for pid, fields in processes():
            if int(fields[1]) != self.process.pid:
                continue
            try:
                exe = os.readlink("/proc/%d/exe" % pid)
            except OSError:
                continue
            if exe == self.program:
                self.pid = pid
                return self.pid
        return None

    def wait_for_file(self, path, timeout):
        """The file's bytes once it exists; None when the time is up or the
        program has ended first."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.find_program()
            if os.path.exists(path):
                return self.settled_bytes(path, deadline)
            if not self.running():
                return None
            time.sleep(0.2)
        return None

    @staticmethod
    def settled_bytes(path, deadline):
        """The file's bytes once two reads a moment apart agree, so a file
        caught while being written is not taken for the whole."""
        with open(path, "rb") as f:
            seen = f.read()
        while time.monotonic() < deadline:
            time.sleep(0.2)
            with open(path, "rb") as f:
                again = f.read()
            if again == seen:
                break
            seen = again
        return seen

    def terminate(self):
        """Ends the program with SIGTERM (SIGKILL when that is not enough).
        Returns what went wrong, or None when it ended on SIGTERM."""
        pid = self.find_program()
        if pid is None:
            return "the program's process was not found"
        os.kill(pid, signal.SIGTERM)
        try:
            status = self.process.wait(EXIT_WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            os.kill(pid, signal.SIGKILL)
            return "the program did not end within %d s of SIGTERM" % EXIT_WAIT_SECONDS
        # xvfb-run exits with the program's status; the shell reports a death
        # by signal as 128 plus its number.
        if status not in (0, 128 + signal.SIGTERM):
            return "the program ended with status %d after SIGTERM" % status
        try:
            os.kill(pid, 0)
            return "process %d is still there after xvfb-run ended" % pid
        except ProcessLookupError:
            return None

    def close(self):
        if self.running() and self.find_program() is not None:
            # Without the program xvfb-run ends and takes its X server down.
            try:
                os.kill(self.pid, signal.SIGKILL)
                self.process.wait(EXIT_WAIT_SECONDS)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                pass
        end_group(self.process.pid)  # whatever is left, the X server included
        self.process.wait()


class FileOpenWatch:
    """Names of the files opened in some folders, through inotify."""

    IN_OPEN = 0x20
    EVENT_HEAD = struct.Struct("iIII")

    def __init__(self, folders):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        self.folders = {}
        for folder in folders:
            wd = self.libc.inotify_add_watch(self.fd, os.fsencode(folder), self.IN_OPEN)
            if wd < 0:
                raise OSError(ctypes.get_errno(), "inotify_add_watch", folder)
            self.folders[wd] = folder
        self.opened = set()

    def collect(self):
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                return self.opened
            offset = 0
            while offset < len(data):
                wd, _mask, _cookie, length = self.EVENT_HEAD.unpack_from(data, offset)
                offset += self.EVENT_HEAD.size
                name = data[offset : offset + length].rstrip(b"\0")
                offset += length
                if name and wd in self.folders:
                    self.opened.add(os.path.join(self.folders[wd], os.fsdecode(name)))

    def close(self):
        os.close(self.fd)


def settings_text(server_url, region, station, export_file, frequency=5, keep_last_good=0,
                  station_code=""):
    return (
        "[city]\n"
        "region=%s\n"
        "station=%s\n"
        "stationId=%s\n"
        "[export]\n"
        "enable=1\n"
        "file=%s\n"
        "keepLastGood=%d\n"
        "maxAge=0\n"  # the sample data is years old
        "[update]\n"
        "autoUpdate=1\n"
        "frequency=%d\n"
        "[general]\n"
        "lang=%d\n"
        "units=C\n"
        "[server]\n"
        "url=%s\n"
    ) % (region, station, station_code, export_file, keep_last_good, frequency, SPANISH,
         server_url)


def show_lines(data):
    if data is None:
        return "(no file)"
    return "\n".join("    %r" % line for line in data.splitlines(keepends=True))


def byte_diff(expected, actual):
    return "\n".join(
        difflib.unified_diff(
            [repr(l) for l in expected.splitlines(keepends=True)],
            [repr(l) for l in (actual or b"").splitlines(keepends=True)],
            "expected",
            "written",
            lineterm="",
        )
    )


def copy_program_folder(program, target):
    """The program and the data beside it (the catalogues, the templates,
    the region catalogue), without the other executables of the folder."""
    source = os.path.dirname(os.path.realpath(program))
    os.makedirs(target)
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(target, name))
        elif path == os.path.realpath(program) or not os.access(path, os.X_OK):
            shutil.copy2(path, os.path.join(target, name))
    return os.path.join(target, os.path.basename(program))


class EndToEndTest(unittest.TestCase):
    longMessage = False  # the messages below say it all

    @classmethod
    def setUpClass(cls):
        try:
            saved = locale.setlocale(locale.LC_NUMERIC)
            locale.setlocale(locale.LC_NUMERIC, SPANISH_LOCALE)
            locale.setlocale(locale.LC_NUMERIC, saved)
        except locale.Error:
            raise AssertionError(
                "locale %s is missing; run scripts/setup-debian.sh --test" % SPANISH_LOCALE
            )

    def setUp(self):
        global CURRENT_TEST
        CURRENT_TEST = self
        self.assertTrue(os.access(PROGRAM, os.X_OK), "no program at %s; build it first" % PROGRAM)
        self.scratch = tempfile.mkdtemp(prefix="calyra-e2e-")
        self.addCleanup(shutil.rmtree, self.scratch, ignore_errors=True)
        self.config_home = self.folder("config")
        self.state_home = self.folder("state")  # the log goes here, not to the user's
        self.data_home = self.folder("data")
        self.work = self.folder("work")  # the working directory: no data of the program
        self.export_file = os.path.join(self.folder("playout"), "weather.ini")
        self.server = FixtureServer()
        self.addCleanup(self.server.close)
        self.server.set_body(AGENCY_CSV)

    def folder(self, name):
        path = os.path.join(self.scratch, name)
        os.makedirs(path)
        return path

    def write_settings(self, region, export_file=None, **options):
        path = os.path.join(self.config_home, "CalyraWeatherAemet.conf")
        with open(path, "w", encoding="utf-8") as f:
            f.write(
                settings_text(
                    self.server.url, region, STATION, export_file or self.export_file, **options
                )
            )

    def environment(self):
        return dict(
            os.environ,
            XDG_CONFIG_HOME=self.config_home,
            XDG_STATE_HOME=self.state_home,
            XDG_DATA_HOME=self.data_home,
        )

    def start(self, program, env=None, executable=None):
        run = ProgramRun(program, self.work, self.scratch, env or self.environment(), executable)
        self.addCleanup(run.close)
        return run

    @contextlib.contextmanager
    def ended_at_exit(self):
        """Ends the runs put in the list when the block is left, so that a
        failed subtest leaves no program behind to disturb the next."""
        runs = []
        try:
            yield runs
        finally:
            for run in runs:
                run.close()

    def log_lines(self):
        path = os.path.join(self.state_home, "calyraweather", "calyraweather.log")
        try:
            with open(path, encoding="utf-8") as f:
                return [line for line in f.read().splitlines() if " update " in line]
        except OSError:
            return []

    def wait_for_updates(self, run, count, timeout):
        """The update lines of the log once it holds `count` of them."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and run.running():
            lines = self.log_lines()
            if len(lines) >= count:
                return lines
            time.sleep(0.5)
        self.fail(
            self.report(
                run, "the log holds %d update lines, not %d:\n%s"
                % (len(self.log_lines()), count, "\n".join(self.log_lines()))
            )
        )

    def report(self, run, what, written=None):
        return "%s\n  export file %s:\n%s\n  program output:\n%s" % (
            what,
            self.export_file,
            show_lines(written),
            run.output(),
        )

    def wait_for_export(self, run):
        written = run.wait_for_file(self.export_file, EXPORT_WAIT_SECONDS)
        if written is None and run.running():
            self.fail(self.report(run, "no export file after %d s" % EXPORT_WAIT_SECONDS))
        if written is None:
            self.fail(
                self.report(
                    run, "xvfb-run ended (status %d) before the export file was written"
                    % run.process.returncode,
                )
            )
        return written

    def end(self, run, written):
        problem = run.terminate()
        if problem:
            self.fail(self.report(run, problem, written))

    def test_writes_the_export_file_from_the_served_csv(self):
        self.write_settings(REGION)
        run = self.start(PROGRAM)
        written = self.wait_for_export(run)
        self.assertEqual(
            EXPORT_FROM_CSV,
            written,
            self.report(run, "wrong export file:\n" + byte_diff(EXPORT_FROM_CSV, written), written),
        )
        request_line = self.server.last_request().split(b"\r\n", 1)[0]
        self.assertIn(b"?k=" + REGION.encode() + b"&", request_line, request_line)
        self.end(run, written)

    def test_finds_its_catalogues_and_templates_beside_the_executable(self):
        folder = os.path.join(self.scratch, "Calyra Weather")
        program = copy_program_folder(PROGRAM, folder)
        catalogue = os.path.join(folder, "Lang", "es_ES", "messages.mo")
        templates = os.path.join(folder, "resources.dll")
        for path in (catalogue, templates):
            self.assertTrue(os.path.isfile(path), "the build put no %s beside the program" % path)
        watch = FileOpenWatch([folder, os.path.dirname(catalogue)])
        self.addCleanup(watch.close)

        self.write_settings(REGION)
        run = self.start(program)
        written = self.wait_for_export(run)  # the report is rendered before the export
        opened = watch.collect()
        for path in (catalogue, templates):
            self.assertIn(path, opened, self.report(run, "never opened " + path, written))
        self.assertEqual(
            EXPORT_FROM_CSV,
            written,
            self.report(run, "wrong export file:\n" + byte_diff(EXPORT_FROM_CSV, written), written),
        )
        self.end(run, written)

    def test_region_file_at_its_named_address_when_the_plain_one_is_gone(self):
        self.server.route("plain", "status-404")
        self.write_settings("mad")
        run = self.start(PROGRAM)
        written = self.wait_for_export(run)
        self.assertEqual(
            EXPORT_FROM_CSV,
            written,
            self.report(run, "wrong export file:\n" + byte_diff(EXPORT_FROM_CSV, written), written),
        )
        lines = self.server.request_lines()
        self.assertIn("/ultimosdatos.csv?k=mad&", lines[0], lines)
        self.assertIn("/ultimosdatos_comunidad-de-madrid_datos-horarios.csv?k=mad&", lines[1], lines)
        self.end(run, written)

    def test_station_file_when_both_region_addresses_fail(self):
        self.server.route("plain", "status-404")
        self.server.route("named", "status-404")
        self.server.body_for("station", STATION_FILE)
        self.write_settings("mad", station_code=STATION_CODE)
        run = self.start(PROGRAM)
        written = self.wait_for_export(run)
        self.assertIn(b"temperatureDecimals=21,4\r\n", written, self.report(run, "", written))
        self.assertIn(b"location=Madrid, Retiro\r\n", written, self.report(run, "", written))
        self.assertIn("&l=%s&" % STATION_CODE, self.server.request_lines()[-1])
        self.end(run, written)

    def test_server_error_gives_the_no_data_lines_and_the_program_runs_on(self):
        # The error answer carries a CSV with the station: it must not be used.
        self.write_settings("status-500")
        run = self.start(PROGRAM)
        written = self.wait_for_export(run)
        self.assertEqual(
            EXPORT_WITHOUT_DATA,
            written,
            self.report(
                run, "wrong export file:\n" + byte_diff(EXPORT_WITHOUT_DATA, written), written
            ),
        )
        time.sleep(STILL_RUNNING_SECONDS)
        self.assertTrue(run.running(), self.report(run, "the program ended after the error"))
        self.end(run, written)

    def test_a_failure_after_a_success_keeps_or_blanks_the_values_as_set(self):
        # The station is gone from the second answer. keepLastGood off: the
        # failure writes the no-data lines as always; on: the good values stay.
        for keep_minutes, expected, state in (
            (0, EXPORT_STATION_GONE, "failed"),
            (10, EXPORT_FROM_CSV, "kept"),
        ):
            with self.subTest(keepLastGood=keep_minutes), self.ended_at_exit() as runs:
                self.server.set_body(AGENCY_CSV)
                if os.path.exists(self.export_file):
                    os.remove(self.export_file)
                shutil.rmtree(os.path.join(self.state_home, "calyraweather"), ignore_errors=True)
                self.write_settings(REGION, frequency=0, keep_last_good=keep_minutes)
                run = self.start(PROGRAM)
                runs.append(run)
                written = self.wait_for_export(run)
                self.assertEqual(
                    EXPORT_FROM_CSV,
                    written,
                    self.report(run, "wrong first export:\n" + byte_diff(EXPORT_FROM_CSV, written)),
                )
                first = self.wait_for_updates(run, 1, EXPORT_WAIT_SECONDS)
                self.assertIn(" update ok ", first[0], first)

                self.server.set_body(AGENCY_CSV.split(b'"Almer', 1)[0])  # header, no rows
                lines = self.wait_for_updates(run, 2, NEXT_UPDATE_WAIT_SECONDS)
                self.assertIn(" update %s reason=" % state, lines[1], lines)
                written = run.settled_bytes(self.export_file, time.monotonic() + 5)
                self.assertEqual(
                    expected,
                    written,
                    self.report(run, "wrong export after the failure:\n" + byte_diff(expected, written), written),
                )
                self.end(run, written)

    def test_launcher_passes_the_arguments_with_a_relative_config_made_absolute(self):
        if not LAUNCHER:
            self.skipTest("no --launcher given")
        # A stand-in program that tells where it ran and with what.
        bin_folder = self.folder(os.path.join("prefix", "bin"))
        launcher = os.path.join(bin_folder, "calyraweather")
        shutil.copy2(LAUNCHER, launcher)
        os.chmod(launcher, 0o755)
        program_folder = os.path.normpath(os.path.join(bin_folder, LAUNCHER_PROGRAM_DIR))
        os.makedirs(program_folder)
        told = os.path.join(self.scratch, "told.txt")
        stand_in = os.path.join(program_folder, "CalyraWeather")
        with open(stand_in, "w") as f:
            f.write('#!/bin/sh\n{ pwd; for a in "$@"; do echo "$a"; done; } > "%s"\n' % told)
        os.chmod(stand_in, 0o755)
        env = dict(os.environ, XDG_DATA_HOME=self.data_home)
        subprocess.run(
            [launcher, "--minimized", "--config", "a b.ini", "--config=c.ini",
             "--config=/etc/d.ini", "--config", "/etc/e.ini", "plain one"],
            cwd=self.work, env=env, check=True, timeout=30,
        )
        with open(told) as f:
            lines = f.read().splitlines()
        self.assertEqual(
            [
                os.path.join(self.data_home, "calyraweather"),
                "--minimized",
                "--config",
                os.path.join(self.work, "a b.ini"),
                "--config=" + os.path.join(self.work, "c.ini"),
                "--config=/etc/d.ini",
                "--config",
                "/etc/e.ini",
                "plain one",
            ],
            lines,
        )

    def test_launcher_starts_the_program_in_the_per_user_data_folder(self):
        if not LAUNCHER:
            self.skipTest("no --launcher given")
        # An installed layout: the launcher in bin/, the program where the
        # launcher looks for it, neither writable by the user as installed.
        bin_folder = self.folder(os.path.join("prefix", "bin"))
        launcher = os.path.join(bin_folder, "calyraweather")
        shutil.copy2(LAUNCHER, launcher)
        os.chmod(launcher, 0o755)  # as installed; the build leaves it without the x bit
        program_folder = os.path.normpath(os.path.join(bin_folder, LAUNCHER_PROGRAM_DIR))
        program = copy_program_folder(PROGRAM, program_folder)
        home = self.folder("home")
        # XDG_DATA_HOME set, unset, and relative (which the XDG rules ignore).
        for name, data_home, expected_folder in (
            ("set", self.data_home, self.data_home),
            ("unset", None, os.path.join(home, ".local", "share")),
            ("relative", "relative/share", os.path.join(home, ".local", "share")),
        ):
            with self.subTest(XDG_DATA_HOME=name), self.ended_at_exit() as runs:
                self.write_settings(REGION, export_file="weather.ini")
                env = self.environment()
                env["HOME"] = home
                env.pop("XDG_DATA_HOME", None)
                if data_home is not None:
                    env["XDG_DATA_HOME"] = data_home
                expected_file = os.path.join(expected_folder, "calyraweather", "weather.ini")
                shutil.rmtree(os.path.join(expected_folder, "calyraweather"), ignore_errors=True)
                run = self.start(launcher, env, executable=program)
                runs.append(run)
                written = run.wait_for_file(expected_file, EXPORT_WAIT_SECONDS)
                self.assertEqual(
                    EXPORT_FROM_CSV,
                    written,
                    self.report(run, "no export at " + expected_file, written),
                )
                self.assertFalse(os.path.exists(os.path.join(program_folder, "weather.ini")))
                self.end(run, written)


def main():
    global PROGRAM, XVFB_RUN, LAUNCHER, LAUNCHER_PROGRAM_DIR
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the built CalyraWeather")
    parser.add_argument("--xvfb-run", required=True, help="the xvfb-run script")
    parser.add_argument("--launcher", help="the configured Linux launcher script")
    parser.add_argument(
        "--launcher-program-dir", help="the program's folder relative to the launcher's"
    )
    args, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(args.program)
    XVFB_RUN = args.xvfb_run
    LAUNCHER = args.launcher
    LAUNCHER_PROGRAM_DIR = args.launcher_program_dir
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, on_interrupt)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
