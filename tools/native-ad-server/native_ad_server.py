#!/usr/bin/env python3
"""A native-ad service for tests, on the loopback address only.

Prints the port it listens on as one line, then serves until it is sent
SIGTERM or SIGINT (or its standard input closes, so a test that dies takes
the server with it). With --tls-dir DIR it makes a certificate for
127.0.0.1 in DIR (DIR/cert.pem, with the openssl tool), also serves the same
paths over TLS on a second port, and prints both ports on the line
("PORT TLS_PORT"); a client that trusts DIR/cert.pem can then reach it.

    GET /opt/native/api/v1?[mode=MODE&][delay=SECONDS&]frameid=ID
        the ad request; MODE chooses the answer:
        ad          an ad without text (the default)
        text        an ad with a text longer than the panel (it scrolls)
        shorttext   an ad with a short text (it stands still)
        numbersize  an ad whose "width" and "height" are numbers, not strings
        size        an ad 200 x 120 ("width"/"height" as strings)
        notok       "status": "ng" with a picture and a landing page
        nolanding   "status": "ok" without "landing_url"
        nostatus    a JSON object without "status"
        garbage     a body that is not JSON
        error500    status 500 with a plain-text body
        huge        a valid ad padded past 64 KiB
        brokenimage an ad whose picture is not a picture
        slow        the ad, after delay seconds (default 5)
      Answers a hostile service might give:
        sideN       an ad asking for N x N ("width"/"height" strings), e.g. side20000
        bigpicture  an ad whose picture is a 16000 x 16000 PNG (a few KiB of bytes)
        gifpicture  an ad whose picture is a GIF
        error500ad  status 500 with a whole ad as its body
        error404ad  status 404 with a whole ad as its body
        bidi        an ad whose landing page hides a right-to-left override
        downgrade   an ad whose picture is on the TLS port and redirects to
                    plain http (without --tls-dir: to the TLS port that is not there)
        tlspicture  an ad whose picture is on the TLS port
    GET /image.png?w=W&h=H   a W x H PNG (300 x 180 by default)
    GET /huge.png            a 16000 x 16000 PNG, one bit a pixel
    GET /image.gif           a small GIF
    GET /to-plain?to=PATH    a redirect to PATH on the plain port
    GET /broken.png          bytes that are no picture
    GET /imp                 counts an impression
    GET /stats               {"requests": N, "impressions": N, "images": N, "frameids": [...]}
"""
import functools
import json
import os
import ssl
import subprocess
import signal
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

LONG_TEXT = "ベルミラ新発売！今だけ限定のアイテムがもらえるキャンペーン実施中、お見逃しなく。"
SHORT_TEXT = "PR"
LANDING = "https://example.com/landing?from=native"
# Reads as ".../landing-exe.png" where it is shown; opens ".../landing-gnp.exe".
BIDI_LANDING = "https://example.com/landing-\u202egnp.exe"
GIF = (b"GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x88\x22\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
       b",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;")
PORTS = {}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height):
    """A solid orange picture, written without any imaging library."""
    row = b"\x00" + b"\xff\x88\x22\xff" * width
    raw = zlib.compress(row * height)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


