#!/usr/bin/env python3
"""Tests of the headless runner, calyraweather-cli, as a user or a service
manager starts it: exit statuses of --once against the loopback server, one
runner per settings store, and --watch stopping on SIGTERM. Each test gives
the runner its own INI settings file (--config) and its own state folder, so
nothing outside a scratch folder is touched. Standard library only.

    test_runner.py --program PATH [--window PATH --xvfb-run PATH] [unittest options]

With --window, the window program is started beside the runner (under
xvfb-run) to show that the two share the one-per-store rule.
"""

import argparse
import datetime
import os
import pwd
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "support"))
from loopback_fixture import (AGENCY_CSV, FIXTURE_SERVER, OPENDATA_KEY,  # noqa: E402
                              OPENDATA_RECORDS, STATION, STATION_CODE, STATION_FILE,
                              opendata_envelope)

PROGRAM = None  # set from the command line
WINDOW = None  # the window program and xvfb-run, when given
XVFB_RUN = None

ONCE_TIMEOUT_SECONDS = 60
STOP_LIMIT_SECONDS = 2  # how soon SIGTERM must end --watch

ENGLISH = 57  # stored language numbers
SPANISH = 179


def export_bytes(decimal):
    """The eleven lines the playout reads for AGENCY_CSV."""
    return (
        "[weather]\r\n"
        "location=Almería\r\n"
        "degreeType=C\r\n"
        "windSpeedUnits=km/h\r\n"
        "temperatureDecimals=22{0}6\r\n"
        "temperature=23\r\n"
        "humidity=58\r\n"
        "wind=11{0}5\r\n"
        "windDirection=E\r\n"
        "observationTime=25/05/2024 14:00\r\n"
        "observationPoint=Almería\r\n"
    ).format(decimal).encode("utf-8")


class FixtureServer:
    """tests/support/fixture_server.py, driven through its standard input."""

    def __init__(self, body):
        self.process = subprocess.Popen(
            [sys.executable, FIXTURE_SERVER],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            start_new_session=True,
        )
        self.port = int(self.process.stdout.readline())
        if self.command("body " + body.hex()) != "ok":
            raise AssertionError("the loopback server did not take the body")

    @property
    def url(self):
        return "http://127.0.0.1:%d" % self.port

    def command(self, line):
        self.process.stdin.write((line + "\n").encode("ascii"))
        self.process.stdin.flush()
        return self.process.stdout.readline().decode("ascii").strip()

    def requests(self):
        return int(self.command("requests"))

    def expect_ok(self, line):
        if self.command(line) != "ok":
            raise AssertionError("the loopback server refused: " + line)

    def route(self, form, mode):
        self.expect_ok("route %s %s" % (form, mode))

    def body_for(self, form, body):
        self.expect_ok("body-for %s %s" % (form, body.hex()))

    def location(self, url):
        self.expect_ok("location " + url)

    def reset(self):
        self.expect_ok("reset")

    def request_lines(self):
        return bytes.fromhex(self.command("request-lines")).decode("latin-1").splitlines()

    def close(self):
        self.process.stdin.close()  # the server ends at the end of its input
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()


class RunnerTestCase(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="calyra-cli-")
        self.addCleanup(shutil.rmtree, self.scratch, ignore_errors=True)
        self.server = FixtureServer(AGENCY_CSV)
        self.addCleanup(self.server.close)
        self.env = dict(
            os.environ,
            HOME=self.scratch,
            XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
            XDG_STATE_HOME=os.path.join(self.scratch, "state"),
            XDG_DATA_HOME=os.path.join(self.scratch, "data"),
            XDG_RUNTIME_DIR=os.path.join(self.scratch, "run"),
        )
        os.mkdir(self.env["XDG_RUNTIME_DIR"])
        self.env.pop("DISPLAY", None)  # the runner needs none
        self.env.pop("WAYLAND_DISPLAY", None)

    def path(self, *names):
        return os.path.join(self.scratch, *names)

    def write_settings(self, name, region="61", station=STATION, export=None, language=ENGLISH,
                       frequency=5, city="", export_keys="", extra="", max_age=0):
        """An INI settings file for the runner; returns its path. city and
        export_keys add lines to the [city] and [export] groups, extra adds
        groups at the end. The sample data is years old: max_age is 0 (no
        limit) unless given; None leaves the key out."""
        export = export or self.path(name + "-weather.ini")
        if max_age is not None:
            export_keys = "maxAge=%d\n" % max_age + export_keys
        text = (
            "[city]\nregion={region}\nstation={station}\n{city}"
            "[export]\nenable=1\nfile={export}\n{export_keys}"
            "[update]\nautoUpdate=1\nfrequency={frequency}\n"
            "[general]\nlang={language}\n"
            "[server]\nurl={url}\n"
        ).format(region=region, station=station, export=export, language=language,
                 frequency=frequency, url=self.server.url, city=city,
                 export_keys=export_keys) + extra
        path = self.path(name + ".ini")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def run_once(self, *args):
        return subprocess.run([PROGRAM, *args], env=self.env, cwd=self.scratch,
                              stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=ONCE_TIMEOUT_SECONDS)

    def start_watch(self, config):
        process = subprocess.Popen([PROGRAM, "--watch", "--config", config], env=self.env,
                                   cwd=self.scratch, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)

        def end():
            if process.poll() is None:
                process.kill()
            process.communicate()
        self.addCleanup(end)
        return process

    def wait_for_requests(self, count, timeout=20):
        deadline = time.monotonic() + timeout
        while self.server.requests() < count:
            if time.monotonic() > deadline:
                self.fail("the runner sent no request")
            time.sleep(0.05)


class OnceExitStatus(RunnerTestCase):
    def test_statuses(self):
        unwritable = self.path("not-a-folder", "weather.ini")
        with open(self.path("not-a-folder"), "w") as f:
            f.write("a file where a folder should be; root cannot write through it either")
        cases = [
            # name, settings, exit status, what the export file holds afterwards
            ("data", dict(), 0, export_bytes(".")),
            ("data-in-spanish", dict(language=SPANISH), 0, export_bytes(",")),
            ("http-error", dict(region="status-503"), 1, b"location=N/A"),
            ("missing-station", dict(station="Nowhere"), 1, b"location=N/A"),
            # Without the key, data over three hours old is refused.
            ("stale-by-default", dict(max_age=None), 1, b"temperatureDecimals=N/A"),
            ("unwritable-export", dict(export=unwritable), 3, None),
        ]
        for name, settings, status, content in cases:
            with self.subTest(name):
                config = self.write_settings(name, **settings)
                result = self.run_once("--once", "--config", config)
                out = result.stdout.decode("utf-8")
                self.assertEqual(status, result.returncode, out + result.stderr.decode("utf-8"))
                self.assertEqual(1, len(out.splitlines()), out)  # one line with the outcome
                export = settings.get("export") or self.path(name + "-weather.ini")
                if content is None:
                    self.assertFalse(os.path.exists(export))
                    self.assertIn(export, result.stderr.decode("utf-8"))  # says which file
                    continue
                with open(export, "rb") as f:
                    written = f.read()
                if content.startswith(b"[weather]"):
                    self.assertEqual(content, written)
                else:
                    self.assertIn(content, written)
        with open(self.path("state", "calyraweather", "calyraweather.log"), encoding="utf-8") as log:
            self.assertGreaterEqual(len(log.read().splitlines()), len(cases))

    def test_relative_export_path_is_one_file_in_the_data_folder(self):
        # The window runs in the data folder, a service or cron in the home
        # folder: both must write the same file.
        config = self.write_settings("relative", export="weather.ini")
        expected = self.path("data", "calyraweather", "weather.ini")
        for cwd in (self.scratch, self.path("data", "calyraweather")):
            with self.subTest(cwd=cwd):
                os.makedirs(cwd, exist_ok=True)
                result = subprocess.run([PROGRAM, "--once", "--config", config], env=self.env,
                                        cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                                        timeout=ONCE_TIMEOUT_SECONDS)
                self.assertEqual(0, result.returncode, result.stderr)
                self.assertIn(expected, result.stdout.decode("utf-8"))  # names the file
                with open(expected, "rb") as f:
                    self.assertEqual(export_bytes("."), f.read())
                os.remove(expected)
        self.assertFalse(os.path.exists(self.path("weather.ini")))

    def test_watch_lines_name_the_file_written(self):
        config = self.write_settings("watched", frequency=60)
        watcher = self.start_watch(config)
        line = watcher.stdout.readline().decode("utf-8")
        self.assertIn('export=written path="%s"' % self.path("watched-weather.ini"), line)

    def test_usage_errors_write_nothing(self):
        config = self.write_settings("station")
        before = sorted(os.listdir(self.scratch))
        for args in (["--once", "--bogus"], ["--once", "--config", self.path("missing.ini")],
                     [], ["--once", "--watch"], ["--once", "--config"]):
            with self.subTest(" ".join(args)):
                result = self.run_once(*args)
                self.assertEqual(2, result.returncode)
                self.assertTrue(result.stderr.strip())
                self.assertEqual(b"", result.stdout)
        self.assertEqual(before, sorted(os.listdir(self.scratch)))
        self.assertEqual(0, self.server.requests())
        self.assertTrue(os.path.exists(config))

    def test_command_line_errors_speak_the_systems_language_in_our_words(self):
        # The framework's Spanish calls a long option a "long integer".
        cases = [("es_ES.UTF-8", ["--bogus"], "Opción larga desconocida: «bogus»"),
                 ("ca_ES.UTF-8", ["--bogus"], "Opció llarga desconeguda: «bogus»"),
                 ("eu_ES.UTF-8", ["--bogus"], "Aukera luze ezezaguna: «bogus»"),
                 ("gl_ES.UTF-8", ["--bogus"], "Opción longa descoñecida: «bogus»"),
                 ("es_ES.UTF-8", ["--once", "--config"], "La opción «config» necesita un valor."),
                 ("es_ES.UTF-8", ["--once", "stray"], "Parámetro inesperado: «stray»")]
        for lang, args, expected in cases:
            with self.subTest(lang=lang, args=args):
                env = dict(self.env, LANG=lang)
                env.pop("LC_ALL", None)
                env.pop("LC_MESSAGES", None)
                env.pop("LANGUAGE", None)
                result = subprocess.run([PROGRAM, *args], env=env, cwd=self.scratch,
                                        stdin=subprocess.DEVNULL, capture_output=True,
                                        timeout=ONCE_TIMEOUT_SECONDS)
                self.assertEqual(2, result.returncode)
                text = result.stderr.decode("utf-8")
                self.assertIn(expected, text)
                self.assertNotIn("entero", text)



