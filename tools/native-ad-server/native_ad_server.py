#!/usr/bin/env python3
"""A native-ad service for tests, on the loopback address only.

Prints the port it listens on as one line, then serves until it is sent
SIGTERM or SIGINT (or its standard input closes, so a test that dies takes
the server with it).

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
    GET /image.png?w=W&h=H   a W x H PNG (300 x 180 by default)
    GET /broken.png          bytes that are no picture
    GET /imp                 counts an impression
    GET /stats               {"requests": N, "impressions": N, "images": N, "frameids": [...]}
"""
import json
import os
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


def png(width, height):
    """A solid orange picture, written without any imaging library."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    row = b"\x00" + b"\xff\x88\x22\xff" * width
    raw = zlib.compress(row * height)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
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
        return "http://%s:%d" % self.server.server_address[:2]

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
        elif url.path == "/broken.png":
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
        }
        if mode == "garbage":
            self.reply(200, "{this is not json")
            return
        if mode == "error500":
            self.reply(500, "Internal Server Error", "text/plain")
            return
        if mode == "slow":
            time.sleep(float(query.get("delay", ["5"])[0]))
        self.reply(200, json.dumps(answers.get(mode, answers["ad"])(), ensure_ascii=False))


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)

    def stop(*_):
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
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
