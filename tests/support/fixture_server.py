#!/usr/bin/env python3
"""Loopback HTTP(S) server for the test suite, standard library only.

Binds 127.0.0.1 on a free port and prints the port as its first line on
stdout. The region code (query parameter k) chooses how it answers:

  anything else          200 with Content-Length and the body
  no-length              200 without Content-Length; the body ends at close
  close-at-NNN           200 without Content-Length, the first NNN bytes of
                         the body, then a clean close
  length-NNN             200 with Content-Length NNN, then the whole body
                         (a length shorter than the body cuts it there)
  status-NNN             status NNN with the body (a 3xx also sends Location)
  stall-before-status    reads the request, then sends nothing
  stall-mid-body         sends the headers and the first half of the body,
                         then nothing
  trickle                sends the whole response 3 bytes at a time,
                         100 ms apart
  huge                   the body, then filler rows up to 10 MB, through a
                         small send buffer, counting what the client took
  conditional            304 without a body when the request's
                         If-Modified-Since is the Last-Modified among the
                         answer's header lines; otherwise 200 with the body

A stalled answer waits until the client closes, at most 30 seconds.

It is a forwarding proxy too: a request for a whole http:// address is
passed on to that server (as HTTP/1.0, the answer relayed until the server
closes), and CONNECT host:port opens a tunnel there. Both count as requests
and their request lines are listed, so a test can tell what went through.

Each request also has a form, from its path: plain (ultimosdatos.csv),
named (ultimosdatos_<name>_datos-horarios.csv), station (the same with l=),
envelope (/opendata/api/...), data (any other /opendata/...), moved (/moved),
forecast (/xml/municipios/...), warnings-feed (/documentos_d/.../avisos/rss/...), warnings-cap
(/documentos_d/.../avisos/cap/...) or other. A route set for the form overrides the region code's mode, and a
body or header lines set for the form override the general ones.

Commands, one a line on stdin, each answered by one line on stdout:

  body HEX       sets the body of later answers              -> ok
  last-request   the raw bytes of the last request           -> HEX
  requests       how many requests arrived                   -> N
  bytes-sent     bytes the last answer got out, once every
                 connection has ended (waits up to 15 s)      -> N
  route FORM MODE       answers that form's requests so     -> ok
  body-for FORM HEX     the body of that form's answers     -> ok
  headers HEX           header lines (CR LF between) added
                        to every later answer               -> ok
  headers-for FORM HEX  the same for one form               -> ok
  location URL          the Location of later 3xx answers   -> ok
  request-lines         every request's first line so far,
                        LF between them                     -> HEX
  reset                 routes, bodies, headers, Location
                        and the request list back to none   -> ok

End of stdin ends the server.

With --control the commands come over a loopback TCP connection instead:
the first line on stdout is "PORT CONTROL-PORT", the server takes one
connection on CONTROL-PORT, and the end of that connection ends it. This
serves test programs that cannot use pipes to a child.

Test programs that cannot start processes at all (Windows programs under
Wine) use a launcher that the test harness starts beforehand:

  --launcher DIR   makes the test certificates in DIR/certs, listens on a
                   loopback port written to DIR/launcher.port, and for each
                   connection reads "start [--cert FILE --key FILE]" (paths
                   without spaces; Z: paths from Wine are mapped), starts
                   a --control server and answers its "PORT CONTROL-PORT"
                   line; ends after 15 idle minutes or on "quit"
  --daemon         (with --launcher) runs it in the background
  --stop DIR       asks the launcher in DIR to quit
  --make-certs DIR makes the test certificates in DIR and exits
"""

import argparse
import os
import re
import subprocess
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

HUGE_BODY_BYTES = 10 * 1000 * 1000
STALL_LIMIT_SECONDS = 30
TRICKLE_PIECE = 3
TRICKLE_GAP_SECONDS = 0.1


class State:
    def __init__(self):
        self.cond = threading.Condition()
        self.body = b""
        self.last_request = b""
        self.requests = 0
        self.bytes_sent = 0
        self.open_connections = 0
        self.routes = {}
        self.bodies = {}
        self.headers = b""
        self.form_headers = {}
        self.location = "/moved?k=moved"
        self.request_lines = []