class SendToEncoder(RunnerTestCase):
    """An output sent to a loopback TCP listener standing in for an RDS encoder."""

    def listener(self):
        import socket
        import threading
        server = socket.socket()
        server.bind(("127.0.0.1", 0))
        server.listen(4)
        received = []

        def serve():
            while True:
                try:
                    client, _ = server.accept()
                except OSError:
                    return
                with client:
                    data = b""
                    while not data.endswith(b"\n"):
                        chunk = client.recv(1024)
                        if not chunk:
                            break
                        data += chunk
                    received.append(data)
                    client.sendall(b"OK\r\n")
        thread = threading.Thread(target=serve, daemon=True)
        thread.start()
        self.addCleanup(server.close)
        return server.getsockname()[1], received

    def test_sent_once_shared_across_runs_and_a_refusal_exits_3(self):
        port, received = self.listener()
        config = self.write_settings("encoder", extra=(
            "[output1]\ntemplate=rds\nsend=tcp://127.0.0.1:%d\ncommand=RT1=\n" % port))
        for run in range(2):
            result = self.run_once("--once", "--config", config)
            self.assertEqual(0, result.returncode, result.stderr)
            self.assertEqual(b"", result.stderr)  # nothing to say at a good send
        # The second run found the same text in the state folder: one send.
        self.assertEqual(1, len(received), received)
        self.assertTrue(received[0].startswith(b"RT1="), received)
        self.assertTrue(received[0].endswith(b"\r\n"), received)
        self.assertIn("sent target=\"tcp://127.0.0.1:%d\" reply=OK" % port, log_text(self))

        import socket
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            closed = probe.getsockname()[1]
        config = self.write_settings("refused", extra=(
            "[output1]\ntemplate=rds\nsend=tcp://127.0.0.1:%d\n"
            "[output2]\ntemplate=text\nsend=icecast://127.0.0.1:%d/live\npassword=hunter2\n"
            % (closed, closed)))
        result = self.run_once("--once", "--config", config)
        self.assertEqual(3, result.returncode, result.stderr)
        stderr = result.stderr.decode("utf-8")
        self.assertIn("Output 1 not sent to tcp://127.0.0.1:%d" % closed, stderr)
        self.assertIn("refused the connection", stderr)
        self.assertTrue(os.path.exists(self.path("refused-weather.ini")))  # the INI is written
        for text in (stderr, result.stdout.decode("utf-8"), log_text(self)):
            self.assertNotIn("hunter2", text)


def log_text(case):
    path = case.path("state", "calyraweather", "calyraweather.log")
    if not os.path.exists(path):
        return ""
    with open(path, encoding="utf-8") as log:
        return log.read()


class StationFile(RunnerTestCase):
    """The station's own file, chosen by its code, end to end."""

    def test_rows_and_answers(self):
        header_end = STATION_FILE.index(b'"25/05/2024 15:00"')
        rows_22 = STATION_FILE[:header_end] + b"".join(
            b'"25/05/2024 %02d:00","%d.5","12","SO","20","SO","0.0","942.7","-0.2","70"\r\n'
            % (23 - i, 10 + i) for i in range(22))
        html = b"<!DOCTYPE html>\r\n<html><body>Mantenimiento</body></html>\r\n"
        cases = [
            # name, body, route, exit status, lines the export must hold
            ("empty-newest-row", STATION_FILE, None, 0,
             [b"temperatureDecimals=21.4", b"humidity=78\r\n", b"location=Madrid, Retiro",
              b"observationTime=25/05/2024 15:00"]),
            ("humidity-74", STATION_FILE.replace(b'"25/05/2024 14:00","21.4"', b'"25/05/2024 14:00",""'),
             None, 0, [b"temperatureDecimals=20.9", b"humidity=74\r\n"]),
            ("22-rows", rows_22, None, 0, [b"temperatureDecimals=10.5", b"temperature=11"]),
            ("html", html, None, 1, [b"location=N/A"]),
            ("cut", STATION_FILE, "close-at-%d" % (header_end + 60), 1, [b"temperature=\r\n"]),
        ]
        for name, body, route, status, lines in cases:
            with self.subTest(name):
                self.server.reset()
                self.server.body_for("station", body)
                if route:
                    self.server.route("station", route)
                config = self.write_settings(name, region="mad", station="",
                                             city="stationId=%s\nsource=station\n" % STATION_CODE)
                result = self.run_once("--once", "--config", config)
                out = result.stdout.decode("utf-8") + result.stderr.decode("utf-8")
                self.assertEqual(status, result.returncode, out)
                with open(self.path(name + "-weather.ini"), "rb") as f:
                    written = f.read()
                for line in lines:
                    self.assertIn(line, written)
                requests = self.server.request_lines()
                self.assertEqual(1, len(requests), requests)
                self.assertIn("/ultimosdatos_3195_datos-horarios.csv?k=mad&l=3195&", requests[0])
        self.assertIn("source=station", log_text(self))


class RegionFallback(RunnerTestCase):
    """The region file's second address, on the loopback server."""

    def run_mad(self, name, city=""):
        config = self.write_settings(name, region="mad", city=city)
        result = self.run_once("--once", "--config", config)
        return result, result.stdout.decode("utf-8") + result.stderr.decode("utf-8")

    def forms(self):
        return ["plain" if "ultimosdatos.csv" in line
                else "station" if "&l=" in line
                else "named" if "ultimosdatos_" in line
                else "moved" if " /moved" in line else line
                for line in self.server.request_lines()]

    def test_not_found_at_plain_then_named_first_next_run(self):
        self.server.route("plain", "status-404")
        result, out = self.run_mad("first")
        self.assertEqual(0, result.returncode, out)
        self.assertEqual(["plain", "named"], self.forms())
        self.assertIn("/ultimosdatos_comunidad-de-madrid_datos-horarios.csv?k=mad&",
                      self.server.request_lines()[1])
        # The next run starts with the address that worked: the state
        # folder remembers it, the settings file does not.
        self.server.reset()
        result, out = self.run_mad("second")
        self.assertEqual(0, result.returncode, out)
        self.assertEqual(["named"], self.forms())
        with open(self.path("second.ini"), encoding="utf-8") as f:
            self.assertNotIn("named", f.read())
        with open(self.path("state", "calyraweather", "sources.state"), encoding="utf-8") as f:
            self.assertIn("regionForm.mad=named", f.read())

    def test_html_page_at_plain(self):
        self.server.body_for("plain", b"<html><body>Moved</body></html>\r\n")
        result, out = self.run_mad("page")
        self.assertEqual(0, result.returncode, out)
        self.assertEqual(["plain", "named"], self.forms())

    def test_moved_file_is_followed_and_logged(self):
        self.server.route("plain", "status-301")
        self.server.location("/moved?k=ok")
        result, out = self.run_mad("moved")
        self.assertEqual(0, result.returncode, out)
        self.assertEqual(["plain", "moved"], self.forms())
        self.assertIn("redirect 1 to %s/moved?k=ok" % self.server.url, log_text(self))

    def test_both_forms_failing_then_the_station_file(self):
        self.server.route("plain", "status-404")
        self.server.route("named", "status-404")
        self.server.body_for("station", STATION_FILE)
        result, out = self.run_mad("both", city="stationId=%s\n" % STATION_CODE)
        self.assertEqual(0, result.returncode, out)
        self.assertEqual(["plain", "named", "station"], self.forms())
        with open(self.path("both-weather.ini"), "rb") as f:
            self.assertIn(b"temperatureDecimals=21.4", f.read())
        self.assertIn("source=station", log_text(self))


