#!/usr/bin/env python3
"""The Windows build end to end under Wine: installs it silently with its
installer, runs the installed program against the loopback server with its
settings in the Wine registry, compares the export file byte for byte,
checks that a relative export file name lands in the data folder for the
window and the runner alike, installs again over a running copy and
uninstalls silently over a running copy. Standard library only.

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
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\CalyraWeather"
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
EXPORT_WAIT_SECONDS = 90
STEP_SECONDS = 120
# What the installer puts in its folder; anything else is left over.
INSTALLED = {PRODUCT + ".exe", "calyraweather-cli.exe", "regions.ini", "municipalities.tsv",
             "resources.dll", "cacert.pem", "Lang", "manual", "uninstall.exe"}
# Well before 2000: no build carries this time, so a file with another one
# was written afresh.
OLD_TIME = 631152000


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
        "export": [("enable", "dword:00000001"), ("file", reg_text(export_file)),
                   ("maxAge", "dword:00000000")],  # the sample data is years old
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


def start_window(program, cwd, log_path):
    with open(log_path, "ab") as log:
        return subprocess.Popen(["wine", program], cwd=cwd, stdin=subprocess.DEVNULL,
                                stdout=log, stderr=log)


def stop_window(process):
    wine("taskkill", "/f", "/im", PRODUCT + ".exe")
    try:
        process.wait(30)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    wait_for_wine()


def program_output(log_path):
    with open(log_path, "rb") as f:
        return f.read().decode("utf-8", "replace")


def fresh_export(path, process, log_path):
    """The export file the running window writes next (an old one removed
    first), checked byte for byte."""
    written = wait_for_export(path, process)
    check(written is not None, "no export file after %d s; program output:\n%s"
          % (EXPORT_WAIT_SECONDS, program_output(log_path)))
    check(written == EXPORT_FROM_CSV, "wrong export file:\n" + byte_diff(EXPORT_FROM_CSV, written))
    return written


def running_windows():
    """How many copies of the window run in this prefix (Wine's tasklist
    lists nothing; its processes show their Windows command line in /proc)."""
    prefix = ("WINEPREFIX=" + os.environ["WINEPREFIX"]).encode()
    count = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                program = f.read().split(b"\0")[0]
            with open("/proc/%s/environ" % pid, "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if prefix in environment and program.lower().endswith(b"\\" + PRODUCT.lower().encode() + b".exe"):
            count += 1
    return count


def wait_for_end(process, seconds):
    try:
        process.wait(seconds)
        return True
    except subprocess.TimeoutExpired:
        return False


def import_settings(scratch, server_url, export_file):
    reg_file = os.path.join(scratch, "settings.reg")
    write_settings(reg_file, server_url, export_file)
    code, out = wine("reg", "import", windows_path(reg_file))
    check(code == 0, "reg import failed: " + out)


def check_relative_export(scratch, server, install_dir, data_dir):
    """A relative export file name: the window and the runner, both started
    in a folder of their own, write the one file in the data folder."""
    name = "calyra-e2e-relative.ini"
    in_data = os.path.join(unix_path(data_dir), name)
    elsewhere = os.path.join(scratch, "elsewhere")
    os.makedirs(elsewhere)
    import_settings(scratch, server.url, name)
    if os.path.exists(in_data):
        os.remove(in_data)
    log_path = os.path.join(scratch, "relative-window-output.txt")
    process = start_window(install_dir + "\\" + PRODUCT + ".exe", elsewhere, log_path)
    try:
        by_window = fresh_export(in_data, process, log_path)
    finally:
        stop_window(process)
    check(not os.path.exists(os.path.join(elsewhere, name)),
          "the window wrote the relative export file into its working folder")
    os.remove(in_data)

    code, out = wine(install_dir + "\\calyraweather-cli.exe", "--once", cwd=elsewhere)
    wait_for_wine()
    check(code == 0, "calyraweather-cli --once failed (%d): %s" % (code, out))
    check(os.path.isfile(in_data), "the runner did not write %s\\%s: %s" % (data_dir, name, out))
    check(not os.path.exists(os.path.join(elsewhere, name)),
          "the runner wrote the relative export file into its working folder")
    with open(in_data, "rb") as f:
        by_runner = f.read()
    check(by_runner == by_window, "the runner's export differs from the window's:\n"
          + byte_diff(by_window, by_runner))
    check((data_dir + "\\" + name).lower() in out.lower(),
          "the runner does not report %s\\%s: %s" % (data_dir, name, out))
    os.remove(in_data)
    print("relative export file: the window and the runner both wrote", data_dir + "\\" + name)


def installed_files(install_dir):
    return set(os.listdir(unix_path(install_dir)))


def check_upgrade_over_running_copy(setup, scratch, install_dir, data_dir, export_file):
    """Installing again while the window runs: the installer closes it and
    replaces its files."""
    program = install_dir + "\\" + PRODUCT + ".exe"
    program_unix = unix_path(program)
    log_path = os.path.join(scratch, "upgrade-window-output.txt")
    os.remove(export_file)
    old = start_window(program, unix_path(data_dir), log_path)
    try:
        fresh_export(export_file, old, log_path)  # it runs and works
        # A time no build has: the installer's copy brings its own.
        os.utime(program_unix, (OLD_TIME, OLD_TIME))
        code, out = wine(os.path.abspath(setup), "/S")
        check(code == 0, "the installer over a running copy failed (%d): %s" % (code, out))
        check(wait_for_end(old, 30), "the running copy is still running after the upgrade")
    finally:
        if old.poll() is None:
            stop_window(old)
    wait_for_wine()
    check(running_windows() == 0, "a copy of the window still runs after the upgrade")
    check(os.stat(program_unix).st_mtime != OLD_TIME, "the upgrade did not replace " + program)
    check(installed_files(install_dir) == INSTALLED,
          "the install folder holds %s after the upgrade" % sorted(installed_files(install_dir)))

    os.remove(export_file)
    new = start_window(program, unix_path(data_dir), log_path)
    try:
        fresh_export(export_file, new, log_path)
        check(running_windows() == 1, "not one copy of the window runs after the upgrade")
    finally:
        stop_window(new)
    print("upgrade over a running copy: it was closed, its files replaced, the new one runs")


def uninstall_over_running_copy(scratch, install_dir, data_dir, export_file):
    """Uninstalling while the window runs: the uninstaller closes it and
    removes the install folder. The uninstaller hands over to a copy of
    itself and returns at once; the copy's end is waited for."""
    program = install_dir + "\\" + PRODUCT + ".exe"
    log_path = os.path.join(scratch, "uninstall-window-output.txt")
    os.remove(export_file)
    process = start_window(program, unix_path(data_dir), log_path)
    try:
        fresh_export(export_file, process, log_path)
        code, out = wine(unix_path(install_dir + "\\uninstall.exe"), "/S")
        check(code == 0, "the uninstaller failed (%d): %s" % (code, out))
        check(wait_for_end(process, 30), "the running copy is still running after the uninstall")
    finally:
        if process.poll() is None:
            stop_window(process)
    wait_for_wine()
    check(running_windows() == 0, "a copy of the window still runs after the uninstall")
    folder = unix_path(install_dir)
    if os.path.exists(folder):
        raise Failed("the install folder is still there with %s" % sorted(os.listdir(folder)))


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
    for name in (PRODUCT + ".exe", "calyraweather-cli.exe", "regions.ini", "municipalities.tsv",
                 "resources.dll", "cacert.pem", "Lang\\es_ES\\messages.mo", "Lang\\es_ES\\wxstd.mo",
                 "manual\\manual.html", "uninstall.exe"):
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
        import_settings(scratch, server.url, windows_path(export_file))
        log_path = os.path.join(scratch, "program-output.txt")
        process = start_window(program, unix_path(data_dir), log_path)
        try:
            written = fresh_export(export_file, process, log_path)
        finally:
            stop_window(process)
        request_line = server.last_request().split(b"\r\n", 1)[0]
        check(b"?k=" + REGION.encode() + b"&" in request_line, request_line)
        print("export file matches byte for byte (%d bytes)" % len(written))

        check_relative_export(scratch, server, install_dir, data_dir)
        import_settings(scratch, server.url, windows_path(export_file))

        print("installing again over a running copy")
        check_upgrade_over_running_copy(setup, scratch, install_dir, data_dir, export_file)

        print("uninstalling silently over a running copy")
        uninstall_over_running_copy(scratch, install_dir, data_dir, export_file)
    finally:
        server.close()

    check(not os.path.exists(unix_path(program)), "the program is still installed")
    check(not os.path.exists(shortcut), "the Start menu shortcut is still there")
    check(registry_value(RUN_KEY, PRODUCT) is None, "the start-with-Windows entry is still there")
    check(registry_value(SETTINGS_KEY + "\\city", "station") is not None,
          "the uninstaller removed the settings")
    check(os.path.isfile(export_file), "the uninstaller removed the export file")
    check(os.path.isdir(unix_path(data_dir)), "the uninstaller removed the data folder")
    check(registry_value(UNINSTALL_KEY, "DisplayName") is None, "the Uninstall entry is still there")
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