STATE = State()


class Sender:
    """Sends through one socket and counts the bytes the kernel took."""

    def __init__(self, sock):
        self.sock = sock
        self.sent = 0

    def send(self, data):
        view = memoryview(data)
        while view:
            n = self.sock.send(view)
            self.sent += n
            view = view[n:]


def reason(status):
    return {200: "OK", 302: "Found", 304: "Not Modified", 404: "Not Found",
            500: "Internal Server Error"}.get(
        status, "Status")


# Header lines of the answer being sent (set per request by the handler).
EXTRA_HEADERS = threading.local()


def head(status, length=None, extra=()):
    lines = ["HTTP/1.0 %d %s" % (status, reason(status)), "Content-Type: text/csv"]
    if length is not None:
        lines.append("Content-Length: %d" % length)
    lines.extend(extra)
    added = getattr(EXTRA_HEADERS, "lines", b"")
    text = "\r\n".join(lines) + "\r\n"
    return text.encode("ascii") + (added + b"\r\n" if added else b"") + b"\r\n"


def wait_for_close(sock):
    sock.settimeout(STALL_LIMIT_SECONDS)
    deadline = time.monotonic() + STALL_LIMIT_SECONDS
    try:
        while time.monotonic() < deadline and sock.recv(4096):
            pass
    except OSError:
        pass


def header_value(lines, name):
    """The value of a header among raw CR LF lines, or None."""
    for line in lines.split(b"\r\n"):
        key, _, value = line.partition(b":")
        if key.strip().lower() == name:
            return value.strip()
    return None