class OpenData(RunnerTestCase):
    """OpenData's two steps against a loopback stand-in; the key never shows."""

    def settings(self, name, extended=False):
        more = "[opendata]\napiKey=%s\nurl=%s\n" % (OPENDATA_KEY, self.server.url)
        return self.write_settings(name, region="mad", station="",
                                   city="stationId=%s\nsource=opendata\n" % STATION_CODE,
                                   export_keys="extended=1\n" if extended else "", extra=more)

    def assert_no_key(self, result):
        outputs = [result.stdout, result.stderr, log_text(self).encode("utf-8")]
        for folder, _, names in os.walk(self.scratch):
            for name in names:
                if name.endswith(".ini") and not name.endswith("-weather.ini"):
                    continue  # the settings file holds it by design
                with open(os.path.join(folder, name), "rb") as f:
                    outputs.append(f.read())
        for output in outputs:
            self.assertNotIn(b"SECRET-KEY", output)

    def test_two_steps(self):
        self.server.body_for("envelope", opendata_envelope(self.server.url))
        self.server.body_for("data", OPENDATA_RECORDS)
        result = self.run_once("--once", "--config", self.settings("ok", extended=True))
        self.assertEqual(0, result.returncode, result.stdout + result.stderr)
        with open(self.path("ok-weather.ini"), "rb") as f:
            written = f.read()
        self.assertIn(b"temperatureDecimals=21.4", written)
        self.assertIn("observationTime=sábado, 25 mayo 2024 a las 14:00".encode("utf-8"), written)
        self.assertIn(b"\r\nsource=opendata\r\n", written)
        self.assertRegex(written, rb"\r\nobservationAge=\d+\r\n")
        self.assertEqual(2, self.server.requests())
        self.assert_no_key(result)

    def test_failures_name_their_reason(self):
        cases = [
            ("key-refused", "status-401", opendata_envelope(self.server.url), "refused"),
            ("no-data", None, opendata_envelope(self.server.url, 404), "no recent data"),
            ("empty", None, b"", "no recent data"),
        ]
        for name, route, envelope, words in cases:
            with self.subTest(name):
                self.server.reset()
                self.server.body_for("envelope", envelope)
                if route:
                    self.server.route("envelope", route)
                result = self.run_once("--once", "--config", self.settings(name))
                self.assertEqual(1, result.returncode)
                self.assertIn(words, result.stdout.decode("utf-8"))
                self.assert_no_key(result)

    def test_rate_limit_waits_across_runs(self):
        self.server.body_for("data", OPENDATA_RECORDS)
        self.server.route("envelope", "status-429")
        config = self.settings("limited")
        first = self.run_once("--once", "--config", config)
        self.assertEqual(1, first.returncode)
        self.assertIn("rate-limited", log_text(self))
        requests = self.server.requests()
        second = self.run_once("--once", "--config", config)  # minutes later at most
        self.assertEqual(1, second.returncode)
        self.assertEqual(requests, self.server.requests())  # it waited: nothing asked
        self.assert_no_key(second)


class DamagedConfig(RunnerTestCase):
    def test_repeated_group_is_read_as_one_with_a_warning_and_the_file_stays(self):
        config = self.write_settings("repeated", station="Nowhere")
        with open(config, "a", encoding="utf-8") as f:
            f.write("[city]\nstation=%s\n" % STATION)  # the later value wins
        with open(config, "rb") as f:
            before = f.read()
        for run in (1, 2):  # every later run reads the same file
            result = self.run_once("--once", "--config", config)
            self.assertEqual(0, result.returncode, result.stderr)
            self.assertIn("[city]", result.stderr.decode("utf-8"))
            with open(config, "rb") as f:
                self.assertEqual(before, f.read())
        with open(self.path("repeated-weather.ini"), "rb") as f:
            self.assertEqual(export_bytes("."), f.read())
        with open(self.path("state", "calyraweather", "calyraweather.log"), encoding="utf-8") as log:
            self.assertIn("settings mended", log.read())
        self.assertFalse(os.path.exists(config + ".bad"))

    def test_file_that_is_not_text_is_refused_and_kept(self):
        config = self.write_settings("nul")
        with open(config, "ab") as f:
            f.write(b"[general]\nunits=C\x00\n")
        with open(config, "rb") as f:
            before = f.read()
        lines = before.count(b"\n")
        for run in (1, 2):
            result = self.run_once("--once", "--config", config)
            self.assertEqual(2, result.returncode)
            error = result.stderr.decode("utf-8")
            self.assertIn(config, error)
            self.assertIn("line %d" % lines, error)
            self.assertIn("NUL", error)
        with open(config, "rb") as f:
            self.assertEqual(before, f.read())
        self.assertFalse(os.path.exists(self.path("nul-weather.ini")))
        self.assertEqual(0, self.server.requests())


class Backslashes(RunnerTestCase):
    def test_path_written_with_backslashes_keeps_them(self):
        # On Linux a backslash is part of a file name: the file named is the
        # file written, not one with the backslashes and the letters after
        # them dropped.
        export = self.path("air\\weather.ini")
        config = self.write_settings("backslash", export=export)
        result = self.run_once("--once", "--config", config)
        self.assertEqual(0, result.returncode, result.stderr)
        with open(export, "rb") as f:
            self.assertEqual(export_bytes("."), f.read())
        self.assertIn(export, result.stdout.decode("utf-8"))

    def test_escape_that_would_mangle_the_path_is_an_error_naming_the_key(self):
        config = self.write_settings("mangled", export=self.path("x") + "\\new.ini")
        result = self.run_once("--once", "--config", config)
        self.assertEqual(2, result.returncode)
        self.assertIn("export/file", result.stderr.decode("utf-8"))
        self.assertEqual(0, self.server.requests())


class SetUpFromTheCommandLine(RunnerTestCase):
    """A headless machine finds the values of city/region and city/station."""

    def test_regions_lists_codes_and_names(self):
        result = self.run_once("--regions")
        self.assertEqual(0, result.returncode, result.stderr)
        lines = result.stdout.decode("utf-8").splitlines()
        self.assertIn("and\tAndalucía", lines)
        self.assertGreater(len(lines), 15)
        self.assertTrue(all("\t" in line for line in lines), lines)

    def test_stations_lists_the_names_of_a_region_one_a_line(self):
        config = self.write_settings("lister")
        result = self.run_once("--stations", "61", "--config", config)
        self.assertEqual(0, result.returncode, result.stderr)
        self.assertEqual(["Almería, Aeropuerto", "Almería"],
                         result.stdout.decode("utf-8").splitlines())
        self.assertEqual(1, self.server.requests())
        self.assertFalse(os.path.exists(self.path("lister-weather.ini")))  # nothing exported

    def test_municipalities_lists_codes_and_names_accent_and_case_blind(self):
        result = self.run_once("--municipalities", "ALCALA")
        self.assertEqual(0, result.returncode, result.stderr)
        lines = result.stdout.decode("utf-8").splitlines()
        self.assertIn("28005\tAlcalá de Henares", lines)
        self.assertIn("23002\tAlcalá la Real", lines)
        self.assertTrue(all(re.fullmatch(r"\d{5}\t[^\t]+", line) for line in lines), lines)
        by_code = self.run_once("--municipalities", "28079")
        self.assertEqual(["28079\tMadrid"], by_code.stdout.decode("utf-8").splitlines())
        self.assertEqual(0, self.server.requests())  # the list is shipped, nothing downloaded

    def test_municipalities_says_why_nothing_matched(self):
        for text, expected in (("qqqq", "qqqq"), ("28999", "28999")):
            result = self.run_once("--municipalities", text)
            self.assertEqual(1, result.returncode)
            self.assertEqual(b"", result.stdout)
            self.assertIn(expected, result.stderr.decode("utf-8"))

    def test_stations_says_why_the_list_is_missing(self):
        config = self.write_settings("lister")
        result = self.run_once("--stations", "status-503", "--config", config)
        self.assertEqual(1, result.returncode)
        self.assertEqual(b"", result.stdout)
        self.assertIn("503", result.stderr.decode("utf-8"))


