#!/usr/bin/env python3
"""The Windows build end to end under Wine: installs it silently with its
installer, runs the installed program against the loopback server with its
settings in the Wine registry, compares the export file byte for byte, and
uninstalls it silently. Standard library only.

    windows_installed.py --setup CalyraWeather-<version>-setup.exe

Runs in the Wine prefix of $WINEPREFIX (made beforehand with wineboot) and
needs a display for the program ($DISPLAY, e.g. under xvfb-run). Prints each
step; exits with 1 at the first failed check.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from test_end_to_end import AGENCY_CSV, EXPORT_FROM_CSV, REGION, SPANISH, STATION  # noqa: E402
from test_end_to_end import FixtureServer, byte_diff  # noqa: E402

PRODUCT = "CalyraWeather"
SETTINGS_KEY = r"HKEY_CURRENT_USER\Software\CalyraSoft\CalyraWeatherAemet"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
EXPORT_WAIT_SECONDS = 90
STEP_SECONDS = 120


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def wine(*args, **kwargs):
    """Runs a Windows program and waits for it; its output as text."""
    result = subprocess.run(["wine"] + list(args), stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            timeout=STEP_SECONDS, **kwargs)
    return result.returncode, result.stdout.decode("utf-8", "replace")


def wait_for_wine():
    """Until every program in the prefix has ended (uninstallers hand over
    to a copy of themselves and return at once)."""
    subprocess.run(["wineserver", "-w"], timeout=STEP_SECONDS)


def windows_folder(variable):
    code, out = wine("cmd", "/c", "echo", "%" + variable + "%")
    check(code == 0, "cmd cannot tell %" + variable + "%")
    return out.strip().splitlines()[-1].strip()


def unix_path(windows_path):
    out = subprocess.run(["winepath", "-u", windows_path], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, timeout=STEP_SECONDS, check=True)
    return out.stdout.decode("utf-8").strip()


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def registry_value(key, name):
    code, out = wine("reg", "query", key, "/v", name)
    if code != 0:
        return None
    for line in out.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[0] == name:
            return parts[2]
    return None


def reg_text(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_settings(path, server_url, export_file):
    """The program's settings as a .reg file (UTF-16, so that the station's
    accented name arrives intact)."""
    groups = {
        "city": [("region", reg_text(REGION)), ("station", reg_text(STATION))],
        "export": [("enable", "dword:00000001"), ("file", reg_text(export_file))],
        "update": [("autoUpdate", "dword:00000001"), ("frequency", "dword:00000005")],
        "general": [("lang", "dword:%08x" % SPANISH), ("units", reg_text("C"))],
        "server": [("url", reg_text(server_url))],
    }
    lines = ["Windows Registry Editor Version 5.00", ""]
    for group, values in groups.items():
        lines.append("[%s\\%s]" % (SETTINGS_KEY, group))
        lines.extend('"%s"=%s' % (name, value) for name, value in values)
        lines.append("")
    with open(path, "w", encoding="utf-16") as f:
        f.write("\r\n".join(lines) + "\r\n")


def wait_for_export(path, process):
    """The export file once it has stopped changing; None if it never came."""
    deadline = time.monotonic() + EXPORT_WAIT_SECONDS
    while time.monotonic() < deadline and process.poll() is None:
        if os.path.exists(path):
            time.sleep(1)  # let a write in progress finish
            with open(path, "rb") as f:
                return f.read()
        time.sleep(0.2)
    return None


def run(setup, scratch):
    local = windows_folder("LOCALAPPDATA")
    install_dir = local + "\\Programs\\" + PRODUCT
    data_dir = local + "\\" + PRODUCT
    program = install_dir + "\\" + PRODUCT + ".exe"
    shortcut = unix_path(windows_folder("APPDATA")
                         + "\\Microsoft\\Windows\\Start Menu\\Programs\\" + PRODUCT + ".lnk")

    print("installing silently:", setup)
    code, out = wine(os.path.abspath(setup), "/S", "/AUTOSTART")
    wait_for_wine()
    check(code == 0, "the installer failed (%d): %s" % (code, out))
    for name in (PRODUCT + ".exe", "calyraweather-cli.exe", "regions.ini", "resources.dll", "cacert.pem",
                 "Lang\\es_ES\\messages.mo", "Lang\\es_ES\\wxstd.mo", "uninstall.exe"):
        check(os.path.isfile(unix_path(install_dir + "\\" + name)), "not installed: " + name)
    check(os.path.isfile(shortcut), "no Start menu shortcut at " + shortcut)
    with open(shortcut, "rb") as f:
        check(data_dir.encode("utf-16-le") in f.read(),
              "the shortcut does not start in " + data_dir)
    check(os.path.isdir(unix_path(data_dir)), "no data folder " + data_dir)
    autostart = registry_value(RUN_KEY, PRODUCT)
    check(autostart == '"%s" --minimized' % program,
          "wrong start-with-Windows entry: %r" % autostart)

    print("running the installed program against the loopback server")
    server = FixtureServer()
    try:
        server.set_body(AGENCY_CSV)
        export_file = os.path.join(scratch, "playout", "weather.ini")
        os.makedirs(os.path.dirname(export_file))
        reg_file = os.path.join(scratch, "settings.reg")
        write_settings(reg_file, server.url, windows_path(export_file))
        code, out = wine("reg", "import", windows_path(reg_file))
        check(code == 0, "reg import failed: " + out)
        log_path = os.path.join(scratch, "program-output.txt")
        with open(log_path, "wb") as log:
            process = subprocess.Popen(["wine", program], cwd=unix_path(data_dir),
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        try:
            written = wait_for_export(export_file, process)
        finally:
            wine("taskkill", "/f", "/im", PRODUCT + ".exe")
            try:
                process.wait(30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            wait_for_wine()
        with open(log_path, "rb") as f:
            output = f.read().decode("utf-8", "replace")
        check(written is not None, "no export file after %d s; program output:\n%s"
              % (EXPORT_WAIT_SECONDS, output))
        check(written == EXPORT_FROM_CSV,
              "wrong export file:\n" + byte_diff(EXPORT_FROM_CSV, written))
        request_line = server.last_request().split(b"\r\n", 1)[0]
        check(b"?k=" + REGION.encode() + b"&" in request_line, request_line)
        print("export file matches byte for byte (%d bytes)" % len(written))
    finally:
        server.close()

    print("uninstalling silently")
    code, out = wine(unix_path(install_dir + "\\uninstall.exe"), "/S")
    wait_for_wine()
    check(code == 0, "the uninstaller failed (%d): %s" % (code, out))
    check(not os.path.exists(unix_path(program)), "the program is still installed")
    check(not os.path.exists(shortcut), "the Start menu shortcut is still there")
    check(registry_value(RUN_KEY, PRODUCT) is None, "the start-with-Windows entry is still there")
    check(registry_value(SETTINGS_KEY + "\\city", "station") is not None,
          "the uninstaller removed the settings")
    check(os.path.isfile(export_file), "the uninstaller removed the export file")
    check(os.path.isdir(unix_path(data_dir)), "the uninstaller removed the data folder")
    print("uninstalled; settings, data folder and export file kept")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--setup", required=True, help="the installer to test")
    args = parser.parse_args()
    for variable in ("WINEPREFIX", "DISPLAY"):
        if not os.environ.get(variable):
            sys.exit("windows_installed.py: $%s is not set" % variable)
    with tempfile.TemporaryDirectory(prefix="calyra-win-e2e-") as scratch:
        try:
            run(args.setup, scratch)
        except (Failed, subprocess.TimeoutExpired) as failure:
            print("FAILED:", failure)
            sys.exit(1)
    print("PASSED")


if __name__ == "__main__":
    main()
