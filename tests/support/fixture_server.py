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

A stalled answer waits until the client closes, at most 30 seconds.

Commands, one a line on stdin, each answered by one line on stdout:

  body HEX       sets the body of later answers              -> ok
  last-request   the raw bytes of the last request           -> HEX
  requests       how many requests arrived                   -> N
  bytes-sent     bytes the last answer got out, once every
                 connection has ended (waits up to 15 s)      -> N

End of stdin ends the server.
"""

import argparse
import os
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
    return {200: "OK", 302: "Found", 404: "Not Found", 500: "Internal Server Error"}.get(
        status, "Status")


def head(status, length=None, extra=()):
    lines = ["HTTP/1.0 %d %s" % (status, reason(status)), "Content-Type: text/csv"]
    if length is not None:
        lines.append("Content-Length: %d" % length)
    lines.extend(extra)
    return ("\r\n".join(lines) + "\r\n\r\n").encode("ascii")


def wait_for_close(sock):
    sock.settimeout(STALL_LIMIT_SECONDS)
    deadline = time.monotonic() + STALL_LIMIT_SECONDS
    try:
        while time.monotonic() < deadline and sock.recv(4096):
            pass
    except OSError:
        pass


def answer(mode, sock, out, body):
    if mode == "no-length":
        out.send(head(200) + body)
    elif mode.startswith("close-at-") and mode[9:].isdigit():
        out.send(head(200) + body[: int(mode[9:])])
    elif mode.startswith("length-") and mode[7:].isdigit():
        out.send(head(200, int(mode[7:])) + body)
    elif mode.startswith("status-") and mode[7:].isdigit():
        status = int(mode[7:])
        extra = ["Location: /moved?k=moved"] if 300 <= status < 400 else []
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


def mode_of(request):
    line = request.split(b"\r\n", 1)[0].decode("latin-1")
    parts = line.split(" ")
    target = parts[1] if len(parts) > 1 else ""
    query = urllib.parse.parse_qs(urllib.parse.urlsplit(target).query)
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
            with STATE.cond:
                STATE.last_request = request
                STATE.requests += 1
                body = STATE.body
            out = Sender(sock)
            answer(mode_of(request), sock, out, body)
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


def reply(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def serve_commands():
    for line in sys.stdin:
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
        elif command == "bytes-sent":
            with STATE.cond:
                STATE.cond.wait_for(lambda: STATE.open_connections == 0, timeout=15)
                reply(str(STATE.bytes_sent))
        else:
            reply("unknown command")
    os._exit(0)


def main():
    parser = argparse.ArgumentParser(description="Loopback server for the tests")
    parser.add_argument("--cert", help="certificate chain (PEM): serve HTTPS")
    parser.add_argument("--key", help="private key (PEM) of the certificate")
    args = parser.parse_args()
    tls = None
    if args.cert:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(args.cert, args.key)
    server = Server(tls)
    reply(str(server.server_address[1]))
    threading.Thread(target=serve_commands, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