class Outputs(RunnerTestCase):
    """Output files from templates, written after the export file, and
    --print."""

    def test_two_outputs_and_print(self):
        own = self.path("own.tpl")
        with open(own, "wb") as f:
            f.write("\ufeff{location};{temperatureDecimals};{clip};{status}\n".encode("utf-8"))
        config = self.write_settings("outputs", extra=(
            "[output1]\ntemplate=json\nfile={json}\nlineEnd=lf\n"
            "[output2]\ntemplate={own}\nfile={text}\nencoding=windows-1252\n"
        ).format(json=self.path("w.json"), own=own, text=self.path("own.txt")))
        result = self.run_once("--once", "--config", config, "--print",
                               "{location}: {temperature} \u00b0C, {spoken}")
        self.assertEqual(0, result.returncode, result.stderr.decode("utf-8"))
        self.assertEqual(
            "Almería: 23 °C, In Almería, twenty-three degrees, fifty-eight per cent humidity "
            "and an east wind at twelve kilometres per hour.\n",
            result.stdout.decode("utf-8"))
        with open(self.path("outputs-weather.ini"), "rb") as f:
            self.assertEqual(export_bytes("."), f.read())  # the INI as always
        with open(self.path("own.txt"), "rb") as f:
            self.assertEqual(b"Almer\xeda;22.6;TMP023;ok\r\n", f.read())
        with open(self.path("w.json"), "rb") as f:
            written = f.read()
        # The age of the sample's hour grows with the clock: any whole minutes.
        self.assertRegex(written, rb'"observationAge": "\d+",')
        written = re.sub(rb'"observationAge": "\d+"', b'"observationAge": "%s"', written)
        self.assertEqual((
                '{\n'
                '  "location": "Almería",\n'
                '  "temperature": "23",\n'
                '  "temperatureDecimals": "22.6",\n'
                '  "humidity": "58",\n'
                '  "wind": "11.5",\n'
                '  "windDirection": "E",\n'
                '  "observationTime": "25/05/2024 14:00",\n'
                '  "observationPoint": "Almería",\n'
                '  "observationHour": "25/05/2024 14:20",\n'
                '  "observationAge": "%s",\n'
                '  "status": "ok",\n'
                '  "reason": "",\n'
                '  "source": "region",\n'
                '  "clip": "TMP023",\n'
                '  "spoken": "In Almería, twenty-three degrees, fifty-eight per cent humidity '
                'and an east wind at twelve kilometres per hour.",\n'
                '  "gust": "19",\n'
                '  "gustDirection": "E",\n'
                '  "precipitation": "0.0",\n'
                '  "pressure": "1016.0",\n'
                '  "pressureTrend": "-0.3",\n'
                # The region file has one row: no day's high and low.
                '  "observedMax": "",\n'
                '  "observedMaxTime": "",\n'
                '  "observedMin": "",\n'
                '  "observedMinTime": "",\n'
                # No municipality: the forecast's values are empty.
                '  "forecastPlace": "",\n'
                '  "forecastIssued": "",\n'
                '  "todayMax": "",\n'
                '  "todayMin": "",\n'
                '  "todayRain": "",\n'
                '  "todaySky": "",\n'
                '  "tomorrowMax": "",\n'
                '  "tomorrowMin": "",\n'
                '  "tomorrowRain": "",\n'
                '  "tomorrowSky": "",\n'
                '  "spokenForecast": "",\n'
                # No municipality: no warnings asked for, all empty.
                '  "warningLevel": "",\n'
                '  "warnings": "",\n'
                '  "spokenWarnings": ""\n'
                '}\n').encode("utf-8"), written)

    def test_a_broken_template_stops_only_its_own_output(self):
        broken = self.path("broken.tpl")
        with open(broken, "w", encoding="utf-8") as f:
            f.write("{location}\nwind {wind} {windSpeed}\n")
        config = self.write_settings("broken", extra=(
            "[output1]\ntemplate={broken}\nfile={first}\n"
            "[output2]\ntemplate=rds\nfile={second}\n"
        ).format(broken=broken, first=self.path("first.txt"), second=self.path("second.rds")))
        result = self.run_once("--once", "--config", config)
        errors = result.stderr.decode("utf-8")
        self.assertEqual(3, result.returncode, errors)  # an output not written, like the export
        self.assertIn("Output 1 not written: Template " + broken + ", line 2, column 13: "
                      "unknown placeholder {windSpeed}", errors)
        self.assertFalse(os.path.exists(self.path("first.txt")))
        with open(self.path("second.rds"), "rb") as f:
            self.assertEqual("Almería 23°C 58% 11.5km/h E".encode("utf-8"), f.read())
        with open(self.path("broken-weather.ini"), "rb") as f:
            self.assertEqual(export_bytes("."), f.read())
        with open(self.path("state", "calyraweather", "calyraweather.log"), encoding="utf-8") as log:
            self.assertIn("output 1 not-written", log.read())

    def test_print_template_error_is_a_usage_error(self):
        config = self.write_settings("print")
        for template, where in (("{location} {nope}", "line 1, column 12"),
                                ("ok\n{location", "line 2, column 1")):
            with self.subTest(template):
                result = self.run_once("--once", "--config", config, "--print", template)
                self.assertEqual(2, result.returncode)
                self.assertIn(where, result.stderr.decode("utf-8"))
                self.assertEqual(b"", result.stdout)
        self.assertEqual(0, self.server.requests())  # nothing fetched
        self.assertFalse(os.path.exists(self.path("print-weather.ini")))


class ThreeStations(RunnerTestCase):
    """Stations 2 and 3 beside station 1: two share the region file, one
    reads its own file."""

    def settings(self, name):
        return self.write_settings(name, extra=(
            "[station2]\nregion=61\nstation=Almería, Aeropuerto\nexportFile={two}\n"
            "[station3]\nregion=mad\nstationId={code}\nsource=station\nexportFile={three}\n"
        ).format(two=self.path(name + "-2.ini"), three=self.path(name + "-3.ini"),
                 code=STATION_CODE))

    def test_once_updates_every_station_and_one_failure_blanks_only_its_file(self):
        self.server.body_for("station", STATION_FILE)
        config = self.settings("three")
        result = self.run_once("--once", "--config", config)
        out = result.stdout.decode("utf-8")
        self.assertEqual(0, result.returncode, out + result.stderr.decode("utf-8"))
        lines = out.splitlines()
        self.assertEqual(3, len(lines), out)  # one line per station, naming it
        self.assertTrue(lines[0].startswith("Station 1, Almería: "), lines[0])
        self.assertTrue(lines[1].startswith("Station 2, Almería, Aeropuerto: "), lines[1])
        # Station 3 is chosen by its code: it goes by the name its file gives.
        self.assertTrue(lines[2].startswith("Station 3, Madrid, Retiro: "), lines[2])
        requests = self.server.request_lines()
        self.assertEqual(2, len(requests), requests)  # the region file once for two stations
        self.assertEqual(1, sum("/ultimosdatos.csv?k=61" in line for line in requests), requests)
        with open(self.path("three-weather.ini"), "rb") as f:
            self.assertEqual(export_bytes("."), f.read())  # station 1's INI as always
        with open(self.path("three-2.ini"), "rb") as f:
            self.assertIn(b"temperatureDecimals=21.4\r\ntemperature=21\r\nhumidity=62", f.read())
        with open(self.path("three-3.ini"), "rb") as f:
            self.assertIn(b"location=Madrid, Retiro\r\n", f.read())
        log = log_text(self)
        for number in (1, 2, 3):
            self.assertIn(" station=%d" % number, log)
        self.assertIn('settings="%s"' % os.path.realpath(config), log)

        # The station file fails: stations 1 and 2 are still written.
        self.server.reset()
        self.server.route("station", "status-503")
        os.remove(self.path("three-2.ini"))
        result = self.run_once("--once", "--config", config)
        out = result.stdout.decode("utf-8")
        self.assertEqual(1, result.returncode, out + result.stderr.decode("utf-8"))
        self.assertIn("Station 3, Madrid, Retiro: ", out)  # the name learnt before
        with open(self.path("three-weather.ini"), "rb") as f:
            self.assertEqual(export_bytes("."), f.read())
        with open(self.path("three-2.ini"), "rb") as f:
            self.assertIn("location=Almería, Aeropuerto\r\n".encode("utf-8"), f.read())
        with open(self.path("three-3.ini"), "rb") as f:
            self.assertIn(b"location=N/A", f.read())

    def test_two_writers_on_one_file_are_refused_before_any_request(self):
        # The same file through "../" or a link: station 2's values would
        # land in station 1's file, a template's text over the INI.
        os.mkdir(self.path("sub"))
        os.symlink(self.path("same.ini"), self.path("link.ini"))
        same = self.path("same.ini")
        cases = [
            ("[station2]\nregion=61\nstation=X\nexportFile=%s\n" % self.path("sub", "..", "same.ini"),
             "[export] file", "[station2] exportFile"),
            ("[station2]\nregion=61\nstation=X\nexportFile=%s\n" % self.path("link.ini"),
             "[export] file", "[station2] exportFile"),
            ("[output1]\ntemplate=text\nfile=%s\n" % self.path("link.ini"),
             "[export] file", "[output1] file"),
            ("[output1]\ntemplate=text\nfile=%s\n[output2]\ntemplate=json\nfile=%s\n"
             % (self.path("out.txt"), self.path("sub", "..", "out.txt")),
             "[output1] file", "[output2] file"),
        ]
        for extra, first, second in cases:
            with self.subTest(second=second, extra=extra):
                config = self.write_settings("clash", export=same, extra=extra)
                result = self.run_once("--once", "--config", config)
                err = result.stderr.decode("utf-8")
                self.assertEqual(2, result.returncode, err)
                self.assertIn(first, err)
                self.assertIn(second, err)
                self.assertEqual(0, self.server.requests())
                self.assertFalse(os.path.lexists(same))

    def test_an_unusable_state_folder_is_said_on_standard_error(self):
        # Nothing is kept across runs: the last good values and the
        # OpenData pause would be lost without a word.
        os.makedirs(self.env["XDG_STATE_HOME"])
        folder = os.path.join(self.env["XDG_STATE_HOME"], "calyraweather")
        for what, make in (("not a folder", lambda: open(folder, "w").close()),
                           ("a link to nothing",
                            lambda: os.symlink(self.path("gone"), folder))):
            with self.subTest(what):
                make()
                config = self.write_settings("state")
                result = self.run_once("--once", "--config", config)
                err = result.stderr.decode("utf-8")
                self.assertEqual(0, result.returncode, err)
                self.assertIn("the state folder %s is %s" % (folder, what), err)
                os.remove(folder)

    def test_a_station_whose_export_is_off_keeps_standard_error_quiet(self):
        # Cron mails whatever a job writes on standard error: an export that
        # is off is no trouble.
        config = self.write_settings("quiet", extra=(
            "[station2]\nregion=61\nstation=Almería, Aeropuerto\nexportEnable=0\n"))
        result = self.run_once("--once", "--config", config)
        self.assertEqual(0, result.returncode, result.stdout + result.stderr)
        self.assertEqual(b"", result.stderr)
        self.assertEqual(2, len(result.stdout.decode("utf-8").splitlines()), result.stdout)

    def test_print_takes_each_stations_values_and_an_unknown_number_is_a_usage_error(self):
        self.server.body_for("station", STATION_FILE)
        config = self.settings("print3")
        result = self.run_once("--once", "--config", config, "--print",
                               "{temperature}/{temperature@2}/{temperatureDecimals@3}")
        self.assertEqual(0, result.returncode, result.stderr.decode("utf-8"))
        self.assertEqual("23/21/21.4\n", result.stdout.decode("utf-8"))
        result = self.run_once("--once", "--config", config, "--print", "{temperature@4}")
        self.assertEqual(2, result.returncode)
        self.assertIn("{temperature@4}", result.stderr.decode("utf-8"))


