#!/usr/bin/env python3
"""A throwaway Icecast server on loopback with one mount fed by a test source.

    icecast_fixture.py FOLDER SOURCE_PASSWORD ADMIN_PASSWORD MOUNT

Writes the server's configuration into FOLDER, starts icecast2 on a free
port of 127.0.0.1, feeds MOUNT with silent MP3 frames over an HTTP PUT (as
a source client does), prints "ready PORT" once the mount is listed on the
status page, and runs until its standard input ends, then stops both.
Prints "skip REASON" and exits when icecast2 is missing.
"""

import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import threading
import time
import urllib.request

# One MPEG-1 Layer III frame header (128 kbit/s, 44.1 kHz) and silence: the
# server only relays the bytes.
FRAME = b"\xff\xfb\x90\x64" + b"\x00" * 413


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def config(folder, port, source_password, admin_password):
    web = "/usr/share/icecast2/web"
    admin = "/usr/share/icecast2/admin"
    security = ""
    if os.geteuid() == 0:
        # The server will not run as root.
        security = ("<security><chroot>0</chroot><changeowner><user>nobody</user>"
                    "<group>nogroup</group></changeowner></security>")
    return f"""<icecast>
  <limits><clients>10</clients><sources>2</sources><source-timeout>10</source-timeout></limits>
  <authentication>
    <source-password>{source_password}</source-password>
    <admin-user>admin</admin-user>
    <admin-password>{admin_password}</admin-password>
  </authentication>
  <hostname>127.0.0.1</hostname>
  <listen-socket><port>{port}</port><bind-address>127.0.0.1</bind-address></listen-socket>
  <fileserve>1</fileserve>
  <paths>
    <basedir>{folder}</basedir>
    <logdir>{folder}</logdir>
    <webroot>{web}</webroot>
    <adminroot>{admin}</adminroot>
  </paths>
  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>3</loglevel></logging>
  {security}
</icecast>
"""


def feed(port, mount, password, stop):
    """A source client: PUT and a steady trickle of frames until told to stop."""
    while not stop.is_set():
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
                auth = base64.b64encode(f"source:{password}".encode()).decode()
                s.sendall((f"PUT {mount} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                           f"Authorization: Basic {auth}\r\nContent-Type: audio/mpeg\r\n"
                           "Ice-Public: 0\r\nExpect: 100-continue\r\n\r\n").encode())
                s.recv(1024)  # 100 Continue or 200 OK
                while not stop.is_set():
                    s.sendall(FRAME * 4)
                    time.sleep(0.1)
        except OSError:
            time.sleep(0.2)


def mount_listed(port, mount):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/status-json.xsl", timeout=2) as r:
            data = json.loads(r.read().decode("utf-8", "replace"))
    except (OSError, ValueError):
        return False
    sources = data.get("icestats", {}).get("source", [])
    if isinstance(sources, dict):
        sources = [sources]
    return any(s.get("listenurl", "").endswith(mount) for s in sources)


def main():
    folder, source_password, admin_password, mount = sys.argv[1:5]
    server = shutil.which("icecast2") or shutil.which("icecast")
    if not server:
        print("skip icecast2 is not installed", flush=True)
        return 0
    os.chmod(folder, 0o777)  # the server may run as nobody
    port = free_port()
    path = os.path.join(folder, "icecast.xml")
    with open(path, "w") as f:
        f.write(config(folder, port, source_password, admin_password))
    process = subprocess.Popen([server, "-c", path], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    stop = threading.Event()
    try:
        deadline = time.time() + 15
        source = None
        while time.time() < deadline:
            if process.poll() is not None:
                print("skip icecast2 did not start", flush=True)
                return 0
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
            except OSError:
                time.sleep(0.1)
                continue
            if source is None:
                source = threading.Thread(target=feed, args=(port, mount, source_password, stop),
                                          daemon=True)
                source.start()
            if mount_listed(port, mount):
                print(f"ready {port}", flush=True)
                sys.stdin.read()  # until the test ends
                return 0
            time.sleep(0.1)
        print("skip the mount did not come up", flush=True)
        return 0
    finally:
        stop.set()
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()


if __name__ == "__main__":
    sys.exit(main())