def answer(mode, sock, out, body, request=b""):
    if mode == "conditional":
        asked = header_value(request.split(b"\r\n\r\n")[0], b"if-modified-since")
        modified = header_value(getattr(EXTRA_HEADERS, "lines", b""), b"last-modified")
        if asked is not None and asked == modified:
            out.send(head(304))
        else:
            out.send(head(200, len(body)) + body)
    elif mode == "no-length":
        out.send(head(200) + body)
    elif mode.startswith("close-at-") and mode[9:].isdigit():
        out.send(head(200) + body[: int(mode[9:])])
    elif mode.startswith("length-") and mode[7:].isdigit():
        out.send(head(200, int(mode[7:])) + body)
    elif mode.startswith("status-") and mode[7:].isdigit():
        status = int(mode[7:])
        with STATE.cond:
            location = STATE.location
        extra = ["Location: " + location] if 300 <= status < 400 else []
        out.send(head(status, len(body), extra) + body)
    elif mode == "stall-before-status":
        wait_for_close(sock)
    elif mode == "stall-mid-body":
        out.send(head(200) + body[: len(body) // 2])
        wait_for_close(sock)
    elif mode == "trickle":
        response = head(200, len(body)) + body
        for start in range(0, len(response), TRICKLE_PIECE):
            out.send(response[start : start + TRICKLE_PIECE])
            time.sleep(TRICKLE_GAP_SECONDS)
    elif mode == "huge":
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 32 * 1024)
        out.send(head(200) + body)
        row = b'"Filler","1","20.0","10","N","0","0","0","0","0","50"\r\n'
        chunk = row * (16 * 1024 // len(row))
        left = HUGE_BODY_BYTES - len(body)
        while left > 0:
            piece = chunk[:left]
            out.send(piece)
            left -= len(piece)
    else:
        out.send(head(200, len(body)) + body)


def read_request(sock):
    sock.settimeout(STALL_LIMIT_SECONDS)
    data = b""
    while b"\r\n\r\n" not in data and len(data) < 65536:
        more = sock.recv(4096)
        if not more:
            break
        data += more
    return data


def relay(source, sink):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            sink.sendall(data)
    except OSError:
        pass
    finally:
        try:
            sink.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def act_as_proxy(sock, request):
    """Passes a proxy request on; True when the request was one."""
    parts = request_line(request).split(" ")
    if len(parts) < 3:
        return False
    method, target = parts[0], parts[1]
    if method == "CONNECT":
        host, _, port = target.rpartition(":")
        try:
            upstream = socket.create_connection((host, int(port)), timeout=10)
        except (OSError, ValueError):
            sock.sendall(b"HTTP/1.0 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
            return True
        sock.sendall(b"HTTP/1.0 200 Connection established\r\n\r\n")
    elif target.lower().startswith("http://"):
        split = urllib.parse.urlsplit(target)
        try:
            upstream = socket.create_connection((split.hostname, split.port or 80), timeout=10)
        except OSError:
            sock.sendall(b"HTTP/1.0 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
            return True
        path = split.path + ("?" + split.query if split.query else "")
        head_end = request.index(b"\r\n\r\n")
        headers = [line for line in request[:head_end].split(b"\r\n")[1:]
                   if not line.lower().startswith(b"proxy-")]
        upstream.sendall(("%s %s HTTP/1.0\r\n" % (method, path or "/")).encode("latin-1")
                         + b"".join(line + b"\r\n" for line in headers) + b"\r\n"
                         + request[head_end + 4:])
    else:
        return False
    with upstream:
        upstream.settimeout(STALL_LIMIT_SECONDS)
        sock.settimeout(STALL_LIMIT_SECONDS)
        back = threading.Thread(target=relay, args=(upstream, sock), daemon=True)
        back.start()
        relay(sock, upstream)
        back.join(STALL_LIMIT_SECONDS)
    return True


def request_line(request):
    return request.split(b"\r\n", 1)[0].decode("latin-1")


def target_of(request):
    parts = request_line(request).split(" ")
    return parts[1] if len(parts) > 1 else ""


def form_of(request):
    split = urllib.parse.urlsplit(target_of(request))
    path = split.path
    query = urllib.parse.parse_qs(split.query)
    if path.startswith("/opendata/api/"):
        return "envelope"
    if path.startswith("/opendata/"):
        return "data"
    if path.endswith("/ultimosdatos.csv"):
        return "plain"
    if "/ultimosdatos_" in path:
        return "station" if "l" in query else "named"
    if path.startswith("/xml/municipios/"):
        return "forecast"
    if path.startswith("/documentos_d/eltiempo/prediccion/avisos/rss/"):
        return "warnings-feed"
    if path.startswith("/documentos_d/eltiempo/prediccion/avisos/cap/"):
        return "warnings-cap"
    if path.startswith("/moved"):
        return "moved"
    return "other"


def mode_of(request):
    query = urllib.parse.parse_qs(urllib.parse.urlsplit(target_of(request)).query)
    return query.get("k", [""])[0]


class Handler(socketserver.BaseRequestHandler):
    def setup(self):
        with STATE.cond:
            STATE.open_connections += 1

    def handle(self):
        sock = self.request
        out = None
        try:
            if self.server.tls is not None:
                sock.settimeout(10)
                sock = self.server.tls.wrap_socket(sock, server_side=True)
            request = read_request(sock)
            if not request:
                return  # closed without asking, as after a refused certificate
            if request_line(request).split(" ")[:1] == ["CONNECT"] or \
                    target_of(request).lower().startswith("http://"):
                with STATE.cond:
                    STATE.requests += 1
                    STATE.request_lines.append(request_line(request))
                act_as_proxy(sock, request)
                return
            form = form_of(request)
            with STATE.cond:
                STATE.last_request = request
                STATE.requests += 1
                STATE.request_lines.append(request_line(request))
                body = STATE.bodies.get(form, STATE.body)
                mode = STATE.routes.get(form, mode_of(request))
                EXTRA_HEADERS.lines = STATE.form_headers.get(form, STATE.headers)
            out = Sender(sock)
            answer(mode, sock, out, body, request)
        except OSError:
            pass  # the client went away or refused the certificate
        finally:
            if out is not None:
                with STATE.cond:
                    STATE.bytes_sent = out.sent
            try:
                sock.close()
            except OSError:
                pass

    def finish(self):
        with STATE.cond:
            STATE.open_connections -= 1
            STATE.cond.notify_all()


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 16

    def __init__(self, tls):
        super().__init__(("127.0.0.1", 0), Handler)
        self.tls = tls


# Where commands come from and replies go: stdin and stdout, or the control
# connection.
COMMANDS_IN = sys.stdin
REPLIES_OUT = sys.stdout


def reply(text):
    REPLIES_OUT.write(text + "\n")
    REPLIES_OUT.flush()


def serve_commands():
    for line in COMMANDS_IN:
        words = line.split()
        if not words:
            continue
        command = words[0]
        if command == "body":
            with STATE.cond:
                STATE.body = bytes.fromhex(words[1]) if len(words) > 1 else b""
            reply("ok")
        elif command == "last-request":
            with STATE.cond:
                reply(STATE.last_request.hex())
        elif command == "requests":
            with STATE.cond:
                reply(str(STATE.requests))
        elif command == "route" and len(words) == 3:
            with STATE.cond:
                STATE.routes[words[1]] = words[2]
            reply("ok")
        elif command == "body-for" and len(words) >= 2:
            with STATE.cond:
                STATE.bodies[words[1]] = bytes.fromhex(words[2]) if len(words) > 2 else b""
            reply("ok")
        elif command == "headers":
            with STATE.cond:
                STATE.headers = bytes.fromhex(words[1]) if len(words) > 1 else b""
            reply("ok")
        elif command == "headers-for" and len(words) >= 2:
            with STATE.cond:
                STATE.form_headers[words[1]] = bytes.fromhex(words[2]) if len(words) > 2 else b""
            reply("ok")
        elif command == "location" and len(words) == 2:
            with STATE.cond:
                STATE.location = words[1]
            reply("ok")
        elif command == "request-lines":
            with STATE.cond:
                reply("\n".join(STATE.request_lines).encode("latin-1").hex())
        elif command == "reset":
            with STATE.cond:
                STATE.routes = {}
                STATE.bodies = {}
                STATE.headers = b""
                STATE.form_headers = {}
                STATE.location = "/moved?k=moved"
                STATE.request_lines = []
            reply("ok")
        elif command == "bytes-sent":
            with STATE.cond:
                STATE.cond.wait_for(lambda: STATE.open_connections == 0, timeout=15)
                reply(str(STATE.bytes_sent))
        else:
            reply("unknown command")
    os._exit(0)


CONTROL_ACCEPT_SECONDS = 60
LAUNCHER_IDLE_SECONDS = 15 * 60
LAUNCHER_START_SECONDS = 30


def take_control_connection(listener):
    """Makes one connection on listener the source of commands."""
    global COMMANDS_IN, REPLIES_OUT
    listener.settimeout(CONTROL_ACCEPT_SECONDS)
    try:
        conn, _ = listener.accept()
    except OSError:
        os._exit(1)  # nobody came for this server
    listener.close()
    conn.settimeout(None)
    COMMANDS_IN = conn.makefile("r", encoding="ascii", newline="\n")
    REPLIES_OUT = conn.makefile("w", encoding="ascii", newline="\n")


def unix_path(path):
    """A path from a Windows program under Wine (drive Z: is the Unix root)."""
    match = re.match(r"^[Zz]:[\\/](.*)$", path)
    return "/" + match.group(1).replace("\\", "/") if match else path


def make_certificates(folder):
    """A CA and three server certificates, made with the openssl tool:
    trusted (by the CA, for 127.0.0.1 and localhost), self-signed (same
    names), other-host (by the CA, for another host name)."""
    os.makedirs(folder, exist_ok=True)
    new_key = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    with open(os.path.join(folder, "local.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    with open(os.path.join(folder, "other.ext"), "w") as f:
        f.write("subjectAltName=DNS:elsewhere.example\n")
    steps = [
        ["req", "-x509"] + new_key + ["-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
            "-subj", "/CN=Calyra-Test-CA", "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign"],
        ["req"] + new_key + ["-keyout", "trusted.key", "-out", "trusted.csr",
            "-subj", "/CN=127.0.0.1"],
        ["x509", "-req", "-in", "trusted.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "trusted.pem", "-days", "2", "-extfile", "local.ext"],
        ["req"] + new_key + ["-keyout", "other-host.key", "-out", "other-host.csr",
            "-subj", "/CN=elsewhere.example"],
        ["x509", "-req", "-in", "other-host.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "other-host.pem", "-days", "2", "-extfile", "other.ext"],
        ["req", "-x509"] + new_key + ["-keyout", "self-signed.key", "-out", "self-signed.pem",
            "-days", "2", "-subj", "/CN=127.0.0.1",
            "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
    ]
    for step in steps:
        subprocess.run(["openssl"] + step, cwd=folder, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start_controlled_server(words):
    """Starts a --control server with the options of a "start" line and
    returns its "PORT CONTROL-PORT" line."""
    command = [sys.executable, os.path.abspath(__file__), "--control"]
    options = iter(words)
    for option in options:
        if option in ("--cert", "--key"):
            command += [option, unix_path(next(options, ""))]
    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
    line = child.stdout.readline().decode("ascii").strip()
    child.stdout.close()
    threading.Thread(target=child.wait, daemon=True).start()  # reaps it when it ends
    return line or "error"


def run_launcher(folder):
    make_certificates(os.path.join(folder, "certs"))
    listener = socket.create_server(("127.0.0.1", 0))
    last_activity = [time.monotonic()]

    def serve(conn):
        with conn, conn.makefile("rw", encoding="ascii", newline="\n") as stream:
            words = stream.readline().split()
            last_activity[0] = time.monotonic()
            if words and words[0] == "quit":
                os._exit(0)
            answer_line = start_controlled_server(words[1:]) if words[:1] == ["start"] else "error"
            stream.write(answer_line + "\n")

    port_file = os.path.join(folder, "launcher.port")
    with open(port_file + ".part", "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.replace(port_file + ".part", port_file)
    listener.settimeout(10)
    while time.monotonic() - last_activity[0] < LAUNCHER_IDLE_SECONDS:
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        threading.Thread(target=serve, args=(conn,), daemon=True).start()


def start_launcher_in_background(folder):
    port_file = os.path.join(folder, "launcher.port")
    if os.path.exists(port_file):
        os.remove(port_file)
    os.makedirs(folder, exist_ok=True)
    subprocess.Popen([sys.executable, os.path.abspath(__file__), "--launcher", folder],
                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL, start_new_session=True)
    deadline = time.monotonic() + LAUNCHER_START_SECONDS
    while not os.path.exists(port_file):
        if time.monotonic() > deadline:
            sys.exit("the launcher did not start")
        time.sleep(0.05)


def stop_launcher(folder):
    try:
        with open(os.path.join(folder, "launcher.port")) as f:
            port = int(f.read())
        with socket.create_connection(("127.0.0.1", port), timeout=5) as conn:
            conn.sendall(b"quit\n")
    except (OSError, ValueError):
        pass  # already gone


def main():
    parser = argparse.ArgumentParser(description="Loopback server for the tests")
    parser.add_argument("--cert", help="certificate chain (PEM): serve HTTPS")
    parser.add_argument("--key", help="private key (PEM) of the certificate")
    parser.add_argument("--control", action="store_true",
                        help="take commands over a loopback connection")
    parser.add_argument("--launcher", metavar="DIR", help="start servers on request")
    parser.add_argument("--daemon", action="store_true", help="run the launcher in the background")
    parser.add_argument("--stop", metavar="DIR", help="stop the launcher in DIR")
    parser.add_argument("--make-certs", metavar="DIR", help="make the test certificates")
    args = parser.parse_args()
    if args.make_certs:
        make_certificates(args.make_certs)
        return
    if args.stop:
        stop_launcher(args.stop)
        return
    if args.launcher:
        if args.daemon:
            start_launcher_in_background(args.launcher)
        else:
            run_launcher(args.launcher)
        return
    tls = None
    if args.cert:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(args.cert, args.key)
    server = Server(tls)
    if args.control:
        listener = socket.create_server(("127.0.0.1", 0))
        reply("%d %d" % (server.server_address[1], listener.getsockname()[1]))

        def controlled():
            take_control_connection(listener)
            serve_commands()

        threading.Thread(target=controlled, daemon=True).start()
    else:
        reply(str(server.server_address[1]))
        threading.Thread(target=serve_commands, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