class NoDisplay(unittest.TestCase):
    @unittest.skipUnless(shutil.which("ldd"), "needs ldd")
    def test_links_no_gui_library(self):
        libraries = subprocess.run(["ldd", PROGRAM], capture_output=True, check=True).stdout.decode()
        for gui in ("libgtk", "libgdk", "libX11", "libwayland", "wx_gtk"):
            self.assertNotIn(gui, libraries)
        self.assertIn("libwx_baseu", libraries)


def lock_folder():
    """Where both programs keep their locks: the user's runtime folder when
    the system made one, else a fixed folder under the home folder of the
    password database; never from the environment."""
    runtime = "/run/user/%d" % os.getuid()
    if os.path.isdir(runtime):
        return os.path.join(runtime, "calyraweather")
    return os.path.join(pwd.getpwuid(os.getuid()).pw_dir, ".local", "state", "calyraweather")


def lock_name(identity):
    """A lock's file name: FNV-1a (64 bits) over the store's identity."""
    value = 14695981039346656037
    for byte in identity.encode("utf-8"):
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "calyraweather-%016x.lock" % value


def file_lock_path(store):
    """The lock a store's device and inode name, in the fixed lock folder."""
    info = os.stat(store)
    return os.path.join(lock_folder(), lock_name("file:%d:%d" % (info.st_dev, info.st_ino)))


def quit_requests():
    """The quit requests waiting in the lock folder."""
    folder = lock_folder()
    if not os.path.isdir(folder):
        return set()
    return {name for name in os.listdir(folder) if name.endswith(".quit")}


class OneRunnerPerStore(RunnerTestCase):
    def test_second_start_on_one_store_is_refused_another_store_runs(self):
        store_a = self.write_settings("a", frequency=60)
        store_b = self.write_settings("b")
        watcher = self.start_watch(store_a)
        line = watcher.stdout.readline().decode("utf-8")  # its first update is done
        self.assertIn("ok", line)
        # The locks (one by the path, one by the settings file's device and
        # inode) are in the user's fixed lock folder, never in the one
        # XDG_RUNTIME_DIR names.
        self.assertFalse(os.path.exists(self.path("run", "calyraweather")))
        # (Without a runtime folder that is the user's state folder, which
        # holds other stores' locks and the log too.)
        self.assertTrue(os.path.exists(file_lock_path(store_a)))

        refused = self.run_once("--once", "--config", store_a)
        self.assertEqual(4, refused.returncode)
        self.assertIn("holds these settings", refused.stderr.decode("utf-8"))
        self.assertEqual(b"", refused.stdout)
        # The same store under another name is still the same store.
        os.symlink(store_a, self.path("a-link.ini"))
        self.assertEqual(4, self.run_once("--once", "--config", self.path("a-link.ini")).returncode)
        os.link(store_a, self.path("a-hard-link.ini"))  # and a hard link too
        self.assertEqual(4, self.run_once("--once", "--config",
                                          self.path("a-hard-link.ini")).returncode)

        other = self.run_once("--once", "--config", store_b)
        self.assertEqual(0, other.returncode, other.stderr)

        watcher.send_signal(signal.SIGTERM)
        self.assertEqual(0, watcher.wait(STOP_LIMIT_SECONDS + 1))
        # Once it has gone, the store is free again.
        self.assertEqual(0, self.run_once("--once", "--config", store_a).returncode)

    def test_a_runner_started_as_cron_starts_it_meets_the_lock(self):
        # Cron gives no XDG_RUNTIME_DIR nor any other XDG variable, and no
        # LANG: the runner must still find the lock the other copy holds.
        store = self.write_settings("a", frequency=60)
        watcher = self.start_watch(store)
        self.assertIn("ok", watcher.stdout.readline().decode("utf-8"))
        export = self.path("a-weather.ini")
        os.remove(export)
        cron_env = {"PATH": "/usr/bin:/bin", "SHELL": "/bin/sh",
                    "HOME": self.env["HOME"], "LOGNAME": "radio"}
        refused = subprocess.run([PROGRAM, "--once", "--config", store], env=cron_env,
                                 cwd=self.scratch, stdin=subprocess.DEVNULL, capture_output=True,
                                 timeout=ONCE_TIMEOUT_SECONDS)
        self.assertEqual(4, refused.returncode, refused.stderr)
        self.assertFalse(os.path.exists(export))
        watcher.send_signal(signal.SIGTERM)
        self.assertEqual(0, watcher.wait(STOP_LIMIT_SECONDS + 1))


@unittest.skipUnless(os.name == "posix", "process groups")
class WindowAndRunnerShareTheRule(RunnerTestCase):
    def start_window(self, config):
        if not WINDOW:
            self.skipTest("no --window given")
        output = open(self.path("window-%d.txt" % len(os.listdir(self.scratch))), "w+b")
        self.addCleanup(output.close)
        process = subprocess.Popen(
            [XVFB_RUN, "-a", "-f", self.path("Xauthority"), WINDOW, "--config", config],
            env=self.env, cwd=self.scratch, stdin=subprocess.DEVNULL, stdout=output,
            stderr=output, start_new_session=True)

        def end():
            try:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait(10)
            except ProcessLookupError:
                process.wait()  # it has ended already (--quit)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        self.addCleanup(end)
        return process, output

    def test_runner_started_as_cron_starts_it_meets_the_windows_lock(self):
        store = self.write_settings("a", frequency=60)
        self.start_window(store)
        export = self.path("a-weather.ini")
        deadline = time.monotonic() + 60
        while not os.path.exists(export):
            self.assertLess(time.monotonic(), deadline, "the window did not update")
            time.sleep(0.2)
        os.remove(export)
        # As Debian's cron starts it: no XDG_RUNTIME_DIR, no LANG.
        cron_env = {"PATH": "/usr/bin:/bin", "SHELL": "/bin/sh",
                    "HOME": self.env["HOME"], "LOGNAME": "radio"}
        refused = subprocess.run([PROGRAM, "--once", "--config", store], env=cron_env,
                                 cwd=self.scratch, stdin=subprocess.DEVNULL, capture_output=True,
                                 timeout=ONCE_TIMEOUT_SECONDS)
        self.assertEqual(4, refused.returncode, refused.stderr)
        self.assertFalse(os.path.exists(export))

    def test_window_refuses_the_runners_store_and_runs_on_another(self):
        store_a = self.write_settings("a", frequency=60)
        store_b = self.write_settings("b")
        watcher = self.start_watch(store_a)
        self.assertIn("ok", watcher.stdout.readline().decode("utf-8"))
        requests = self.server.requests()

        _, output = self.start_window(store_a)
        deadline = time.monotonic() + 60
        while b"holds these settings" not in (output.seek(0) or output.read()):
            self.assertLess(time.monotonic(), deadline, "the window did not refuse to start")
            time.sleep(0.2)
        output.seek(0)
        text = output.read().decode("utf-8")
        # Who holds the settings, and how to stop it.
        self.assertIn("headless runner", text)
        self.assertIn("process %d" % watcher.pid, text)
        self.assertIn("systemctl --user stop calyraweather", text)
        self.assertEqual(requests, self.server.requests())  # it never updated

        self.start_window(store_b)
        export_b = self.path("b-weather.ini")
        while not os.path.exists(export_b):
            self.assertLess(time.monotonic(), deadline + 60, "the window on another store did not update")
            time.sleep(0.2)
        time.sleep(0.5)
        with open(export_b, "rb") as f:
            self.assertEqual(export_bytes("."), f.read())


    def test_second_window_on_one_store_brings_the_first_forward(self):
        store = self.write_settings("a", frequency=60)
        first, _ = self.start_window(store)
        export = self.path("a-weather.ini")
        deadline = time.monotonic() + 60
        while not os.path.exists(export):  # up, holding the lock
            self.assertLess(time.monotonic(), deadline, "the first window did not update")
            time.sleep(0.2)

        second, output = self.start_window(store)
        try:
            status = second.wait(30)
        except subprocess.TimeoutExpired:
            self.fail("the second start did not end")
        output.seek(0)
        text = output.read().decode("utf-8", "replace")
        self.assertEqual(0, status, text)
        self.assertNotIn("already running", text)  # handed over, no message
        self.assertIsNone(first.poll())  # the first one goes on
        self.assertEqual([], [n for n in os.listdir(lock_folder()) if n.endswith(".raise")])