@functools.lru_cache(maxsize=1)
def huge_png(side=16000):
    """A white side x side picture in one bit a pixel: tiny on the wire, a
    gigabyte once decoded to 32-bit pixels."""
    row = b"\x00" + b"\xff" * ((side + 7) // 8)
    packer = zlib.compressobj(9)
    raw = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    header = struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


class Counts:
    def __init__(self):
        self.lock = threading.Lock()
        self.requests = 0
        self.impressions = 0
        self.images = 0
        self.frameids = []


COUNTS = Counts()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, kind="application/json"):
        data = body if isinstance(body, bytes) else body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Connection", "close")
        self.end_headers()
        try:
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def base(self):
        return "http://127.0.0.1:%d" % PORTS["http"]

    def tls_base(self):
        # Without TLS, a port nothing listens on: the picture never loads.
        return "https://127.0.0.1:%d" % PORTS.get("https", 1)

    def ad(self, **extra):
        ad = {
            "status": "ok",
            "image_src": self.base() + "/image.png",
            "landing_url": LANDING,
            "imp_url": self.base() + "/imp",
        }
        ad.update(extra)
        return ad

    def do_GET(self):
        url = urlsplit(self.path)
        query = parse_qs(url.query)
        if url.path == "/opt/native/api/v1":
            self.answer_ad(query)
        elif url.path == "/image.png":
            with COUNTS.lock:
                COUNTS.images += 1
            width = int(query.get("w", ["300"])[0])
            height = int(query.get("h", ["180"])[0])
            self.reply(200, png(width, height), "image/png")
        elif url.path == "/huge.png":
            with COUNTS.lock:
                COUNTS.images += 1
            self.reply(200, huge_png(), "image/png")
        elif url.path == "/image.gif":
            with COUNTS.lock:
                COUNTS.images += 1
            self.reply(200, GIF, "image/gif")
        elif url.path == "/to-plain":
            self.send_response(302)
            self.send_header("Location", self.base() + query.get("to", ["/image.png"])[0])
            self.send_header("Content-Length", "0")
            self.send_header("Connection", "close")
            self.end_headers()
        elif url.path == "/broken.png":
            with COUNTS.lock:
                COUNTS.images += 1
            self.reply(200, b"this is not a picture", "image/png")
        elif url.path == "/imp":
            with COUNTS.lock:
                COUNTS.impressions += 1
            self.reply(200, "{}")
        elif url.path == "/stats":
            with COUNTS.lock:
                stats = {"requests": COUNTS.requests, "impressions": COUNTS.impressions,
                         "images": COUNTS.images, "frameids": COUNTS.frameids}
            self.reply(200, json.dumps(stats))
        else:
            self.reply(404, "{}")

    def answer_ad(self, query):
        mode = query.get("mode", ["ad"])[0]
        with COUNTS.lock:
            COUNTS.requests += 1
            COUNTS.frameids.append(query.get("frameid", [""])[0])
        answers = {
            "ad": lambda: self.ad(),
            "text": lambda: self.ad(text=LONG_TEXT),
            "shorttext": lambda: self.ad(text=SHORT_TEXT),
            "numbersize": lambda: self.ad(width=200, height=120),
            "size": lambda: self.ad(width="200", height="120",
                                    image_src=self.base() + "/image.png?w=400&h=120"),
            "notok": lambda: self.ad(status="ng"),
            "nolanding": lambda: {k: v for k, v in self.ad().items() if k != "landing_url"},
            "nostatus": lambda: {"result": "success"},
            "brokenimage": lambda: self.ad(image_src=self.base() + "/broken.png"),
            "huge": lambda: self.ad(padding="x" * (70 * 1024)),
            "slow": lambda: self.ad(),
            "bigpicture": lambda: self.ad(image_src=self.base() + "/huge.png"),
            "gifpicture": lambda: self.ad(image_src=self.base() + "/image.gif"),
            "bidi": lambda: self.ad(landing_url=BIDI_LANDING),
            "downgrade": lambda: self.ad(image_src=self.tls_base() + "/to-plain?to=/image.png"),
            "tlspicture": lambda: self.ad(image_src=self.tls_base() + "/image.png"),
        }
        if mode.startswith("side") and mode[4:].isdigit():
            self.reply(200, json.dumps(self.ad(width=mode[4:], height=mode[4:])))
            return
        if mode in ("error500ad", "error404ad"):
            self.reply(int(mode[5:8]), json.dumps(self.ad()))
            return
        if mode == "garbage":
            self.reply(200, "{this is not json")
            return
        if mode == "error500":
            self.reply(500, "Internal Server Error", "text/plain")
            return
        if mode == "slow":
            time.sleep(float(query.get("delay", ["5"])[0]))
        self.reply(200, json.dumps(answers.get(mode, answers["ad"])(), ensure_ascii=False))


def tls_server(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-days", "2"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    # The handshake happens in the request's own thread, not the accepting one.
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    return server


def main():
    servers = [ThreadingHTTPServer(("127.0.0.1", 0), Handler)]
    servers[0].daemon_threads = True
    PORTS["http"] = servers[0].server_address[1]
    if len(sys.argv) == 3 and sys.argv[1] == "--tls-dir":
        servers.append(tls_server(sys.argv[2]))
        PORTS["https"] = servers[1].server_address[1]
    print(" ".join(str(server.server_address[1]) for server in servers), flush=True)

    def stop(*_):
        for server in servers:
            threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    def watch_stdin():
        try:
            while os.read(0, 1024):
                pass
        except OSError:
            pass
        stop()

    threading.Thread(target=watch_stdin, daemon=True).start()
    for server in servers[1:]:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    servers[0].serve_forever()


if __name__ == "__main__":
    sys.exit(main())
