"""What the runner's benchmark scripts share: the loopback server serving the
agency's file, a scratch home for the runner, and GNU time's figures of one
run. Figures, not tests."""
import os, shutil, subprocess, sys, tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback_fixture import AGENCY_CSV, FIXTURE_SERVER, STATION  # noqa: E402


class LoopbackServer:
    """fixture_server.py serving AGENCY_CSV until close()."""

    def __init__(self):
        self.process = subprocess.Popen([sys.executable, FIXTURE_SERVER], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.url = "http://127.0.0.1:%d" % int(self.process.stdout.readline())
        assert self.command("body %s" % AGENCY_CSV.hex()) == "ok"

    def command(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().strip()

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)


class ScratchHome:
    """A folder that is the runner's home, settings, state and runtime
    folders, without a display; removed by close()."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="calyra-bench-")
        self.env = dict(os.environ, HOME=self.path, XDG_CONFIG_HOME=self.path + "/config",
                        XDG_STATE_HOME=self.path + "/state", XDG_RUNTIME_DIR=self.path + "/run")
        self.env.pop("DISPLAY", None)
        os.mkdir(self.env["XDG_RUNTIME_DIR"])

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)


def timed_run(command, home):
    """Runs command in the scratch home: (wall seconds, peak resident MB)."""
    done = subprocess.run(["/usr/bin/time", "-f", "%e %M", *command], env=home.env, cwd=home.path,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("%s failed (%d): %s" % (command[0], done.returncode, done.stderr.strip()))
    wall, kb = done.stderr.strip().splitlines()[-1].split()
    return float(wall), int(kb) / 1024