class Quit(RunnerTestCase):
    """--quit closes the copy running on the same settings, through the lock."""

    def quit(self, program, config):
        return subprocess.run([program, "--quit", "--config", config], env=self.env,
                              cwd=self.scratch, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=ONCE_TIMEOUT_SECONDS)

    def test_closes_the_runner_and_only_on_its_store(self):
        store_a = self.write_settings("a", frequency=60)
        store_b = self.write_settings("b", frequency=60)
        quits_before = quit_requests()
        watcher_a = self.start_watch(store_a)
        watcher_b = self.start_watch(store_b)
        for watcher in (watcher_a, watcher_b):
            self.assertIn("ok", watcher.stdout.readline().decode("utf-8"))

        closed = self.quit(PROGRAM, store_a)
        self.assertEqual(0, closed.returncode, closed.stderr)
        self.assertIn("has closed", closed.stdout.decode("utf-8"))
        self.assertEqual(0, watcher_a.wait(2))  # already gone when --quit returned
        self.assertIsNone(watcher_b.poll())

        again = self.quit(PROGRAM, store_a)
        self.assertEqual(0, again.returncode)
        self.assertIn("not running", again.stdout.decode("utf-8"))
        self.assertEqual(set(), quit_requests() - quits_before)

    def test_a_copy_that_does_not_close_fails_after_ten_seconds(self):
        store = self.write_settings("a", frequency=60)
        watcher = self.start_watch(store)
        self.assertIn("ok", watcher.stdout.readline().decode("utf-8"))
        watcher.send_signal(signal.SIGSTOP)  # holds the lock, takes no request
        try:
            started = time.monotonic()
            stuck = self.quit(PROGRAM, store)
            waited = time.monotonic() - started
        finally:
            watcher.send_signal(signal.SIGCONT)
        self.assertEqual(1, stuck.returncode)
        self.assertIn("did not close", stuck.stderr.decode("utf-8"))
        self.assertGreaterEqual(waited, 9.5)
        # The request was withdrawn: the copy goes on once it runs again.
        time.sleep(0.5)
        self.assertIsNone(watcher.poll())

    @unittest.skipUnless(os.name == "posix", "process groups")
    def test_window_closes_on_quit_from_either_program(self):
        if not WINDOW:
            self.skipTest("no --window given")
        store = self.write_settings("a", frequency=60)
        for quitter in (WINDOW, PROGRAM):
            with self.subTest(os.path.basename(quitter)):
                window, _ = WindowAndRunnerShareTheRule.start_window(self, store)
                export = self.path("a-weather.ini")
                deadline = time.monotonic() + 60
                while not os.path.exists(export):
                    self.assertLess(time.monotonic(), deadline, "the window did not update")
                    time.sleep(0.2)
                os.remove(export)
                closed = self.quit(quitter, store)  # the window program needs no display for it
                self.assertEqual(0, closed.returncode, closed.stderr)
                self.assertEqual(0, window.wait(10))


class OnceWithoutStation(RunnerTestCase):
    def test_writes_nothing_and_says_which_keys_choose_one(self):
        # An empty settings file is allowed; it must not overwrite the
        # default export file that another settings file filled.
        default_export = self.path("data", "calyraweather", "weather.ini")
        os.makedirs(os.path.dirname(default_export))
        filled = b"[weather]\r\nlocation=Somewhere\r\n"
        with open(default_export, "wb") as f:
            f.write(filled)
        empty = self.path("empty.ini")
        open(empty, "w").close()
        result = self.run_once("--once", "--config", empty)
        self.assertEqual(1, result.returncode, result.stderr)
        self.assertIn("city/region", result.stderr.decode("utf-8"))
        with open(default_export, "rb") as f:
            self.assertEqual(filled, f.read())
        self.assertEqual(["weather.ini"], os.listdir(os.path.dirname(default_export)))
        self.assertEqual(0, self.server.requests())


class SystemLanguageUnderCron(RunnerTestCase):
    def test_a_run_without_lang_takes_the_language_last_resolved_for_the_store(self):
        config = self.write_settings("system", language=0)  # the system's language
        export = self.path("system-weather.ini")
        cron_env = {"PATH": "/usr/bin:/bin", "SHELL": "/bin/sh", "HOME": self.env["HOME"],
                    "XDG_STATE_HOME": self.env["XDG_STATE_HOME"]}
        # Before any run with a real locale there is nothing to follow.
        first = subprocess.run([PROGRAM, "--once", "--config", config], env=cron_env,
                               cwd=self.scratch, stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=ONCE_TIMEOUT_SECONDS)
        self.assertEqual(0, first.returncode, first.stderr)
        with open(export, "rb") as f:
            self.assertEqual(export_bytes("."), f.read())
        self.assertIn("language locale=C using=default", log_text(self))
        # The window, or a runner from a shell, resolves a real locale.
        spanish_env = dict(self.env, LANG="es_ES.UTF-8")
        spanish_env.pop("LC_ALL", None)
        spanish_env.pop("LC_MESSAGES", None)
        shell = subprocess.run([PROGRAM, "--once", "--config", config], env=spanish_env,
                               cwd=self.scratch, stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=ONCE_TIMEOUT_SECONDS)
        self.assertEqual(0, shell.returncode, shell.stderr)
        with open(export, "rb") as f:
            self.assertEqual(export_bytes(","), f.read())
        # cron's run, with no LANG, writes the same file and says why.
        os.remove(export)
        cron = subprocess.run([PROGRAM, "--once", "--config", config], env=cron_env,
                              cwd=self.scratch, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=ONCE_TIMEOUT_SECONDS)
        self.assertEqual(0, cron.returncode, cron.stderr)
        with open(export, "rb") as f:
            self.assertEqual(export_bytes(","), f.read())
        self.assertIn("language locale=C using=es_ES", log_text(self))
        # Another store has its own.
        other = self.write_settings("other", language=0)
        again = subprocess.run([PROGRAM, "--once", "--config", other], env=cron_env,
                               cwd=self.scratch, stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=ONCE_TIMEOUT_SECONDS)
        self.assertEqual(0, again.returncode, again.stderr)
        with open(self.path("other-weather.ini"), "rb") as f:
            self.assertEqual(export_bytes("."), f.read())


class WatchWithoutStation(RunnerTestCase):
    def test_ends_with_status_1_so_the_service_manager_restarts_it(self):
        config = self.write_settings("empty", region="", station="")
        watcher = self.start_watch(config)
        try:
            self.assertEqual(1, watcher.wait(20))
        except subprocess.TimeoutExpired:
            self.fail("--watch went on with no station to update")
        self.assertEqual(0, self.server.requests())


class WindowCommandLine(unittest.TestCase):
    """The window program answers its command line before it opens a display."""

    def test_without_a_display(self):
        if not WINDOW:
            self.skipTest("no --window given")
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        cases = [(["--version"], 0, "CalyraWeather 1."), (["--help"], 0, "--minimized"),
                 (["--bogus"], 2, "bogus"), (["--config", "/nonexistent.ini"], 2, "/nonexistent.ini")]
        for args, status, text in cases:
            with self.subTest(" ".join(args)):
                result = subprocess.run([WINDOW, *args], env=env, capture_output=True, timeout=30)
                self.assertEqual(status, result.returncode, result.stderr)
                self.assertIn(text, (result.stdout + result.stderr).decode("utf-8"))


class LastSuccessAcrossRuns(RunnerTestCase):
    KEEP = "keepLastGood=60\nextended=1\n"

    def state_folder(self):
        return self.path("state", "calyraweather")

    def test_failure_after_a_success_in_an_earlier_run_keeps_the_values(self):
        export = self.path("weather.ini")
        config = self.write_settings("station", export=export, export_keys=self.KEEP)
        first = self.run_once("--once", "--config", config)
        self.assertEqual(0, first.returncode, first.stderr.decode("utf-8"))
        time.sleep(1)
        self.write_settings("station", region="status-500", export=export, export_keys=self.KEEP)
        second = self.run_once("--once", "--config", config)
        self.assertEqual(1, second.returncode)
        with open(export, "rb") as f:
            written = f.read()
        self.assertTrue(written.startswith(export_bytes(".")), written)
        self.assertIn(b"status=kept\r\n", written)
        self.assertIn(b"reason=http-500\r\n", written)
        self.assertNotIn(b"lastSuccess=\r\n", written)

    def test_damaged_or_foreign_state_is_ignored_with_a_log_line(self):
        export = self.path("weather.ini")
        config = self.write_settings("station", export=export, export_keys=self.KEEP)
        self.assertEqual(0, self.run_once("--once", "--config", config).returncode)
        states = [n for n in os.listdir(self.state_folder()) if n.startswith("last-success-")]
        self.assertEqual(1, len(states), os.listdir(self.state_folder()))
        state = os.path.join(self.state_folder(), states[0])
        with open(state, "rb") as f:
            sound = f.read()
        for name, damaged in (("cut", sound[: len(sound) // 2]),
                              ("foreign", sound.replace(b"station.ini", b"other.ini"))):
            with self.subTest(name):
                with open(state, "wb") as f:
                    f.write(damaged)
                self.write_settings("station", region="status-500", export=export,
                                    export_keys=self.KEEP)
                result = self.run_once("--once", "--config", config)
                self.assertEqual(1, result.returncode)
                with open(export, "rb") as f:
                    self.assertIn(b"status=failed\r\n", f.read())
                with open(os.path.join(self.state_folder(), "calyraweather.log"),
                          encoding="utf-8") as log:
                    self.assertIn("last-success ignored", log.read())


class SpecialFiles(RunnerTestCase):
    def test_fifo_as_log_warns_and_never_waits(self):
        os.makedirs(self.path("state", "calyraweather"))
        os.mkfifo(self.path("state", "calyraweather", "calyraweather.log"))
        config = self.write_settings("station")
        result = self.run_once("--once", "--config", config)  # the timeout catches a hang
        self.assertEqual(0, result.returncode)
        self.assertIn("not a regular file", result.stderr.decode("utf-8"))

    def test_fifo_as_export_is_refused_and_stays(self):
        export = self.path("pipe.ini")
        os.mkfifo(export)
        config = self.write_settings("station", export=export)
        result = self.run_once("--once", "--config", config)
        self.assertEqual(3, result.returncode)
        self.assertIn("not a regular file", result.stderr.decode("utf-8"))
        self.assertTrue(stat.S_ISFIFO(os.lstat(export).st_mode))


class PathsAsWritten(RunnerTestCase):
    def test_dollar_in_the_export_path_is_not_expanded(self):
        config = self.write_settings("station", export=self.path("x$HOME.ini"))
        result = self.run_once("--once", "--config", config)
        self.assertEqual(0, result.returncode, result.stderr.decode("utf-8"))
        self.assertTrue(os.path.exists(self.path("x$HOME.ini")), os.listdir(self.scratch))


class EarlySigterm(RunnerTestCase):
    @staticmethod
    def catches_sigterm(pid):
        """Whether the process has its SIGTERM handler (Linux's SigCgt mask)."""
        try:
            with open("/proc/%d/status" % pid) as f:
                for line in f:
                    if line.startswith("SigCgt:"):
                        return bool(int(line.split()[1], 16) & (1 << (signal.SIGTERM - 1)))
        except OSError:
            pass
        return False

    @unittest.skipUnless(os.path.exists("/proc/self/status"), "needs Linux's /proc")
    def test_stop_signals_are_handled_before_start_up_work(self):
        # The handler comes first of all: when it appears, the program has
        # not yet taken its lock, so a service manager's SIGTERM during
        # start-up always ends it in order.
        config = self.write_settings("station", region="stall-before-status")
        lock_file = file_lock_path(config)
        for attempt in range(20):
            if os.path.exists(lock_file):
                os.remove(lock_file)
            process = subprocess.Popen([PROGRAM, "--watch", "--config", config], env=self.env,
                                       cwd=self.scratch, stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 10
            while not self.catches_sigterm(process.pid) and process.poll() is None:
                self.assertLess(time.monotonic(), deadline, "no SIGTERM handler")
            locked_before = os.path.exists(lock_file)
            process.send_signal(signal.SIGTERM)
            status = process.wait(STOP_LIMIT_SECONDS + 5)
            self.assertFalse(locked_before, "the lock was taken before the handler came")
            self.assertEqual(0, status)


class WatchStops(RunnerTestCase):
    def test_sigterm_mid_download_stops_quickly_and_keeps_the_previous_file(self):
        for mode in ("trickle", "stall-mid-body"):
            with self.subTest(mode):
                export = self.path(mode, "weather.ini")
                os.makedirs(os.path.dirname(export))
                previous = export_bytes(".")
                with open(export, "wb") as f:
                    f.write(previous)
                config = self.write_settings(mode, region=mode, export=export)
                requests_before = self.server.requests()
                watcher = self.start_watch(config)
                self.wait_for_requests(requests_before + 1)
                time.sleep(0.5)  # in the middle of the body
                self.assertIsNone(watcher.poll(), "the runner ended by itself")

                sent = time.monotonic()
                watcher.send_signal(signal.SIGTERM)
                try:
                    status = watcher.wait(STOP_LIMIT_SECONDS + 3)
                except subprocess.TimeoutExpired:
                    self.fail("--watch did not stop on SIGTERM")
                took = time.monotonic() - sent
                self.assertEqual(0, status)
                self.assertLess(took, STOP_LIMIT_SECONDS)
                with open(export, "rb") as f:
                    self.assertEqual(previous, f.read())
                self.assertEqual(["weather.ini"], os.listdir(os.path.dirname(export)))


def forecast_file(place, first):
    """A municipal forecast in the agency's layout and encoding, its first
    day `first` (a date), the second the day after."""
    second = first + datetime.timedelta(days=1)
    return (
        '<?xml version="1.0" encoding="ISO-8859-15"?>\r\n<root>'
        "<elaborado>{issued}T08:12:33</elaborado><nombre>{place}</nombre>"
        "<provincia>Almería</provincia><prediccion>"
        '<dia fecha="{first}">'
        '<prob_precipitacion periodo="00-24">30</prob_precipitacion>'
        '<prob_precipitacion periodo="00-06"/>'
        '<estado_cielo periodo="00-24" descripcion="Muy nuboso">15</estado_cielo>'
        '<estado_cielo periodo="00-06" descripcion=""/>'
        "<temperatura><maxima>17</maxima><minima>8</minima></temperatura></dia>"
        '<dia fecha="{second}">'
        '<prob_precipitacion periodo="00-24">100</prob_precipitacion>'
        '<estado_cielo periodo="00-24" descripcion="Cubierto con lluvia">26</estado_cielo>'
        "<temperatura><maxima>16</maxima><minima>-2</minima></temperatura></dia>"
        "</prediccion></root>\r\n"
    ).format(place=place, issued=first.isoformat(), first=first.isoformat(),
             second=second.isoformat()).encode("iso-8859-15")


class Forecast(RunnerTestCase):
    """The municipal forecast: fetched after the observation, kept in the
    state folder for the next run, and never the cause of a failure."""

    PLACEHOLDERS = ("{forecastPlace}|{forecastIssued}|{todayMax}|{todayMin}|{todayRain}|"
                    "{todaySky}|{tomorrowMax}|{tomorrowMin}|{tomorrowRain}|{tomorrowSky}|"
                    "{spokenForecast}")

    def setUp(self):
        super().setUp()
        today = datetime.datetime.now(zoneinfo.ZoneInfo("Europe/Madrid")).date()
        self.today = today
        self.server.body_for("forecast", forecast_file("Almería", today))
        self.server.expect_ok("headers-for forecast " + (
            "Cache-Control: max-age=1200\r\nLast-Modified: Thu, 17 Dec 2026 08:12:33 GMT"
        ).encode("ascii").hex())

    def forecast_requests(self):
        return [line for line in self.server.request_lines() if "/xml/municipios/" in line]

    def test_print_every_placeholder_and_one_download_for_two_runs(self):
        export = self.path("weather.ini")
        config = self.write_settings("forecast", export=export, city="municipality=04013\n")
        first = self.run_once("--once", "--config", config, "--print", self.PLACEHOLDERS)
        self.assertEqual(0, first.returncode, first.stderr.decode("utf-8"))
        self.assertEqual(
            "Almería|{}T08:12:33|17|8|30|very cloudy|16|-2|100|overcast with rain|"
            "Today, a high of seventeen degrees and a low of eight, a thirty per cent chance of "
            "rain, very cloudy. Tomorrow, a high of sixteen degrees and a low of two below zero, "
            "a hundred per cent chance of rain, overcast with rain.\n".format(self.today),
            first.stdout.decode("utf-8"))
        with open(export, "rb") as f:
            self.assertEqual(export_bytes("."), f.read())  # the INI as always
        self.assertEqual(["GET /xml/municipios/localidad_04013.xml HTTP/1.0"],
                         self.forecast_requests())

        # The next run, in Spanish, reads the kept copy: no request.
        spanish = self.write_settings("forecast", export=export, language=SPANISH,
                                      city="municipality=04013\n")
        second = self.run_once("--once", "--config", spanish, "--print",
                               "{todaySky}|{tomorrowSky}|{spokenForecast}")
        self.assertEqual(0, second.returncode, second.stderr.decode("utf-8"))
        self.assertEqual(
            "Muy nuboso|Cubierto con lluvia|Para hoy, máxima de diecisiete grados y mínima de "
            "ocho, probabilidad de lluvia del treinta por ciento, muy nuboso. Mañana, máxima de "
            "dieciséis grados y mínima de dos bajo cero, probabilidad de lluvia del cien por "
            "cien, cubierto con lluvia.\n", second.stdout.decode("utf-8"))
        self.assertEqual(1, len(self.forecast_requests()))

        log = log_text(self)
        self.assertRegex(log, r' forecast ok municipality=04013 place="Almería" '
                              r'issued=\S+ from=server station=1')
        self.assertRegex(log, r' forecast ok municipality=04013 .* from=kept station=1')
        cached = os.listdir(self.path("state", "calyraweather"))
        self.assertIn("forecast-04013.cache", cached)

    def test_failed_or_stale_forecast_leaves_the_observation_alone(self):
        self.server.body_for("forecast", forecast_file("Almería", datetime.date(2020, 1, 1)))
        for municipality, route, reason in (("04014", "conditional", "stale"),
                                            ("04015", "status-503", "http-503")):
            with self.subTest(reason):
                self.server.route("forecast", route)
                export = self.path(reason + ".ini")
                config = self.write_settings(reason, export=export,
                                             city="municipality=%s\n" % municipality)
                result = self.run_once("--once", "--config", config, "--print",
                                       "{location}|{todayMax}|{spokenForecast}")
                self.assertEqual(0, result.returncode, result.stderr.decode("utf-8"))
                self.assertEqual("Almería||\n", result.stdout.decode("utf-8"))
                with open(export, "rb") as f:
                    self.assertEqual(export_bytes("."), f.read())
                self.assertIn(" forecast none reason=%s municipality=%s station=1"
                              % (reason, municipality), log_text(self))


def warning_feed(link_time):
    """Córdoba's warnings feed: the archive's item, then one orange warning
    of zone 611402."""
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n<rss version="2.0"><channel>'
        "<title>Avisos para Córdoba</title>"
        "<item><title>Estado completo de avisos para Córdoba</title>"
        "<link>https://www.aemet.es/documentos_d/eltiempo/prediccion/avisos/tar/"
        "Z_CAP_C_LEMM_{time}_AFAP6114.tar.gz</link></item>"
        "<item><title>Aviso. Nivel naranja. Temperaturas máximas. Campiña cordobesa</title>"
        "<link>https://www.aemet.es/documentos_d/eltiempo/prediccion/avisos/cap/"
        "Z_CAP_C_LEMM_{time}_AFAZ611402ATTA3119.xml</link>"
        "<description>Aviso de temperatura máxima de nivel naranja</description></item>"
        "</channel></rss>\n"
    ).format(time=link_time).encode("utf-8")


def warning_cap(day):
    """The CAP file of that warning, in force on `day` (a date) from 13:00
    to 20:59:59 in Córdoba, with the offset of that day's official time."""
    offset = datetime.datetime(day.year, day.month, day.day, 13,
                               tzinfo=zoneinfo.ZoneInfo("Europe/Madrid")).strftime("%z")
    tz = offset[:3] + ":" + offset[3:]
    info = (
        "<info><language>{lang}</language><category>Met</category>"
        "<event>Aviso de temperaturas máximas de nivel naranja</event>"
        "<severity>Severe</severity>"
        "<eventCode><valueName>AEMET-Meteoalerta fenomeno</valueName>"
        "<value>AT;Temperaturas máximas</value></eventCode>"
        "<effective>{day}T07:00:00{tz}</effective><onset>{day}T13:00:00{tz}</onset>"
        "<expires>{day}T20:59:59{tz}</expires><headline>Aviso naranja</headline>"
        "<parameter><valueName>AEMET-Meteoalerta nivel</valueName><value>naranja</value>"
        "</parameter><area><areaDesc>Campiña cordobesa</areaDesc><geocode>"
        "<valueName>AEMET-Meteoalerta zona</valueName><value>611402</value></geocode>"
        "</area></info>")
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<alert xmlns="urn:oasis:names:tc:emergency:cap:1.2"><status>Actual</status>'
        "<msgType>Alert</msgType>" + info.format(lang="es-ES", day=day.isoformat(), tz=tz)
        + info.format(lang="en-GB", day=day.isoformat(), tz=tz) + "</alert>\n"
    ).encode("utf-8")


class Warnings(RunnerTestCase):
    """The agency's warnings: the province's feed and its CAP files, after
    the observation's export, which they never touch."""

    def setUp(self):
        super().setUp()
        # Tomorrow in Córdoba: announced, not yet expired, whatever the hour.
        self.day = (datetime.datetime.now(zoneinfo.ZoneInfo("Europe/Madrid")).date()
                    + datetime.timedelta(days=1))
        self.server.body_for("warnings-feed", warning_feed("20260830090212"))
        self.server.body_for("warnings-cap", warning_cap(self.day))
        self.server.expect_ok("headers-for warnings-feed " + (
            "Cache-Control: max-age=600\r\nLast-Modified: Sun, 30 Aug 2026 07:02:12 GMT"
        ).encode("ascii").hex())

    def warning_requests(self):
        return [line for line in self.server.request_lines() if "/avisos/" in line]

    def settings(self, name, zone, export):
        return self.write_settings(
            name, export=export, city="municipality=14021\nwarningZone=%s\n" % zone,
            extra="[station2]\nregion=61\nstation=%s\nmunicipality=14038\n"
                  "warningZone=611403\nexportFile=%s\n" % (STATION, self.path("second.ini")))

    def test_print_and_list_the_warnings_of_a_zone(self):
        export = self.path("weather.ini")
        config = self.settings("warnings", "611402", export)
        line = ("Orange warning: high temperatures, Campiña cordobesa (611402), "
                "from {d} 13:00 to {d} 20:59").format(d=self.day.strftime("%d/%m"))
        printed = self.run_once("--once", "--config", config, "--print",
                                "{warningLevel} {warnings}|{warningLevel@2} {warnings@2}")
        self.assertEqual(0, printed.returncode, printed.stderr.decode("utf-8"))
        self.assertEqual("orange %s|none \n" % line, printed.stdout.decode("utf-8"))
        with open(export, "rb") as f:
            self.assertEqual(export_bytes("."), f.read())  # the INI as always
        # Both stations read one feed; the CAP file is fetched once.
        self.assertEqual(
            ["GET /documentos_d/eltiempo/prediccion/avisos/rss/CAP_AFAP6114_RSS.xml HTTP/1.0",
             "GET /documentos_d/eltiempo/prediccion/avisos/cap/"
             "Z_CAP_C_LEMM_20260830090212_AFAZ611402ATTA3119.xml HTTP/1.0"],
            self.warning_requests())
        log = log_text(self)
        self.assertIn(" warnings orange count=1 municipality=14021 zone=611402 ", log)
        self.assertIn('zones="611402 Campiña cordobesa" station=1', log)
        self.assertIn(" warnings none count=0 municipality=14038 zone=611403 ", log)

        listed = self.run_once("--warnings", "--config", config)
        self.assertEqual(0, listed.returncode, listed.stderr.decode("utf-8"))
        self.assertEqual("1\torange\t%s\n" % line, listed.stdout.decode("utf-8"))
        # The feed is kept by its max-age, the CAP file until it expires.
        self.assertEqual(2, len(self.warning_requests()))

        spanish = self.write_settings("spanish", export=export, language=SPANISH,
                                      city="municipality=14021\n")
        spoken = self.run_once("--once", "--config", spanish, "--print", "{spokenWarnings}")
        self.assertEqual(0, spoken.returncode, spoken.stderr.decode("utf-8"))
        self.assertRegex(spoken.stdout.decode("utf-8"),
                         r"^Aviso naranja por temperaturas máximas en Campiña cordobesa, desde "
                         r"el \w+ a las trece horas hasta el \w+ a las veintiuna horas\.\n$")

    def test_a_failed_feed_is_unknown_never_none(self):
        self.server.route("warnings-feed", "status-503")
        export = self.path("weather.ini")
        config = self.settings("unknown", "611402", export)
        printed = self.run_once("--once", "--config", config, "--print",
                                "{location}|{warningLevel}|{warnings}|{warningLevel@2}")
        # The observation's update is not failed by the warnings.
        self.assertEqual(0, printed.returncode, printed.stderr.decode("utf-8"))
        self.assertEqual("Almería|unknown|The warnings could not be checked.|unknown\n",
                         printed.stdout.decode("utf-8"))
        with open(export, "rb") as f:
            self.assertEqual(export_bytes("."), f.read())
        self.assertIn(" warnings unknown count=0 municipality=14021 zone=611402 "
                      "reason=http-503 station=1", log_text(self))

        listed = self.run_once("--warnings", "--config", config)
        self.assertEqual(1, listed.returncode)
        self.assertEqual("1\tunknown\tThe warnings could not be checked.\n"
                         "2\tunknown\tThe warnings could not be checked.\n",
                         listed.stdout.decode("utf-8"))

        # Without a municipality nothing was checked: not a silent success.
        none = self.run_once("--warnings", "--config", self.write_settings("plain"))
        self.assertEqual(1, none.returncode)
        self.assertEqual("", none.stdout.decode("utf-8"))
        self.assertIn("city/municipality", none.stderr.decode("utf-8"))


def main():
    global PROGRAM, WINDOW, XVFB_RUN
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the calyraweather-cli to test")
    parser.add_argument("--window", help="the window program, CalyraWeather")
    parser.add_argument("--xvfb-run", help="xvfb-run, to give the window a display")
    args, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(args.program)
    if args.window and args.xvfb_run:
        WINDOW = os.path.abspath(args.window)
        XVFB_RUN = args.xvfb_run
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
